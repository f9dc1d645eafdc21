// Not a test: a table of how the program stores the clicks of generated
// recordings, run by hand (build-release/tests/trigger_grid), to compare
// one version of the trigger with another. Each run is the program as a
// user runs it: the built-in settings or a preset restored from the menu,
// the trigger mode and the hydrophone separation set, a recording read
// directly from its WAV file, Start, the run to the file's end, and the
// click file read back. A recording holds runs of clicks of one delay
// each; every delay is a cell of the table:
//   GRID,rate,settings,mode,train,separation ms,delay frames,interval frames,
//        clicks,stored,once,twice,missed,extra,largest delay error,
//        wrong signs,hash of the cell's stored clicks,boxes shown
// A run Start refuses gives one line "GRID,...,refused,<box text>".
// The hash covers each stored click's start, length, delay, fraction,
// trigger mask and samples (not its number in the section). With
// GRID_FAULTS set, each cell's line is followed by its faults.
#include "tests/app/RecordingRunFixture.h"

#include "app/SonadexMDIClient.h"
#include "tests/support/Fnv.h"
#include "tests/support/TestWav.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

namespace fs = std::filesystem;

struct SettingsChoice {
    const char* name;
    std::uint32_t preset;   // the Restore Default Settings command, or 0
};

const SettingsChoice kSettings[] = {
    {"BuiltIn", 0},
    {"SpermWhales", CmRestoreSpermWhaleId},
    {"Porpoise", CmRestorePorpoiseId},
};

// The clicks of a rate: the species recorded there (dolphins' clicks lower
// at 96 kHz, below half the rate).
struct RateChoice {
    std::uint32_t rate;
    species::Species species;
    double centreHz;   // 0: the species' own
};

const RateChoice kRates[] = {
    {44100, species::Species::SpermWhale, 0.0},
    {96000, species::Species::Dolphin, 30000.0},
    {192000, species::Species::Dolphin, 0.0},
    {500000, species::Species::Porpoise, 0.0},
};

// The values a cell's settings hold (as the settings or preset leave them).
struct Lengths {
    int pre, post, maxLength, endCount;
};

Lengths LengthsOf(const SettingsChoice& s)
{
    return s.preset == CmRestorePorpoiseId ? Lengths{40, 0, 512, 100} : Lengths{40, 20, 1024, 100};
}

// The largest separation in frames that the settings leave room for in
// each mode: a pre-trigger, the wait for the other hydrophone (mode 2:
// twice the separation) and a click of the end count.
std::int32_t LargestSeparation(const Lengths& l, std::uint32_t mode)
{
    const int room = l.maxLength - l.pre - l.endCount;
    return mode == 2 ? room / 2 : room;
}

// Sparse, and dense trains whose clicks come just further apart than a
// click and the end count, and than those and once or twice the separation.
struct Train {
    const char* name;
    // Frames between clicks, from the click length, the end count and the separation (frames).
    std::uint32_t (*interval)(std::uint32_t click, int endCount, std::int32_t separation, std::uint32_t rate);
    std::uint32_t perDelay;
};

const Train kTrains[] = {
    {"sparse", [](std::uint32_t, int, std::int32_t, std::uint32_t rate) { return rate / 25; }, 4},
    {"dense-click", [](std::uint32_t click, int, std::int32_t, std::uint32_t) { return 3 * click; }, 12},
    {"dense-end", [](std::uint32_t click, int end, std::int32_t, std::uint32_t) {
         return click + static_cast<std::uint32_t>(end) + 10; }, 12},
    {"dense-sep", [](std::uint32_t click, int end, std::int32_t sep, std::uint32_t) {
         return static_cast<std::uint32_t>(sep) + click + static_cast<std::uint32_t>(end) + 10; }, 12},
    {"dense-2sep", [](std::uint32_t click, int end, std::int32_t sep, std::uint32_t) {
         return 2 * static_cast<std::uint32_t>(sep) + click + static_cast<std::uint32_t>(end) + 10; }, 12},
};

struct GridRun {
    const RateChoice* rate;
    const SettingsChoice* settings;
    std::uint32_t mode;
    const Train* train;
    double separationMs;
    std::vector<std::int32_t> delays;   // frames
};

std::vector<GridRun> AllRuns()
{
    std::vector<GridRun> runs;
    for (const RateChoice& rate : kRates)
        for (const SettingsChoice& settings : kSettings)
            for (std::uint32_t mode = 1; mode <= 2; ++mode)
                for (const Train& train : kTrains) {
                    const double asMs[] = {0.0, 0.25, -0.25, 1.0, -1.0, 2.0, -2.0};
                    GridRun run{&rate, &settings, mode, &train, 2.0, {}};
                    for (const double ms : asMs)
                        run.delays.push_back(species::DelayFrames(ms, rate.rate));
                    runs.push_back(run);
                    // The largest separation the settings allow, where that
                    // is less than 2 ms: clicks of that delay.
                    const std::int32_t largest = LargestSeparation(LengthsOf(settings), mode);
                    if (largest < species::DelayFrames(2.0, rate.rate) && largest > 0) {
                        // A hair below, so that its frames truncate to `largest`.
                        const double ms = (largest + 0.5) * 1000.0 / rate.rate;
                        GridRun most{&rate, &settings, mode, &train, ms, {}};
                        for (const double d : {0.0, 0.25, -0.25})
                            if (species::DelayFrames(d, rate.rate) <= largest)
                                most.delays.push_back(species::DelayFrames(d, rate.rate));
                        most.delays.push_back(largest);
                        most.delays.push_back(-largest);
                        runs.push_back(most);
                    }
                }
    return runs;
}

std::string RunName(const GridRun& r)
{
    char text[160];
    std::snprintf(text, sizeof text, "%u,%s,%u,%s,%.3f", r.rate->rate, r.settings->name, r.mode, r.train->name,
                  r.separationMs);
    return text;
}

class TriggerGrid : public RecordingRunFixture, public ::testing::WithParamInterface<GridRun> {};

std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == ',')
            c = ' ';
    return text;
}

TEST_P(TriggerGrid, Cells)
{
    const GridRun& run = GetParam();
    const Lengths lengths = LengthsOf(*run.settings);
    const std::int32_t separation = species::DelayFrames(run.separationMs, run.rate->rate);

    species::Layout layout;
    layout.rate = run.rate->rate;
    layout.centreHz = run.rate->centreHz;
    layout.separationMs = run.separationMs;
    // The click length of the species at this rate, for the intervals.
    species::Layout probe = layout;
    const std::uint32_t click = species::Make(run.rate->species, probe).clickFrames;
    const std::uint32_t interval = run.train->interval(click, lengths.endCount, separation, layout.rate);
    const std::uint32_t gap = layout.rate / 10;
    layout.clicks = species::Runs(run.delays, run.train->perDelay, interval, gap, layout.rate / 5);
    if (run.train->perDelay == 4)   // sparse: a little irregular
        for (std::size_t i = 0; i < layout.clicks.size(); ++i)
            layout.clicks[i].frame += static_cast<std::uint32_t>((i * 7919u) % (layout.rate / 100));
    const species::Recording recording = species::Make(run.rate->species, layout);
    const fs::path wav = home_ / "grid.wav";
    testwav::WriteWav(wav, recording.rate, 2, recording.samples);

    auto app = StartShownApp();
    TSonadexMDIClient& client = *app->MDIClient();
    if (run.settings->preset)
        RestorePreset(*app, run.settings->preset);
    ChooseRecording(*app, wav);
    ASSERT_TRUE(g_WavFile);
    g_InputDeviceParams.triggerMethod = run.mode;
    g_OfflineAnalysisParams.maxDelayMs = static_cast<float>(run.separationMs);
    const std::size_t shownBefore = Shown().size();
    const bool ran = StartAndRunToEnd(*app, "grid");
    std::string boxes;
    const std::vector<std::string> shown = Shown();
    for (std::size_t i = shownBefore; i < shown.size(); ++i)
        boxes += (boxes.empty() ? "" : " / ") + OneLine(shown[i]);
    if (!ran) {
        std::cout << "GRID," << RunName(run) << ",refused," << boxes << "\n";
        client.CloseWavFile();
        return;
    }

    const std::vector<species::StoredClick> clicks = StoredClicks(StoredPath("grid"));
    std::vector<std::uint64_t> hashes;
    for (const e2e::StoredRecord& record : e2e::ReadRecords(StoredPath("grid"))) {
        if (record.header.KindOf() != RecordKind::Click)
            continue;
        const ClickHeader& h = record.header;
        Fnv fnv;
        fnv.Value(h.StartSample);
        fnv.Value(h.Samples);
        fnv.Value(h.Delay);
        fnv.Value(h.DelayFraction);
        fnv.Value(h.Triggers);
        fnv.Bytes(record.payload.data(), record.payload.size());
        hashes.push_back(fnv.Hash());
    }
    EXPECT_TRUE(client.CloseClickFile());
    client.CloseWavFile();

    // Each delay's run of clicks, to half the gap after its last.
    std::size_t first = 0;
    for (const std::int32_t delay : run.delays) {
        const std::int64_t from = std::int64_t{recording.clicks[first].frame} - gap / 2;
        const std::int64_t to = std::int64_t{recording.clicks[first + run.train->perDelay - 1].frame} + gap / 2;
        const species::Tally t = species::CountBetween(recording, clicks, from, to);
        Fnv cell;
        for (std::size_t i = 0; i < clicks.size(); ++i)
            if (clicks[i].first < to && clicks[i].first + clicks[i].frames > from)
                cell.Value(hashes[i]);
        std::cout << "GRID," << RunName(run) << "," << delay << "," << interval << "," << run.train->perDelay << ","
                  << t.stored << "," << t.once << "," << t.more << "," << t.missed << "," << t.strays << ","
                  << t.delayError << "," << t.wrongSign << "," << std::hex << cell.Hash() << std::dec << ","
                  << boxes << "\n";
        if (std::getenv("GRID_FAULTS"))
            std::cout << t.faults;
        first += run.train->perDelay;
    }
}

INSTANTIATE_TEST_SUITE_P(All, TriggerGrid, ::testing::ValuesIn(AllRuns()), [](const auto& info) {
    std::string name = RunName(info.param);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name + "_" + std::to_string(info.index);
});

} // namespace
