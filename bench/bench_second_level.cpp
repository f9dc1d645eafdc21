// SecondLevelTrigger per new click (1024 frames, default settings): it runs
// on the GUI thread for every click the detector finds. Without
// classification, and with three energy-band types of which the third
// accepts, every test switched on.
#include "BenchBurst.h"
#include "model/ClickTypeServices.h"
#include "model/ClickTypeTests.h"
#include "model/NewClick.h"
#include "model/OldClick.h"
#include "model/SecondLevelTests.h"
#include "model/SettingsBlocks.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using benchburst::BurstFrames;
using benchburst::kFrames;

// Times how long a burst click takes from its raw frames to the trigger's verdict, once without
// and once with classification. The classified run installs three click types that share their
// limits except for the zero-crossing one, so the first two are tested and refused before the
// third takes the click. Settings and services are global, so the benchmark sets them before its
// loop and puts them back after it.
ClickTypeTests AllTests(bool accepts)
{
    ClickTypeTests t;
    t.cutSelection = 0x3F;
    t.testF1 = 8000;
    t.testF2 = 10000;
    t.ctrlF1 = 2000;
    t.ctrlF2 = 4000;
    t.testE1 = t.ctrlE1 = -1000;
    t.testE2 = t.ctrlE2 = 1000;
    t.EnergyDiff = -1000;
    t.PeakFrequencySearch1 = t.meanFrequencySearch1 = 20000;
    t.PeakFrequencyRange1 = t.PeakWidth1 = t.meanFrequencyRange1 = 1e6;
    t.ClickLength1 = 1000;
    t.nZeroCrossings1 = accepts ? 1000 : -1;
    t.zeroCrossingSweep0 = -1e6;
    t.zeroCrossingSweep1 = 1e6;
    return t;
}

class ThreeTypes : public ClickTypeServices {
public:
    std::uint8_t ClassifyClick(OldClick& click) override
    {
        // The first match wins. Codes count from 1, so code 3 tests types_[2]; 0 is left for no
        // match.
        for (std::uint8_t code = 1; code <= 3; ++code)
            if (MatchesClickType(click, types_[code - 1]))
                return code;
        return 0;
    }
    std::optional<AnalysisParams> TypeFilter(std::uint8_t) override { return AnalysisParams{}; }

private:
    ClickTypeTests types_[3] = {AllTests(false), AllTests(false), AllTests(true)};
};

void SecondLevelTriggerPerClick(benchmark::State& state)
{
    const bool classify = state.range(0) != 0;
    // Set in both runs, so neither depends on what ran before.
    g_TriggerParams.classifyNewClicks = classify ? 1 : 0;
    if (classify)
        installClickTypeServices(std::make_shared<ThreeTypes>());
    std::vector<std::int16_t> frames = BurstFrames();
    for (auto _ : state) {
        // A fresh click each turn, so no turn meets the type the last one left; building it counts
        // in the time.
        NewClick open;
        open.Set(frames.data(), 1000);
        auto click = open.MakeOldClick(frames.data(), static_cast<std::uint32_t>(frames.size()), kFrames, 3, 1);
        benchmark::DoNotOptimize(SecondLevelTrigger(*click, false));
        // A wrong type would mean that fewer tests ran than the figure stands for.
        if (classify && click->HeaderSet(1).Type != 3)
            state.SkipWithError("the third type should take the click");
    }
    installClickTypeServices(nullptr);
    g_TriggerParams.classifyNewClicks = 0;
}

} // namespace

BENCHMARK(SecondLevelTriggerPerClick)->Arg(0)->Arg(1)->ArgName("classify")->Unit(benchmark::kMicrosecond);
