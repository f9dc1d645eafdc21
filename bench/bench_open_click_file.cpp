// Opening a click file as the program does it: the application with its
// main window on screen (offscreen, where the windows really paint), the
// file opened by the main window, scanned and its section loaded into the
// bearing/time display behind the progress pop-up, until the display has
// painted. Beside it, in the same run, the scan alone of the same file:
// the counter x_scan is how many scans an opening takes (aim: 50 at most
// for 1,000,000 clicks).
#include "BenchClickFile.h"

#include "app/SonadexApp.h"
#include "app/SonadexMDIClient.h"
#include "display/BearingTimeDisplay.h"
#include "display/ClickServices.h"
#include "display/DisplayWindowServicesImpl.h"
#include "display/NightDay.h"
#include "identification/IdentificationStart.h"
#include "model/IdentificationServices.h"
#include "platform/core/Seams.h"
#include "platform/ui/Frame.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

// The program as main() starts it, in a settings folder of its own, with
// message boxes answered by an empty script so that none can wait for a
// person (a box shown makes the benchmark fail).
class Program {
public:
    // Made on first use; ended by main(), before the process's statics go.
    static Program& Instance()
    {
        if (!running_)
            running_.reset(new Program);
        return *running_;
    }
    static void End() { running_.reset(); }

    ~Program()
    {
        app_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }

    TSonadexApp& app() { return *app_; }
    bool anyBoxShown() const { return !answers_->shown().empty(); }

private:
    Program()
    {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        char pattern[] = "/tmp/velmora_bench_XXXXXX";
        const std::string home = ::mkdtemp(pattern);
        home_ = home;
        ::setenv("VELMORA_HOME", home.c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
        std::ofstream(home + "/answers").put('\n');
        ::setenv("VELMORA_SCRIPTED_ANSWERS", (home + "/answers").c_str(), 1);
        answers_ = std::make_shared<plat::ScriptedAnswers>();
        plat::installUiServices(answers_);
        InstallNightDayServices();
        InstallDisplayClickServices();
        InstallDisplayWindowServices();
        InstallIdentification();
        identificationServices().CreateClickIdSettings();

        static char name[] = "bench_open_click_file";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<TSonadexApp>(1, argv, std::string());
        app_->InitInstance();
        app_->MainFrame()->show(plat::ShowCommand::Normal);
        while (app_->MDIClient()->AdcWindow() == 0)
            app_->processEvents();
        answers_->clear();   // a new settings folder says it makes the defaults file
    }

    static inline std::unique_ptr<Program> running_;
    std::filesystem::path home_;
    std::shared_ptr<plat::ScriptedAnswers> answers_;
    std::unique_ptr<TSonadexApp> app_;
};

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_OpenClickFile(benchmark::State& state)
{
    const auto clicks = static_cast<std::uint32_t>(state.range(0));
    const auto path = benchfile::ClickFile(clicks);
    // The scan on its own, as bench_scan times it: without a progress pop-up.
    const auto progress = plat::installProgress(nullptr);
    const double scan = benchfile::FastestScanSeconds(path, clicks);
    plat::installProgress(progress);

    Program& program = Program::Instance();
    TSonadexApp& app = program.app();
    TSonadexMDIClient& client = *app.MDIClient();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        client.OpenClickFile(path.string(), true);
        app.processEvents();   // the display and the frame paint
        const double seconds = SecondsSince(start);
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

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    Program::End();
    benchmark::Shutdown();
    return 0;
}
