// Recordings with a known truth through the program as a user runs them:
// the settings or a preset restored from the menu, the trigger mode chosen
// in Noise Reduction, the separation and the Max Length typed on their
// pages, the recording chosen in Setup Input Device, Start from the menu,
// the run to the file's end. Each click is then stored once with its own
// delay, whatever the delay within the array's separation and whichever
// trigger mode, and no delay lies beyond the separation; Start refuses, in
// a box naming the values, settings that cannot store each click or whose
// filters cannot be made at the recording's rate. A dense train is stored
// one click to a record with its own delay wherever its two hydrophones'
// sounds can be told from the next click's; a run whose clicks could not
// all be stored so ends with a box that says how many (at least those not
// stored so, never more than there were), why, and what helps.
#include "RecordingRunFixture.h"

#include "app/SonadexMDIClient.h"
#include "tests/support/TestWav.h"
#include "tests/support/TrainTally.h"

#include <algorithm>
#include <cstring>

namespace {

namespace fs = std::filesystem;
using species::Species;

struct Case {
    const char* name;
    std::uint32_t preset;        // the Restore Default Settings command, or 0 for the built-in settings
    std::uint32_t rate;
    Species species;
    double centreHz;             // 0: the species' own
    int triggering;              // 0 as the settings have it, 1 Off (channels separately), 2 On (difference)
    const char* separation;      // typed on the Hydrophone page, or null
    const char* maxLength;       // typed on the Click Length page, or null
    std::vector<double> delaysMs;
    std::uint32_t perDelay;      // clicks of each delay in turn; 0: the delays click by click, 60 clicks
    std::uint32_t interval;      // frames between clicks; 0: 40 ms
    double faint[2];             // each hydrophone's level
    const char* refused;         // a part of the box Start shows, or null when it runs
    const char* told;            // a part of the box after the run, or null for none
    double envelopeMs = 0.0;     // the clicks' envelope; 0: the species' own
    const char* postSample = nullptr;   // typed on the Click Length page, or null
};

// The count a box after a run tells ("In this run N click..."), or -1.
long ToldCount(const std::string& box)
{
    const std::string lead = "In this run ";
    const std::size_t at = box.find(lead);
    return at == std::string::npos ? -1 : std::atol(box.c_str() + at + lead.size());
}

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class OneRecordPerClick : public RecordingRunFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(OneRecordPerClick, EachClickOnceWithItsDelayOrATellingBox)
{
    const Case& c = GetParam();
    species::Layout layout;
    layout.rate = c.rate;
    layout.centreHz = c.centreHz;
    layout.hydrophoneLevel[0] = c.faint[0];
    layout.hydrophoneLevel[1] = c.faint[1];
    layout.peak = c.faint[0] < 1.0 || c.faint[1] < 1.0 ? 6000.0 : 0.0;
    layout.envelopeMs = c.envelopeMs;
    std::vector<std::int32_t> delays;
    for (const double ms : c.delaysMs)
        delays.push_back(species::DelayFrames(ms, c.rate));
    const std::uint32_t interval = c.interval ? c.interval : c.rate / 25;
    if (c.perDelay > 0) {
        layout.clicks = species::Runs(delays, c.perDelay, interval, c.rate / 10, c.rate / 5);
    } else {
        for (std::uint32_t i = 0; i < 60; ++i)
            layout.clicks.push_back({c.rate / 5 + i * interval, delays[i % delays.size()]});
    }
    const species::Recording recording = species::Make(c.species, layout);
    const fs::path wav = home_ / (std::string(c.name) + ".wav");
    testwav::WriteWav(wav, recording.rate, 2, recording.samples);

    auto app = StartShownApp();
    if (c.preset)
        RestorePreset(*app, c.preset);
    if (c.triggering)
        ChooseTriggering(*app, c.triggering == 2);
    if (c.separation)
        TypeSeparation(*app, c.separation);
    if (c.maxLength)
        TypeOnDetectionPage(*app, "Click Length", {{2, c.maxLength}});
    if (c.postSample)
        TypeOnDetectionPage(*app, "Click Length", {{1, c.postSample}});
    ChooseRecording(*app, wav);
    ASSERT_EQ(g_InputWaveFormat.samplesPerSec, c.rate);

    const std::size_t before = Shown().size();
    const bool ran = StartAndRunToEnd(*app, c.name);
    std::vector<std::string> shown = Shown();
    shown.erase(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(before));
    if (c.refused) {
        EXPECT_FALSE(ran) << "the run went on";
        ASSERT_EQ(shown.size(), 1u) << testing::PrintToString(shown);
        EXPECT_NE(shown[0].find(c.refused), std::string::npos) << shown[0];
        EXPECT_FALSE(g_ClickFile);
        app->MDIClient()->CloseWavFile();
        return;
    }
    ASSERT_TRUE(ran) << testing::PrintToString(shown);
    const std::vector<species::StoredClick> stored = StoredClicks(StoredPath(c.name));
    std::vector<trains::Record> records;
    for (const species::StoredClick& s : stored)
        records.push_back({s.first, s.frames, s.delay});
    const trains::Tally tally = trains::Count(recording, records);
    const std::size_t wrong = tally.Wrong() + tally.strays;
    if (c.told) {
        // Told once, with a true count: at least the clicks not stored one
        // to a record with their own delay, at most the clicks there were.
        ASSERT_EQ(shown.size(), 1u) << testing::PrintToString(shown);
        EXPECT_NE(shown[0].find(c.told), std::string::npos) << shown[0];
        const long told = ToldCount(shown[0]);
        EXPECT_GE(told, static_cast<long>(wrong)) << shown[0] << "\n" << tally.faults;
        EXPECT_LE(told, static_cast<long>(recording.clicks.size())) << shown[0];
        EXPECT_GT(told, 0) << shown[0];
    } else {
        EXPECT_TRUE(shown.empty()) << testing::PrintToString(shown);
        EXPECT_EQ(wrong, 0u) << tally.faults;
        EXPECT_EQ(stored.size(), recording.clicks.size()) << tally.faults;
    }
    const int largest = species::DelayFrames(std::atof(c.separation ? c.separation : "2"), c.rate);
    for (const species::StoredClick& s : stored)
        EXPECT_LE(std::abs(s.delay), largest + 1) << "a delay beyond the separation, from frame " << s.first;
    EXPECT_TRUE(app->MDIClient()->CloseClickFile());
}

const double Loud[2] = {1.0, 1.0};

const Case Cases[] = {
    // Channels triggered separately, the hydrophones' sounds further apart
    // than the Minimum Click Separation (100 frames, about 1 ms at 96 kHz).
    {"ChannelsApartWaitForTheOtherHydrophone", 0, 96000, Species::Dolphin, 30000.0, 1, nullptr, nullptr,
     {2.0, -2.0, 1.5, -1.5}, 4, 0, {1.0, 1.0}, nullptr, nullptr},
    // ... and where the Max Length cannot hold the separation and a click.
    {"ChannelsApartWithNoRoomAreRefused", CmRestorePorpoiseId, 500000, Species::Porpoise, 0.0, 0, nullptr, nullptr,
     {0.25}, 4, 0, {1.0, 1.0}, "triggering on the channels separately", nullptr},
    // The difference trigger waits up to twice the separation: 384 frames
    // twice and the pre-trigger and end count outgrow a Max Length of 512.
    {"DifferenceWithNoRoomForItsWaitIsRefused", 0, 192000, Species::Dolphin, 0.0, 2, nullptr, "512", {-2.0, 1.0}, 4, 0,
     {1.0, 1.0}, "Max Length of 512 samples", nullptr},
    // A dense train (3.4 ms apart) in the difference mode.
    {"DifferenceOnADenseTrain", 0, 96000, Species::Dolphin, 30000.0, 2, nullptr, nullptr, {0.0, 0.5, -0.5, 1.0, -1.0},
     10, 326, {1.0, 1.0}, nullptr, nullptr},
    // Clicks closer than the Minimum Click Separation (100 frames) are
    // stored several to a record, and told.
    {"DifferenceOnATrainCloserThanTheMinimumClickSeparationTells", 0, 44100, Species::SpermWhale, 0.0, 2, nullptr,
     nullptr, {0.5}, 60, 45, {1.0, 1.0}, nullptr, "Set a smaller Minimum Click Separation"},
    {"ChannelsApartOnATrainCloserThanTheMinimumClickSeparationTell", 0, 48000, Species::SpermWhale, 12000.0, 1,
     "1", nullptr, {0.0, 0.5, -0.5}, 0, 60, {1.0, 1.0}, nullptr, "Trigger on the channel difference"},
    // Clicks whose hydrophones' sounds come in between the next click's in
    // the difference, but apart on each hydrophone: each stored alone.
    {"DifferenceOnAnInterleavedTrain", 0, 44100, Species::SpermWhale, 0.0, 2, nullptr, nullptr, {-1.0}, 12, 125,
     {1.0, 1.0}, nullptr, nullptr},
    // A train closer than the wait of the difference trigger for the other
    // image and the end count, each click with channel 1 leading by 30
    // frames, 8 cycles of 12 kHz: each click one record with its delay.
    {"DifferenceOnATrainCloserThanItsWait", 0, 48000, Species::SpermWhale, 12000.0, 2, "1", nullptr, {-0.625}, 0,
     116, {1.0, 1.0}, nullptr, nullptr, 0.11},
    {"DifferenceOnATrainOfDelaysChangingClickByClick", 0, 48000, Species::SpermWhale, 12000.0, 2, "1", nullptr,
     {0.0, 0.625, -0.625}, 0, 116, {1.0, 1.0}, nullptr, nullptr, 0.11},
    // A dolphin's buzz whose delays change by more than its clicks lie
    // apart: each stored alone, but which sound on one hydrophone goes with
    // which on the other may be the other way round, and that is told.
    {"DifferenceOnADolphinBuzz", 0, 250000, Species::Dolphin, 60000.0, 2, "1", nullptr, {0.0, 0.5, -0.5}, 0, 300,
     {1.0, 1.0}, nullptr, "in doubt"},
    // Closer still, the delays click by click: stored alone where the
    // sounds can be told apart, the rest told with a true count.
    {"DifferenceOnADenserTrainOfChangingDelays", 0, 48000, Species::SpermWhale, 12000.0, 2, "1", nullptr,
     {0.0, 0.5, -0.5}, 0, 98, {1.0, 1.0}, nullptr, "not stored one to a record", 0.11},
    {"DifferenceOnATrainTooDenseToSeparateTells", 0, 48000, Species::SpermWhale, 12000.0, 2, "1", nullptr,
     {0.0, 0.5, -0.5}, 0, 40, {1.0, 1.0}, nullptr, "not stored one to a record"},
    // Post-trigger frames that leave no room for a click are refused.
    {"PostTriggerFramesThatFillTheMaximumLengthAreRefused", 0, 44100, Species::SpermWhale, 0.0, 1, nullptr, "400",
     {0.5}, 4, 0, {1.0, 1.0}, "the Postsample of 350 samples", nullptr, 0.0, "350"},
    // The porpoise band cannot be made at 96 kHz.
    {"FiltersBeyondHalfTheRateAreRefused", CmRestorePorpoiseId, 96000, Species::Dolphin, 30000.0, 0, "0.2", nullptr,
     {0.1}, 4, 0, {1.0, 1.0}, "The Digital Filter's lower cut-off of 100000 Hz is not below half the sample rate of "
                              "96000 Hz", nullptr},
    // The earlier hydrophone too faint to trigger: the click keeps the
    // frames where its sound lies, and a delay within the separation.
    {"AFaintEarlierSoundChannelsApart", 0, 44100, Species::SpermWhale, 0.0, 1, nullptr, nullptr, {2.0, 1.5}, 4, 0,
     {0.055, 1.0}, nullptr, nullptr},
    {"AFaintEarlierSoundInTheDifference", 0, 44100, Species::SpermWhale, 0.0, 2, nullptr, nullptr, {-1.9, -1.5}, 4, 0,
     {1.0, 0.055}, nullptr, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Faults, OneRecordPerClick, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every record's samples lie where its header says: its waveform begins the
// pre-trigger frames before its start frame, also where records of a dense
// train begin later or earlier than that (clear of the last click's sounds,
// or the separation earlier to hold a faint sound that came first). With
// the filters off the stored samples are the recording's own.
TEST_F(RecordingRunFixture, EachRecordsSamplesLieWhereItsHeaderSays)
{
    struct Train {
        std::uint32_t rate;
        int triggering;
        std::vector<double> delaysMs;
        std::uint32_t interval;
        double faint[2];
    } trains[] = {
        {48000, 2, {0.0, 0.625, -0.625}, 116, {1.0, 1.0}},   // dense, the delays click by click
        {48000, 2, {-0.625}, 60, {1.0, 1.0}},                // denser than the Minimum Click Separation
        {44100, 2, {-1.9, -1.5}, 2000, {1.0, 0.055}},       // a faint earlier sound, on the difference
        {44100, 1, {1.9, 1.5}, 2000, {0.055, 1.0}},         // ... and on the channels separately
    };
    int n = 0;
    for (const Train& train : trains) {
        const std::string name = "placed" + std::to_string(++n);
        SCOPED_TRACE(name);
        species::Layout layout;
        layout.rate = train.rate;
        layout.centreHz = 12000.0;
        layout.envelopeMs = 0.11;
        layout.hydrophoneLevel[0] = train.faint[0];
        layout.hydrophoneLevel[1] = train.faint[1];
        for (std::uint32_t i = 0; i < 40; ++i)
            layout.clicks.push_back(
                {train.rate / 5 + i * train.interval,
                 species::DelayFrames(train.delaysMs[i % train.delaysMs.size()], train.rate)});
        const species::Recording recording = species::Make(species::Species::SpermWhale, layout);
        const fs::path wav = home_ / (name + ".wav");
        testwav::WriteWav(wav, recording.rate, 2, recording.samples);

        auto app = StartShownApp();
        ChooseTriggering(*app, train.triggering == 2);
        ChooseRecording(*app, wav);
        g_PreFilterParams.type = 0;
        g_TriggerFilterParams.type = 0;
        ASSERT_TRUE(StartAndRunToEnd(*app, name));
        const int pre = g_TriggerParams.preSamples;
        std::size_t records = 0;
        for (const e2e::StoredRecord& record : e2e::ReadRecords(StoredPath(name))) {
            if (record.header.KindOf() != RecordKind::Click)
                continue;
            ++records;
            const std::int64_t first = std::int64_t{record.header.StartSample} - pre;
            const std::size_t count = record.payload.size() / 2;
            ASSERT_GE(first, 0);
            ASSERT_LE(2 * static_cast<std::size_t>(first) + count, recording.samples.size());
            std::vector<std::int16_t> samples(count);
            std::memcpy(samples.data(), record.payload.data(), 2 * count);
            EXPECT_TRUE(std::equal(samples.begin(), samples.end(), recording.samples.begin() + 2 * first))
                << "the record of " << record.header.Samples << " frames said to begin at frame " << first;
        }
        EXPECT_GT(records, 0u);
        EXPECT_TRUE(app->MDIClient()->CloseClickFile());
        app->MDIClient()->CloseWavFile();
    }
}

} // namespace
