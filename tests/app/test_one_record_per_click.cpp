// Recordings with a known truth through the program as a user runs them:
// the settings or a preset restored from the menu, the trigger mode chosen
// in Noise Reduction, the separation and the Max Length typed on their
// pages, the recording chosen in Setup Input Device, Start from the menu,
// the run to the file's end. Each click is then stored once with its own
// delay, whatever the delay within the array's separation and whichever
// trigger mode, and no delay lies beyond the separation; Start refuses, in
// a box naming the values, settings that cannot store each click or whose
// filters cannot be made at the recording's rate; a run whose clicks came
// closer than the difference trigger can tell apart ends with a box that
// says so.
#include "RecordingRunFixture.h"

#include "app/SonadexMDIClient.h"
#include "tests/support/TestWav.h"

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
    std::uint32_t perDelay;
    std::uint32_t interval;      // frames between clicks; 0: 40 ms
    double faint[2];             // each hydrophone's level
    const char* refused;         // a part of the box Start shows, or null when it runs
    const char* told;            // a part of the box after the run, or null for none
};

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
    std::vector<std::int32_t> delays;
    for (const double ms : c.delaysMs)
        delays.push_back(species::DelayFrames(ms, c.rate));
    layout.clicks = species::Runs(delays, c.perDelay, c.interval ? c.interval : c.rate / 25, c.rate / 10, c.rate / 5);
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
    if (c.told) {
        ASSERT_EQ(shown.size(), 1u) << testing::PrintToString(shown);
        EXPECT_NE(shown[0].find(c.told), std::string::npos) << shown[0];
    } else {
        EXPECT_TRUE(shown.empty()) << testing::PrintToString(shown);
        const std::vector<species::StoredClick> clicks = StoredClicks(StoredPath(c.name));
        const species::Tally tally = species::Count(recording, clicks);
        EXPECT_EQ(clicks.size(), recording.clicks.size()) << tally.faults;
        EXPECT_EQ(tally.once, recording.clicks.size());
        EXPECT_EQ(tally.wrongDelay, 0u) << tally.faults;
        EXPECT_EQ(tally.strays, 0u);
        const int largest = species::DelayFrames(std::atof(c.separation ? c.separation : "2"), c.rate);
        for (const species::StoredClick& s : clicks)
            EXPECT_LE(std::abs(s.delay), largest + 1) << "a delay beyond the separation, from frame " << s.first;
    }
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
    // Clicks a click's length apart run into one another in the difference.
    {"DifferenceOnATrainTooDenseTells", 0, 44100, Species::SpermWhale, 0.0, 2, nullptr, nullptr, {0.5}, 60, 45,
     {1.0, 1.0}, nullptr, "came closer to the next than the trigger on the channel difference can tell apart"},
    // ... and clicks whose hydrophones' sounds interleave with the next
    // click's in the difference.
    {"DifferenceOnAnInterleavedTrainTells", 0, 44100, Species::SpermWhale, 0.0, 2, nullptr, nullptr, {-1.0}, 12, 125,
     {1.0, 1.0}, nullptr, "came closer to the next than the trigger on the channel difference can tell apart"},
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

} // namespace
