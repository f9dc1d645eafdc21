// Detection speed on recorded files: a two-channel 16-bit WAV file read
// directly by the acquisition thread (device 4) and run through the
// detection thread until its end, every posted click taken and freed by a
// main window on this thread. Timed: the acquisition's start (it sets up its
// buffer and reads the file's first half buffer), and the detection run to
// its end as the detection thread itself notes it; making and ending the
// acquisition thread and the pause the program makes between the two are
// not. Reported as a real-time factor (seconds of
// recording per second of work), next to a bare loop: a minimal scalar loop written out here that
// runs the same two filter cascades on each channel, a smoother and a
// threshold test over the same frames. The ratio of the two factors at a
// rate is the detection path's share of the bare loop's speed. Beside the
// factor on the clock, cpu_realtime_x counts the process's processor time
// (all its threads): on a busy machine that is the steadier measure.
// TriggerTally pairs the trigger's histogram tally with the one it
// replaced (kept here) and with no tally, in one loop of the trigger's
// quiet-frame arithmetic over the same frames, at each rate.
//
//   build-release/bench/bench_detection
#include "acquisition/AdcMessages.h"
#include "acquisition/AdcThread.h"
#include "acquisition/DetectionCommand.h"
#include "acquisition/DetectionMessages.h"
#include "acquisition/DetectionThread.h"
#include "acquisition/OpenWavFile.h"
#include "acquisition/TriggerHistograms.h"
#include "model/DigitalFilter.h"
#include "model/Histo.h"
#include "model/HistoTally.h"
#include "model/OldClick.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageCore.h"
#include "tests/support/TestWav.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <filesystem>
#include <random>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr double kSeconds = 4.0;
constexpr std::uint32_t kProgramPollPauseMs = 5;

// Processor time of the whole process so far, user and system, in seconds.
double ProcessCpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Seconds of recording per second of the process's processor time.
benchmark::Counter CpuFactor(const benchmark::State& state, double cpuSeconds)
{
    return benchmark::Counter(cpuSeconds > 0.0 ? kSeconds * static_cast<double>(state.iterations()) / cpuSeconds : 0.0);
}

// Noise with a click every 50 ms, its second channel 7 frames later.
std::vector<std::int16_t> Recording(std::uint32_t rate)
{
    const auto frames = static_cast<std::size_t>(kSeconds * rate);
    std::vector<std::int16_t> out(2 * frames);
    std::mt19937 random(3);
    std::normal_distribution<double> noise(0.0, 50.0);
    for (auto& v : out)
        v = static_cast<std::int16_t>(std::lround(noise(random)));
    const double w = 2.0 * M_PI * 10000.0 / rate;
    for (std::size_t onset = rate / 20; onset + 100 < frames; onset += rate / 20)
        for (int ch = 0; ch < 2; ++ch)
            for (int k = 0; k < 60; ++k) {
                auto& v = out[2 * (onset + k + (ch ? 7 : 0)) + ch];
                v = static_cast<std::int16_t>(std::clamp(v + 8000.0 * std::cos(w * k) * std::exp(-k / 6.0),
                                                         -32768.0, 32767.0));
            }
    return out;
}

fs::path WriteWav(std::uint32_t rate, const std::vector<std::int16_t>& frames)
{
    const fs::path path = fs::temp_directory_path() / ("velmora-bench-" + std::to_string(::getpid()) + ".wav");
    testwav::WriteWav(path, rate, 2, frames);
    return path;
}

// Takes every record the detector posts; notes the acquisition's window.
class CountingMainWindow : public plat::MessageWindow {
public:
    CountingMainWindow() { create("bench main window"); }
    ~CountingMainWindow() override { destroy(); }
    plat::LResult handleMessage(std::uint32_t id, plat::WParam wParam, plat::LParam lParam) override
    {
        if (id == AnalMsgNewClick) {
            TakeNewClick(lParam);
            ++clicks;
        } else if (id == AnalMsgStatus) {
            if (wParam == 2)
                TakeSectionEnd(lParam);
            else if (wParam == 3)
                TakeHistogramReport(lParam);
            else if (wParam == 7)
                TakeStatusRecord(lParam);
        } else if (id == AdcMsgWindow) {
            adcWindow = static_cast<plat::WindowHandle>(lParam);
        }
        return 0;
    }
    plat::WindowHandle adcWindow = 0;
    long clicks = 0;
};

void DirectWavDetection(benchmark::State& state)
{
    const auto rate = static_cast<std::uint32_t>(state.range(0));
    ResetAllSettings();
    const fs::path wav = WriteWav(rate, Recording(rate));
    g_InputDeviceParams.deviceType = 4;
    // At 500 kHz the built-in 2 ms hydrophone delay (1000 frames) leaves no
    // room for a click in the maximum length; 1 ms does.
    if (rate >= 500000)
        g_OfflineAnalysisParams.maxDelayMs = 1.0f;
    g_WavInputName.Clear();
    std::snprintf(g_WavInputName.name, sizeof g_WavInputName.name, "%s", wav.c_str());
    if (OpenWavFile() != WavFileOpened) {
        state.SkipWithError("the WAV file did not open");
        return;
    }
    long clicks = 0;
    double cpu = 0.0;
    double startSeconds = 0.0;
    for (auto _ : state) {
        CountingMainWindow main;
        AdcCreateThread(main.handle());
        plat::waitFor([&] {
            plat::pumpWaitingMessages();
            return main.adcWindow != 0;
        }, std::chrono::seconds(10));
        ClearDetectionCommand();
        // Timed: the start, from the start command until the acquisition
        // reports running (it sets up its buffer and reads the first half of
        // it; a query waits while the start is handled).
        const auto startBegin = std::chrono::steady_clock::now();
        const double cpuStartBegin = ProcessCpuSeconds();
        plat::postThreadMessage(g_AdcThreadId, AdcMsgStart);
        while (plat::sendMessage(main.adcWindow, AdcMsgQuery) != 1) {
        }
        const double started = std::chrono::duration<double>(std::chrono::steady_clock::now() - startBegin).count();
        const double cpuStarted = ProcessCpuSeconds() - cpuStartBegin;
        startSeconds += started;
        // Not timed: the program polls the acquisition with pauses (of 50
        // ms) before it starts the detection thread; a short pause stands
        // for them.
        plat::sleepMs(kProgramPollPauseMs);
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ProcessCpuSeconds();
        // The detection thread as the program starts it, noting when its run
        // ended, so that the time taken does not include how long this
        // thread takes to notice.
        std::atomic<bool> ended{false};
        std::chrono::steady_clock::time_point end;
        double cpuEnd = 0.0;
        const plat::ThreadId waiter = plat::currentThread();
        plat::Thread thread;
        thread.start([&, adcWindow = main.adcWindow, mainWindow = main.handle()] {
            AnalysisThreadProc(adcWindow, mainWindow);
            end = std::chrono::steady_clock::now();
            cpuEnd = ProcessCpuSeconds();
            ended = true;
            plat::wakeThread(waiter);
        }, plat::Thread::Priority::Lowest);
        while (!ended) {
            plat::waitFor([&] { return ended.load(); }, std::chrono::milliseconds(2));
            plat::pumpWaitingMessages();
        }
        thread.join();
        plat::pumpWaitingMessages();
        state.SetIterationTime(started + std::chrono::duration<double>(end - start).count());
        cpu += cpuStarted + cpuEnd - cpuStart;
        AdcEndThread();
        plat::pumpWaitingMessages();
        clicks = main.clicks;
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
            HistoTally tally(*histo);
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

BENCHMARK(DirectWavDetection)->Arg(44100)->Arg(192000)->Arg(500000)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BareFilterAndThreshold)->Arg(44100)->Arg(192000)->Arg(500000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TriggerTally)->Arg(44100)->Arg(192000)->Arg(500000)->Unit(benchmark::kMillisecond)->UseManualTime();
