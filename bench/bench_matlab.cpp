// The per-click round trip of the Matlab classifier, MatlabClassifyClick:
// a 2 x 1024 click put as "clickWave", "clickType" cleared, a trivial
// classifier evaluated and "clickType" got back. Through the program's own
// engine over Octave and, in the same run, the same calls on the simulated
// engine of tools/engine_sim, which answers at once: the difference is
// what Octave costs. With real-time classification every processed click
// waits this long on the GUI thread.
#include "BenchApp.h"
#include "session/ClickIdSettings.h"
#include "identification/MatlabClassifier.h"
#include "identification/MatlabEngine.h"
#include "model/NewClick.h"
#include "model/OldClick.h"
#include "platform/dynlib/DynamicLibrary.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

std::unique_ptr<OldClick> Click()
{
    std::vector<std::int16_t> frames(2 * 1024);
    for (std::size_t i = 0; i < frames.size(); ++i)
        frames[i] = static_cast<std::int16_t>(8000 * std::sin(0.3 * static_cast<double>(i / 2 + i % 2)));
    NewClick open;
    open.Set(frames.data(), 1000);
    return open.MakeOldClick(frames.data(), static_cast<std::uint32_t>(frames.size()), 1024, 3, 1);
}

// A classifier folder, the settings of scheme 2 and a fresh engine module
// on either engine, for one benchmark.
class Classifier {
public:
    explicit Classifier(bool simulated) : settings_(TClickIdSettings::NoFiles{})
    {
        char pattern[] = "/tmp/velmora_bench_matlab_XXXXXX";
        folder_ = ::mkdtemp(pattern);
        std::ofstream(folder_ / "benchClasses.m")
            << "function answer = benchClasses (request, clickWave)\n  answer = 7;\nend\n";
        std::ofstream(folder_ / "answers.txt") << "get clickType 7\n";
        builtFolder_ = plat::builtLibraryFolder();
        if (simulated) {
            const auto sims = std::filesystem::path(builtFolder_).parent_path() / "tools" / "engine_sim" / "full";
            ::setenv("VELMORA_LIB_PATH", sims.c_str(), 1);
            ::setenv("VELMORA_ENGINE_SIM_SCRIPT", (folder_ / "answers.txt").c_str(), 1);
            plat::setBuiltLibraryFolder("");
        }
        settings_.idScheme = ClickIdMatlab;
        settings_.matlabFunctionPath = (folder_ / "benchClasses.m").string();
        g_ClickIdSettings = &settings_;
        installMatlabEngine(nullptr);
        started_ = MatlabIdInit(0);
    }
    ~Classifier()
    {
        installMatlabEngine(nullptr);
        g_ClickIdSettings = nullptr;
        g_MatlabIdCommand.clear();
        plat::setBuiltLibraryFolder(builtFolder_);
        ::unsetenv("VELMORA_LIB_PATH");
        ::unsetenv("VELMORA_ENGINE_SIM_SCRIPT");
        std::filesystem::remove_all(folder_);
    }
    bool Started() const { return started_; }

private:
    std::filesystem::path folder_;
    std::string builtFolder_;
    TClickIdSettings settings_;
    bool started_ = false;
};

void BM_MatlabClassifyClick(benchmark::State& state)
{
    benchapp::App();
    const bool simulated = state.range(0) != 0;
    state.SetLabel(simulated ? "simulated engine" : "Octave");
    Classifier classifier(simulated);
    if (!classifier.Started()) {
        state.SkipWithError("the classifier did not start (is octave-cli installed?)");
        return;
    }
    auto click = Click();
    for (auto _ : state) {
        if (MatlabClassifyClick(0, *click) != 7) {
            state.SkipWithError("the click was not classified");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

// Wall time: the GUI thread waits for Octave without using the processor.
BENCHMARK(BM_MatlabClassifyClick)->ArgName("simulated")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);
