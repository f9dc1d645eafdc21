// Opening a click file as the program does it: the application with its
// main window on screen (offscreen, where the windows really paint), the
// file opened by the main window, scanned and its section loaded into the
// bearing/time display behind the progress pop-up, until the display has
// painted. Beside it, in the same run, the scan alone of the same file:
// the counter x_scan is how many scans an opening takes (aim: 50 at most
// for 1,000,000 clicks).
#include "BenchClickFile.h"
#include "BenchProgram.h"

#include "app/SonadexApp.h"
#include "app/SonadexMDIClient.h"
#include "display/BearingTimeDisplay.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace {

void BM_OpenClickFile(benchmark::State& state)
{
    const auto clicks = static_cast<std::uint32_t>(state.range(0));
    const auto path = benchfile::ClickFile(clicks);
    // The scan on its own, as bench_scan times it: without a progress pop-up.
    const auto progress = plat::installProgress(nullptr);
    const double scan = benchfile::FastestScanSeconds(path, clicks);
    plat::installProgress(progress);

    benchprogram::Program& program = benchprogram::Program::Instance();
    TSonadexApp& app = program.app();
    TSonadexMDIClient& client = *app.MDIClient();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        client.OpenClickFile(path.string(), true);
        app.processEvents();   // the display and the frame paint
        const double seconds = benchprogram::SecondsSince(start);
        state.SetIterationTime(seconds);
        total += seconds;
        if (!g_BearingDisplay || g_BearingDisplay->ClickCount() != static_cast<std::int32_t>(clicks) ||
            program.anyBoxShown()) {
            state.SkipWithError("the section was not loaded");
            break;
        }
        client.CloseClickFile();
        app.processEvents();
    }
    state.counters["scan_ms"] = scan * 1000;
    if (state.iterations() > 0)
        state.counters["x_scan"] = total / static_cast<double>(state.iterations()) / scan;
    state.SetItemsProcessed(state.iterations() * clicks);
}

} // namespace

BENCHMARK(BM_OpenClickFile)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return benchprogram::RunBenchmarks(argc, argv); }
