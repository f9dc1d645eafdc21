// Detection speed on recorded files: a two-channel 16-bit WAV file read
// directly by the acquisition thread (device 4) and run through the
// detection thread until its end, every posted click taken and freed by a
// main window on this thread. Reported as a real-time factor (seconds of
// recording per second of work), next to a bare loop that only runs the
// same pre-filter and trigger filter and a threshold test over the same
// frames.
//
//   build-bench/bench/bench_detection
#include "acquisition/AdcMessages.h"
#include "acquisition/AdcThread.h"
#include "acquisition/DetectionCommand.h"
#include "acquisition/DetectionMessages.h"
#include "acquisition/DetectionThread.h"
#include "acquisition/OpenWavFile.h"
#include "model/DigitalFilter.h"
#include "model/OldClick.h"
#include "model/SettingsBlocks.h"
#include "platform/core/MessageCore.h"
#include "tests/support/TestWav.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr double kSeconds = 4.0;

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
    g_WavInputName.Clear();
    std::snprintf(g_WavInputName.name, sizeof g_WavInputName.name, "%s", wav.c_str());
    if (OpenWavFile() != WavFileOpened) {
        state.SkipWithError("the WAV file did not open");
        return;
    }
    long clicks = 0;
    for (auto _ : state) {
        CountingMainWindow main;
        AdcCreateThread(main.handle());
        plat::waitFor([&] {
            plat::pumpWaitingMessages();
            return main.adcWindow != 0;
        }, std::chrono::seconds(10));
        plat::postThreadMessage(g_AdcThreadId, AdcMsgStart);
        plat::waitFor([&] { return plat::sendMessage(main.adcWindow, AdcMsgQuery) == 1; }, std::chrono::seconds(10));
        ClearDetectionCommand();
        plat::Thread thread;
        StartDetectionThread(thread, main.adcWindow, main.handle());
        while (thread.running()) {
            plat::waitFor([&] { return !thread.running(); }, std::chrono::milliseconds(2));
            plat::pumpWaitingMessages();
        }
        thread.join();
        plat::pumpWaitingMessages();
        AdcEndThread();
        plat::pumpWaitingMessages();
        clicks = main.clicks;
    }
    CloseWavFile();
    fs::remove(wav);
    state.counters["realtime_x"] = benchmark::Counter(kSeconds * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
    state.counters["clicks"] = static_cast<double>(clicks);
}

// The least the detector must do: both filters and a threshold per sample.
void BareFilterAndThreshold(benchmark::State& state)
{
    const auto rate = static_cast<std::uint32_t>(state.range(0));
    ResetAllSettings();
    const std::vector<std::int16_t> recording = Recording(rate);
    std::vector<std::int16_t> block(recording.size());
    long triggers = 0;
    for (auto _ : state) {
        DigitalFilter pre(g_PreFilterParams, 2, rate), trigger(g_TriggerFilterParams, 2, rate);
        std::copy(recording.begin(), recording.end(), block.begin());
        const std::size_t frames = block.size() / 2;
        pre.FilterShorts(block.data(), frames);
        trigger.FilterShorts(block.data(), frames);
        float background[2] = {100.0f, 100.0f};
        triggers = 0;
        for (std::size_t i = 0; i < block.size(); ++i) {
            const float level = std::fabs(static_cast<float>(block[i]));
            float& b = background[i & 1];
            b += 0.0001f * (level - b);
            triggers += level > 10.0f * b;
        }
        benchmark::DoNotOptimize(triggers);
    }
    state.counters["realtime_x"] = benchmark::Counter(kSeconds * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(DirectWavDetection)->Arg(44100)->Arg(192000)->Arg(500000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BareFilterAndThreshold)->Arg(44100)->Arg(192000)->Arg(500000)->Unit(benchmark::kMillisecond)->UseRealTime();
