// How the program answers its user during a fast run: the application with
// its windows on screen (offscreen, where they really paint) runs a 500 kHz
// two-channel recording, read directly, with a click every 5 ms, through
// the detector into its click file and windows, the toolkit's own loop
// running as in the program. Timed, each beside the same on the idle
// program in the same run:
//   - stop: from a Stop posted on the GUI's loop to the run's end (the
//     detection thread gone, every click it posted stored, the program
//     idle); stop_ratio is that time over the idle program's Stop;
//   - event: from an event posted on the GUI's loop (as the desktop's input
//     is) to its handling, during the run; event_ratio is that time over
//     the same on the idle program.
//
//   build-release/bench/bench_responsiveness
#include "BenchDetectionPath.h"
#include "BenchProgram.h"

#include "acquisition/DetectionMessages.h"
#include "app/RunControl.h"
#include "app/SonadexApp.h"
#include "app/SonadexMDIClient.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "tests/support/TestWav.h"
#include "tests/support/ToolkitLoop.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace {

using toolkitloop::LoopUntil;

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

constexpr std::uint32_t kRate = 500000;
constexpr double kSeconds = 20.0;
constexpr std::uint32_t kClickSpacing = kRate / 200;
constexpr std::uint32_t kClicksBeforeEvents = 50;
constexpr int kEventsPerRun = 20;

fs::path WriteRecording()
{
    const fs::path path = fs::temp_directory_path() / ("velmora-responsive-" + std::to_string(::getpid()) + ".wav");
    testwav::WriteWav(path, kRate, 2, benchpath::Recording(kRate, kSeconds, kClickSpacing));
    return path;
}

// Seconds from posting `work` on the GUI's loop until it has run.
double PostedSeconds(const std::function<void()>& work)
{
    bool ran = false;
    Steady::time_point end;
    const auto start = Steady::now();
    QMetaObject::invokeMethod(qApp, [&] {
        work();
        end = Steady::now();
        ran = true;
    }, Qt::QueuedConnection);
    LoopUntil([&] { return ran; });
    return std::chrono::duration<double>(end - start).count();
}

std::uint32_t StoredClicks() { return g_CurrentSection ? g_CurrentSection->clicks : 0; }

bool RunEnded(TSonadexApp& app)
{
    return !g_DetectionThread && app.GetMode() == 1 && PendingClicks().load() == 0;
}

void StopAndEventDuringA500kHzRun(benchmark::State& state)
{
    benchprogram::Program& program = benchprogram::Program::Instance();
    TSonadexApp& app = program.app();
    TSonadexMDIClient& client = *app.MDIClient();
    const fs::path wav = WriteRecording();
    const fs::path folder = fs::temp_directory_path() / ("velmora-responsive-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    ResetAllSettings();
    g_InputDeviceParams.deviceType = 4;
    g_InputDeviceParams.triggerMethod = 1;
    g_ThresholdParams.onSd = 14.0f;
    // The built-in 2 ms hydrophone delay leaves no room for a click at this rate.
    g_OfflineAnalysisParams.maxDelayMs = 1.0f;
    std::snprintf(g_FileOptionParams.folder, sizeof g_FileOptionParams.folder, "%s", folder.c_str());
    g_OutputFolder = folder.string();
    g_WavInputName.Clear();
    std::snprintf(g_WavInputName.name, sizeof g_WavInputName.name, "%s", wav.c_str());

    // The idle program: an event, and a Stop with nothing running.
    double idleEvent = 0.0, idleStop = 0.0;
    constexpr int kIdleTries = 50;
    for (int i = 0; i < kIdleTries; ++i) {
        idleEvent += PostedSeconds([] {});
        idleStop += PostedSeconds([&] { client.CmStop(); });
    }
    idleEvent /= kIdleTries;
    idleStop /= kIdleTries;

    double events = 0.0, stops = 0.0;
    long eventCount = 0;
    for (auto _ : state) {
        if (client.OpenWavFile() != 0) {
            state.SkipWithError("the WAV file did not open");
            break;
        }
        client.CmStart();
        // Events while the run fills the windows, then the Stop.
        LoopUntil([&] { return StoredClicks() >= kClicksBeforeEvents || RunEnded(app); });
        for (int i = 0; i < kEventsPerRun && !RunEnded(app); ++i) {
            events += PostedSeconds([] {});
            ++eventCount;
        }
        if (RunEnded(app)) {
            state.SkipWithError("the run ended before the Stop");
            break;
        }
        const auto stopStart = Steady::now();
        QMetaObject::invokeMethod(qApp, [&] { client.CmStop(); }, Qt::QueuedConnection);
        LoopUntil([&] { return RunEnded(app); });
        const double stopped = std::chrono::duration<double>(Steady::now() - stopStart).count();
        state.SetIterationTime(stopped);
        stops += stopped;
        client.CloseWavFile();
        if (program.anyBoxShown()) {
            state.SkipWithError("a message box was shown");
            break;
        }
    }
    fs::remove(wav);
    const auto iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const double stopSeconds = stops / iterations;
    const double eventSeconds = eventCount > 0 ? events / static_cast<double>(eventCount) : 0.0;
    state.counters["stop_ms"] = 1e3 * stopSeconds;
    state.counters["idle_stop_ms"] = 1e3 * idleStop;
    state.counters["stop_ratio"] = idleStop > 0.0 ? stopSeconds / idleStop : 0.0;
    state.counters["event_ms"] = 1e3 * eventSeconds;
    state.counters["idle_event_ms"] = 1e3 * idleEvent;
    state.counters["event_ratio"] = idleEvent > 0.0 ? eventSeconds / idleEvent : 0.0;
    state.counters["clicks"] = StoredClicks();
}

} // namespace

BENCHMARK(StopAndEventDuringA500kHzRun)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return benchprogram::RunBenchmarks(argc, argv); }
