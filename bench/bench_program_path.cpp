// The whole program's path against its detection path, as a user waits for
// it: a generated two-channel recording (20 clicks a second, in each of
// which the detector finds two at 192 and 500 kHz) read directly at 44.1,
// 192 and 500 kHz (at the two higher rates also on a minute, where the
// run's fixed costs weigh less), timed in the same iteration
//   (a) through the detection path alone (BenchDetectionPath.h, on the
//       program's own acquisition thread), and
//   (b) through the running program, offscreen where its windows really
//       paint: from Start, which makes the click file and opens the
//       bearing/time display, the waveform and the spectrum windows, until
//       the run has ended by itself at the end of the file and Save has
//       renamed the click file to its final name. The toolkit's own loop
//       runs meanwhile, as in the program.
// Both are times on the steady clock (real time, as the user waits); the
// iteration's time is (b), set by hand, with (a) of the same iteration in
// the counters. Each counter is the median over the iterations:
//   path_x       (a) over (b): 1 means the program is as fast as its path;
//   cpu_path_x   the same for the process's processor time (all threads),
//                the steadier figure on a busy machine;
//   path_rtf, program_rtf   seconds of recording per second of (a), of (b);
//   clicks       clicks the program stored (the benchmark fails when the
//                path posted another number);
//   start_ms     Start until it returns: the click file made, the
//                acquisition running with the file's first frames read, the
//                detection thread started, and then the new file's windows
//                made while the detector already reads (an upper bound of
//                the time to the first frame read); start_max_ms the longest
//                of them; path_start_ms the path's own start;
//   end_ms       the program taking the detector's section end, posted after
//                its last click and taken once every click is stored, to the
//                saved file;
//   fixed_share  (start_ms + end_ms) over (a): the program's fixed costs
//                against the whole of its path.
//
//   build-release/bench/bench_program_path
#include "BenchDetectionPath.h"
#include "BenchProgram.h"

#include "acquisition/AdcMessages.h"
#include "acquisition/AdcThread.h"
#include "acquisition/DetectionMessages.h"
#include "model/ApplicationMode.h"
#include "app/RunControl.h"
#include "app/SonadexApp.h"
#include "app/SonadexMDIClient.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "tests/support/ToolkitLoop.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

double Seconds(Steady::time_point from, Steady::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

// The program's application, noting when the main window's loop takes the
// detector's section end.
class WatchedApp : public TSonadexApp {
public:
    using TSonadexApp::TSonadexApp;

    bool processAppMsg(const plat::Message& message) override
    {
        if (message.id == AnalMsgStatus && message.wParam == StatusSectionEnd && !sectionEnd)
            sectionEnd = Steady::now();
        return TSonadexApp::processAppMsg(message);
    }

    std::optional<Steady::time_point> sectionEnd;
};

WatchedApp& App()
{
    return static_cast<WatchedApp&>(benchprogram::Program::Instance([](int argc, char** argv) {
        return std::make_unique<WatchedApp>(argc, argv, std::string());
    }).app());
}

std::uint32_t StoredClicks() { return g_CurrentSection ? g_CurrentSection->clicks : 0; }

// Stops the acquisition after a run of the path, not timed.
bool StopAcquisition(plat::WindowHandle adcWindow)
{
    plat::postThreadMessage(g_AdcThreadId, AdcMsgStop);
    const auto deadline = Steady::now() + std::chrono::seconds(30);
    while (plat::sendMessage(adcWindow, AdcMsgQuery) != 0) {
        if (Steady::now() > deadline)
            return false;
        plat::sleepMs(1);
    }
    return true;
}

// One run of the program from Start to the saved click file.
struct ProgramRun {
    double seconds = 0.0;
    double startSeconds = 0.0;
    double endSeconds = 0.0;
    double cpuSeconds = 0.0;
    long clicks = 0;
    std::string error;
};

ProgramRun RunProgram(WatchedApp& app)
{
    TSonadexMDIClient& client = *app.MDIClient();
    ProgramRun run;
    app.sectionEnd.reset();
    const double cpuBegin = benchpath::ProcessCpuSeconds();
    const auto begin = Steady::now();
    client.CmStart();
    const auto started = Steady::now();
    if (!g_DetectionThread) {
        run.error = "the run did not start";
        return run;
    }
    const bool ended = toolkitloop::LoopUntil([&] {
        return app.sectionEnd && !g_DetectionThread && app.GetMode() == ModeIdle && PendingClicks().load() == 0;
    }, std::chrono::minutes(5));
    if (!ended) {
        run.error = "the run did not end";
        return run;
    }
    client.CmFileSave();
    const auto saved = Steady::now();
    run.cpuSeconds = benchpath::ProcessCpuSeconds() - cpuBegin;
    run.seconds = Seconds(begin, saved);
    run.startSeconds = Seconds(begin, started);
    run.endSeconds = Seconds(*app.sectionEnd, saved);
    run.clicks = StoredClicks();
    std::error_code error;
    if (client.NewFile || fs::file_size(g_ClickFilePath, error) == 0 || error)
        run.error = "the click file was not saved";
    return run;
}

// Not timed: the saved file is closed and removed, with the windows it had.
void CloseSavedFile(WatchedApp& app)
{
    const std::string path = g_ClickFilePath;
    app.MDIClient()->CloseClickFile();
    std::error_code error;
    fs::remove(path, error);
    app.processEvents();
}

void ProgramAgainstPath(benchmark::State& state)
{
    const auto rate = static_cast<std::uint32_t>(state.range(0));
    const auto seconds = static_cast<double>(state.range(1));
    const auto spacing = static_cast<std::size_t>(rate / state.range(2));
    WatchedApp& app = App();
    TSonadexMDIClient& client = *app.MDIClient();
    const fs::path wav = benchpath::WriteWav(rate, benchpath::Recording(rate, seconds, spacing));
    benchpath::UseDetectionSettings(rate, wav);
    const fs::path folder = benchprogram::Program::Instance().home() / "clicks";
    std::snprintf(g_FileOptionParams.folder, sizeof g_FileOptionParams.folder, "%s", folder.c_str());
    g_OutputFolder = folder.string();
    if (client.OpenWavFile() != 0) {
        state.SkipWithError("the WAV file did not open");
        return;
    }
    std::vector<double> ratios, cpuRatios, pathTimes, programTimes, starts, ends, pathStarts;
    long clicks = 0;
    for (auto _ : state) {
        benchpath::CountingMainWindow main;
        const benchpath::PathRun path = benchpath::RunDetectionPath(client.AdcWindow(), main);
        if (!StopAcquisition(client.AdcWindow())) {
            state.SkipWithError("the acquisition did not stop after the path");
            break;
        }
        app.processEvents();
        const ProgramRun program = RunProgram(app);
        if (!program.error.empty()) {
            state.SkipWithError(program.error.c_str());
            break;
        }
        if (benchprogram::Program::Instance().anyBoxShown()) {
            state.SkipWithError("a message box was shown");
            break;
        }
        if (program.clicks != path.clicks) {
            const std::string text = "the program stored " + std::to_string(program.clicks) + " clicks, the path found " +
                                     std::to_string(path.clicks);
            state.SkipWithError(text.c_str());
            break;
        }
        state.SetIterationTime(program.seconds);
        CloseSavedFile(app);
        clicks = program.clicks;
        ratios.push_back(path.Seconds() / program.seconds);
        cpuRatios.push_back(program.cpuSeconds > 0.0 ? path.cpuSeconds / program.cpuSeconds : 0.0);
        pathTimes.push_back(path.Seconds());
        programTimes.push_back(program.seconds);
        starts.push_back(program.startSeconds);
        ends.push_back(program.endSeconds);
        pathStarts.push_back(path.startSeconds);
    }
    client.CloseWavFile();
    fs::remove(wav);
    if (ratios.empty())
        return;
    const double pathSeconds = Median(pathTimes);
    const double startMs = 1e3 * Median(starts);
    const double endMs = 1e3 * Median(ends);
    state.counters["path_x"] = Median(ratios);
    state.counters["cpu_path_x"] = Median(cpuRatios);
    state.counters["path_rtf"] = seconds / pathSeconds;
    state.counters["program_rtf"] = seconds / Median(programTimes);
    state.counters["clicks"] = static_cast<double>(clicks);
    state.counters["start_ms"] = startMs;
    state.counters["start_max_ms"] = 1e3 * *std::max_element(starts.begin(), starts.end());
    state.counters["path_start_ms"] = 1e3 * Median(pathStarts);
    state.counters["end_ms"] = endMs;
    state.counters["fixed_share"] = (startMs + endMs) / (1e3 * pathSeconds);
}

} // namespace

// {rate, seconds of recording, clicks a second}
BENCHMARK(ProgramAgainstPath)
    ->Args({44100, 60, 20})
    ->Args({192000, 30, 20})
    ->Args({192000, 60, 20})
    ->Args({500000, 20, 20})
    ->Args({500000, 60, 20})
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return benchprogram::RunBenchmarks(argc, argv); }
