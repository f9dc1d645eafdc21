// A train of clicks whose times and delays are known, run through the real
// detection loop and trigger as a WAV file read directly is: the built-in
// settings or the porpoise preset, the cell's trigger mode and hydrophone
// separation, Start's checks first. Each posted click's delay is measured
// as the main window measures it; the count of clicks the run tells were
// not stored one to a record is kept. Test thread.
#pragma once
#include "test_detection_support.h"

#include "acquisition/DetectionStartChecks.h"
#include "app/RestoreDefaults.h"
#include "model/SecondLevelTests.h"
#include "tests/support/Fnv.h"
#include "tests/support/TrainTally.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace dettest {

struct TrainCell {
    std::uint32_t rate = 48000;
    species::Species species = species::Species::SpermWhale;
    double centreHz = 0.0;     // 0: the species' own
    double envelopeMs = 0.0;   // 0: the species' own
    bool porpoise = false;     // the porpoise preset, else the built-in settings
    std::uint32_t mode = 2;
    double separationMs = 1.0;
    // Every click's delay as a part of the separation ("0.45"), or
    // "mixed" (0, 0.6 and -0.6 in turn), or "random" (within 0.9 either way).
    std::string delays = "0";
    std::uint32_t interval = 1000;   // frames between clicks
    std::size_t clicks = 24;
};

struct TrainRun {
    std::string refusal;   // Start's, when it refuses
    species::Recording recording;
    trains::Tally tally;   // of the records about the train
    std::size_t told = 0;
    std::uint32_t reasons = 0;
    std::uint64_t hash = 0;    // every record
    std::uint64_t waves = 0;   // every record but its start
    std::vector<trains::Record> records;
    // right: every click right, no record without one, nothing told; told:
    // at least the clicks not right and at most the clicks told; WRONG:
    // fewer; OVER: more than there were; STRAY: every click right and
    // nothing told, but a record holds none.
    const char* Verdict() const
    {
        if (told > tally.clicks)
            return "OVER";
        if (told == 0 && tally.Wrong() == 0)
            return tally.strays == 0 ? "right" : "STRAY";
        return told >= tally.Wrong() ? "told" : "WRONG";
    }
};

inline std::vector<std::int32_t> TrainDelays(const std::string& pattern, std::int32_t range, std::size_t n,
                                             unsigned seed)
{
    const auto part = [&](double f) { return static_cast<std::int32_t>(std::lround(f * range)); };
    std::vector<std::int32_t> d(n);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> spread(-0.9, 0.9);
    for (std::size_t i = 0; i < n; ++i) {
        if (pattern == "random")
            d[i] = part(spread(random));
        else if (pattern == "mixed")
            d[i] = part(i % 3 == 0 ? 0.0 : i % 3 == 1 ? 0.6 : -0.6);
        else
            d[i] = part(std::stod(pattern));
    }
    return d;
}

namespace detail {

// The main window: each posted click's delay measured as the program's
// main window measures it, the count of clicks told.
class TrainMainWindow : public DetectionMainWindow {
public:
    plat::LResult handleMessage(std::uint32_t id, plat::WParam wParam, plat::LParam lParam) override
    {
        if (id == AnalMsgStatus && wParam == StatusCrowdedClicks) {
            told += CrowdedCount(lParam);
            reasons |= CrowdedReasons(lParam);
        }
        if (id != AnalMsgNewClick)
            return DetectionMainWindow::handleMessage(id, wParam, lParam);
        std::unique_ptr<OldClick> click = TakeNewClick(lParam);
        SecondLevelTrigger(*click, false);
        const ClickHeader& h = click->HeaderSet(1);
        records.push_back({std::int64_t{h.StartSample} - g_TriggerParams.preSamples, h.Samples, h.Delay});
        Fnv fnv, wave;
        fnv.Value(h.StartSample);
        for (Fnv* f : {&fnv, &wave}) {
            f->Value(h.Samples);
            f->Value(h.Triggers);
            if (click->HasWave())
                f->Bytes(click->GetWave(), 4 * std::size_t{h.Samples});
        }
        hash.Value(fnv.Hash());
        waves.Value(wave.Hash());
        return 0;
    }
    std::vector<trains::Record> records;
    std::size_t told = 0;
    std::uint32_t reasons = 0;
    Fnv hash, waves;
};

} // namespace detail

inline TrainRun RunTrain(const TrainCell& cell)
{
    ResetDetectionSettings();
    if (cell.porpoise)
        ApplyPorpoiseValues();
    g_InputDeviceParams.deviceType = 4;
    g_InputDeviceParams.triggerMethod = cell.mode;
    g_InputWaveFormat.samplesPerSec = cell.rate;
    g_OfflineAnalysisParams.maxDelayMs = static_cast<float>(cell.separationMs);
    g_DetectionAnalysisParams.maxDelayMs = static_cast<float>(cell.separationMs);
    g_ClickFileHeader.formatVersion = 5;
    TrainRun run;
    run.refusal = DetectionSettingsRefusal(TakeDetectionSettings());
    if (!run.refusal.empty())
        return run;
    species::Layout layout;
    layout.rate = cell.rate;
    layout.centreHz = cell.centreHz;
    layout.envelopeMs = cell.envelopeMs;
    layout.separationMs = cell.separationMs;
    const std::int32_t range = species::DelayFrames(cell.separationMs, cell.rate);
    const std::vector<std::int32_t> delays = TrainDelays(cell.delays, range, cell.clicks, cell.interval);
    // A quiet lead-in: the detector starts its background on it.
    std::uint32_t at = cell.rate / 5 + static_cast<std::uint32_t>(range);
    for (std::size_t i = 0; i < cell.clicks; ++i, at += cell.interval)
        layout.clicks.push_back({at, delays[i]});
    species::Layout probe = layout;
    probe.clicks.clear();
    const std::uint32_t clickFrames = species::Make(cell.species, probe).clickFrames;
    layout.seed = cell.interval * 7 + clickFrames;
    // Quiet for more than a block after the last click: the detector leaves
    // the file's last part block unread.
    layout.frames = at + static_cast<std::uint32_t>(range) + clickFrames + cell.rate / 4;
    run.recording = species::Make(cell.species, layout);

    detail::TrainMainWindow main;
    FakeAcquisition acquisition(run.recording.samples,
                                std::max<std::uint32_t>(cell.rate, run.recording.Frames() / 2 + 1));
    RunDetection(acquisition, main);
    // Records away from the train are the trigger's answer to the noise
    // and hum of the lead-in, not the train's.
    const std::int64_t from = std::int64_t{run.recording.clicks.front().frame} - range - clickFrames;
    const std::int64_t to = std::int64_t{run.recording.clicks.back().frame} + range + 2 * clickFrames;
    std::vector<trains::Record> near;
    for (const trains::Record& record : main.records)
        if (record.first < to && record.first + record.frames > from)
            near.push_back(record);
    run.tally = trains::Count(run.recording, near);
    run.told = main.told;
    run.reasons = main.reasons;
    run.hash = main.hash.Hash();
    run.waves = main.waves.Hash();
    run.records = std::move(main.records);
    ResetDetectionSettings();
    return run;
}

} // namespace dettest
