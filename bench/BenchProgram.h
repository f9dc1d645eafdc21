// The program for the benchmarks that run it whole: the application with
// its main window on screen (offscreen, where the windows really paint),
// in a settings folder of its own.
#pragma once
#include "app/SonadexApp.h"
#include "app/SonadexMDIClient.h"
#include "display/ClickServices.h"
#include "display/DisplayWindowServicesImpl.h"
#include "identification/IdentificationStart.h"
#include "platform/core/Seams.h"
#include "platform/ui/Frame.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace benchprogram {

// The program as main() starts it, in a settings folder of its own, with
// message boxes answered by an empty script so that none can wait for a
// person (a box shown makes the benchmark fail).
class Program {
public:
    // Makes the application object; the program's own when unset.
    using AppMaker = std::function<std::unique_ptr<TSonadexApp>(int argc, char** argv)>;

    // Made on first use (with `make`'s application); ended by main(),
    // before the process's statics go.
    static Program& Instance(const AppMaker& make = {})
    {
        if (!running_)
            running_.reset(new Program(make));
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
    // The settings folder, removed with the program.
    const std::filesystem::path& home() const { return home_; }
    bool anyBoxShown() const { return !answers_->shown().empty(); }

private:
    explicit Program(const AppMaker& make)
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
        InstallDisplayClickServices();
        InstallDisplayWindowServices();
        StartIdentification();

        static char name[] = "velmoraclick_bench";
        static char* argv[] = {name, nullptr};
        app_ = make ? make(1, argv) : std::make_unique<TSonadexApp>(1, argv, std::string());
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

inline double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The benchmarks' main(): the program ends before the process's statics go.
inline int RunBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    Program::End();
    benchmark::Shutdown();
    return 0;
}

} // namespace benchprogram
