// Detection speed on recorded files: the detection path of
// BenchDetectionPath.h on a 4 s recording, in each trigger mode, each run
// on an acquisition thread of its own (making and ending it is not timed). Reported as a
// real-time factor (seconds of recording per second of work), next to a
// bare loop: a minimal scalar loop written out here that runs the same two
// filter cascades on each channel, a smoother and a threshold test over the
// same frames. The ratio of the two factors at a rate is the detection
// path's share of the bare loop's speed. Beside the factor on the clock,
// cpu_realtime_x counts the process's processor time (all its threads): on
// a busy machine that is the steadier measure.
// TriggerTally pairs the trigger's histogram tally with the one it
// replaced (kept here) and with no tally, in one loop of the trigger's
// quiet-frame arithmetic over the same frames, at each rate.
//
//   build-release/bench/bench_detection
#include "BenchDetectionPath.h"

#include "acquisition/AdcThread.h"
#include "acquisition/OpenWavFile.h"
#include "acquisition/TriggerHistograms.h"
#include "model/DigitalFilter.h"
#include "model/Histo.h"
#include "model/HistoTally.h"
#include "model/SettingsBlocks.h"
#include "platform/core/MessageCore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;
using benchpath::ProcessCpuSeconds;
constexpr double kSeconds = 4.0;

std::vector<std::int16_t> Recording(std::uint32_t rate) { return benchpath::Recording(rate, kSeconds); }

// Seconds of recording per second of the process's processor time.
benchmark::Counter CpuFactor(const benchmark::State& state, double cpuSeconds)
{
    return benchmark::Counter(cpuSeconds > 0.0 ? kSeconds * static_cast<double>(state.iterations()) / cpuSeconds : 0.0);
}

void DirectWavDetection(benchmark::State& state)
{
    const auto rate = static_cast<std::uint32_t>(state.range(0));
    const fs::path wav = benchpath::WriteWav(rate, Recording(rate));
    benchpath::UseDetectionSettings(rate, wav);
    // The trigger on the channel difference (2, built in) or on the
    // channels separately (1).
    g_InputDeviceParams.triggerMethod = static_cast<std::uint32_t>(state.range(1));
    if (OpenWavFile() != WavFileOpened) {
        state.SkipWithError("the WAV file did not open");
        return;
    }
    long clicks = 0;
    double cpu = 0.0;
    double startSeconds = 0.0;
    for (auto _ : state) {
        benchpath::CountingMainWindow main;
        AdcCreateThread(main.handle());
        plat::waitFor([&] {
            plat::pumpWaitingMessages();
            return main.adcWindow != 0;
        }, std::chrono::seconds(10));
        const benchpath::PathRun run = benchpath::RunDetectionPath(main.adcWindow, main);
        state.SetIterationTime(run.Seconds());
        startSeconds += run.startSeconds;
        cpu += run.cpuSeconds;
        // Not timed: ending the acquisition thread.
        AdcEndThread();
        plat::pumpWaitingMessages();
        clicks = run.clicks;
    }
    CloseWavFile();
    fs::remove(wav);
    state.counters["realtime_x"] = benchmark::Counter(kSeconds * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
    state.counters["cpu_realtime_x"] = CpuFactor(state, cpu);
    state.counters["clicks"] = static_cast<double>(clicks);
    state.counters["start_ms"] = 1e3 * startSeconds / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// One second-order section of a cascade, written out plainly.
struct Biquad {
    double a1, a2, b1, b2;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
};

// The coefficients of a designed filter's sections (a first-order section
// has a2 = b2 = 0) and its gain.
std::vector<Biquad> Sections(const DigitalFilterParams& params, std::uint32_t rate, double& gain)
{
    const DigitalFilter design(params, 1, rate);
    std::vector<Biquad> out;
    for (int k = 0; k < design.SectionCount(); ++k) {
        const FilterPair& s = design.Section(k);
        out.push_back({s.A1(), s.A2(), s.B1(), s.B2()});
    }
    gain = design.Gain();
    return out;
}

// The least the detector must do, as a minimal scalar loop: on each
// channel the pre-filter's and the trigger filter's cascades, a smoother of
// the magnitude and a comparison with a multiple of it, frame by frame.
void BareFilterAndThreshold(benchmark::State& state)
{
    const auto rate = static_cast<std::uint32_t>(state.range(0));
    ResetAllSettings();
    const std::vector<std::int16_t> recording = Recording(rate);
    double preGain = 1.0, triggerGain = 1.0;
    const std::vector<Biquad> pre = Sections(g_PreFilterParams, rate, preGain);
    const std::vector<Biquad> trigger = Sections(g_TriggerFilterParams, rate, triggerGain);
    long triggers = 0;
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state) {
        std::vector<Biquad> cascades[2][2] = {{pre, trigger}, {pre, trigger}};
        const double gains[2] = {preGain, triggerGain};
        float background[2] = {100.0f, 100.0f};
        triggers = 0;
        for (std::size_t i = 0; i < recording.size(); ++i) {
            const int ch = static_cast<int>(i & 1);
            double v = recording[i];
            for (int f = 0; f < 2; ++f) {
                for (Biquad& s : cascades[ch][f]) {
                    const double y = s.a1 * s.y1 + s.a2 * s.y2 + v + s.b1 * s.x1 + s.b2 * s.x2;
                    s.x2 = s.x1;
                    s.x1 = v;
                    s.y2 = s.y1;
                    s.y1 = y;
                    v = y;
                }
                v /= gains[f];
            }
            const float level = std::fabs(static_cast<float>(v));
            background[ch] += 0.0001f * (level - background[ch]);
            triggers += level > 10.0f * background[ch];
        }
        benchmark::DoNotOptimize(triggers);
    }
    state.counters["cpu_realtime_x"] = CpuFactor(state, ProcessCpuSeconds() - cpuStart);
    state.counters["realtime_x"] = benchmark::Counter(kSeconds * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}

// The trigger's histogram tally as it landed before slots, kept as the
// baseline: a table of each positive float key's first bin, a comparison
// with that bin's edge, and the value tested for being above 0 and for
// being the maximum before it is counted.
class LandedTally {
public:
    LandedTally(const HistoEdges& edges, float maximum, std::size_t top) : maximum_(maximum), top_(top)
    {
        std::memcpy(&maximumBits_, &maximum, sizeof maximum);
        for (const double edge : edges.Edges()) {
            float f = static_cast<float>(edge);
            if (static_cast<double>(f) < edge)
                f = std::nextafter(f, std::numeric_limits<float>::infinity());
            floatEdges_.push_back(f);
        }
        for (std::uint32_t key = 0; key <= (0x7F800000u >> 19); ++key) {
            float lowest;
            const std::uint32_t bits = key << 19;
            std::memcpy(&lowest, &bits, sizeof lowest);
            floatFirst_.push_back(static_cast<std::uint16_t>(
                std::upper_bound(floatEdges_.begin(), floatEdges_.end(), lowest) - floatEdges_.begin()));
        }
        floatEdges_.push_back(std::numeric_limits<float>::quiet_NaN());
    }
    void Count(float value, std::uint32_t slot)
    {
        const std::uint32_t counted = value > 0.0f ? ~0u : 0u;
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        bits = (bits & counted) | (maximumBits_ & ~counted);
        float looked;
        std::memcpy(&looked, &bits, sizeof looked);
        const std::size_t first = floatFirst_[bits >> 19];
        const std::size_t found = value == maximum_ ? top_ : first + (looked >= floatEdges_[first] ? 1 : 0);
        counts_[slot % 4][found & static_cast<std::size_t>(counted)] += counted & 1u;
    }
    std::uint32_t Total() const
    {
        std::uint32_t total = 0;
        for (const auto& set : counts_)
            for (const std::uint32_t c : set)
                total += c;
        return total;
    }

private:
    float maximum_;
    std::uint32_t maximumBits_ = 0;
    std::size_t top_;
    std::vector<float> floatEdges_;
    std::vector<std::uint16_t> floatFirst_;
    std::uint32_t counts_[4][256] = {};
};

// Today's tally, called as the others are.
struct TodayTally {
    explicit TodayTally(Histo& histo) : tally(histo) {}
    void Count(float value, std::uint32_t) { tally.Count(value); }
    HistoTally tally;
};

// No tally at all: the upper bound of what a cheaper one can gain.
struct NoTally {
    void Count(float, std::uint32_t) {}
};

// The trigger's quiet-frame loop on the power scale, as in mode 2: the
// difference of the channels squared, a background and a signal smoother,
// their ratio, and each ratio tallied. Returns the seconds it took.
template <typename Tally>
[[gnu::noinline]] double TriggerLoop(const std::vector<float>& inputs, Tally& tally, float& sink)
{
    const auto start = std::chrono::steady_clock::now();
    float background = 100.0f, signal = 100.0f, peak = 0.0f;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        background = 0.9999f * background + 0.0001f * inputs[i];
        signal = 0.75f * signal + 0.25f * inputs[i];
        const float trigger = signal / std::max(background, 1e-20f);
        tally.Count(trigger, static_cast<std::uint32_t>(i));
        peak = std::max(peak, trigger);
    }
    sink += peak;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The trigger loop with the landed tally, with today's, and with none, in
// turn in each iteration over the same frames, so that a busy machine
// weighs on all three alike. x_landed: the landed tally's time over
// today's (above 1: today's is faster). x_untallied: the landed tally's
// time over none (what leaving the tally out gains).
void TriggerTally(benchmark::State& state)
{
    const auto rate = static_cast<std::uint32_t>(state.range(0));
    const std::vector<std::int16_t> recording = Recording(rate);
    std::vector<float> inputs(recording.size() / 2);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const float d = static_cast<float>(recording[2 * i] - recording[2 * i + 1]);
        inputs[i] = d * d;
    }
    const std::unique_ptr<Histo> histo = MakeTriggerHisto(true, 16);
    const HistoEdges edges(histo->GetNBins(), [&](double v) { return histo->Position(v); });
    double landed = 0.0, today = 0.0, none = 0.0;
    float sink = 0.0f;
    for (auto _ : state) {
        LandedTally old(edges, histo->GetHigh(), static_cast<std::size_t>(histo->GetNBins()));
        landed += TriggerLoop(inputs, old, sink);
        benchmark::DoNotOptimize(old.Total());
        double seconds = 0.0;
        {
            TodayTally tally(*histo);
            seconds = TriggerLoop(inputs, tally, sink);
        }
        today += seconds;
        state.SetIterationTime(seconds);
        NoTally nothing;
        none += TriggerLoop(inputs, nothing, sink);
    }
    benchmark::DoNotOptimize(sink);
    state.counters["x_landed"] = today > 0.0 ? landed / today : 0.0;
    state.counters["x_untallied"] = none > 0.0 ? landed / none : 0.0;
    state.counters["today_vs_none"] = none > 0.0 ? today / none : 0.0;
}

} // namespace

BENCHMARK(DirectWavDetection)
    ->ArgsProduct({{44100, 192000, 500000}, {1, 2}})
    ->ArgNames({"rate", "mode"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BareFilterAndThreshold)->Arg(44100)->Arg(192000)->Arg(500000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TriggerTally)->Arg(44100)->Arg(192000)->Arg(500000)->Unit(benchmark::kMillisecond)->UseManualTime();
