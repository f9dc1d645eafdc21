// Re-analysis of the bearing and the amplitude of the 20,000 clicks of one
// section, as the "Individual Click Analysis" run does it in the running
// program (messages let through every 1000th click, progress moved about
// 500 times, each waveform read, used and released), beside a bare loop of
// RecalculateDelay and RecalculateAmplitude over the same clicks in memory.
// The counter x_bare is the run's time over the bare loop's: the cost of
// the run's own work.
#include "BenchClickFile.h"
#include "BenchProgram.h"

#include "app/DisplayWindows.h"
#include "session/ClickReAnalysisRun.h"
#include "identification/MainWindowActions.h"
#include "model/ClickReanalysis.h"
#include "model/OldClick.h"

#include <benchmark/benchmark.h>

namespace {

// A host without a form: the progress is only kept; messages go through.
class QuietHost : public ReAnalysisHost {
public:
    bool Running() const override { return true; }
    void SetClickRange(int maximum) override { maximum_ = maximum; }
    int ClickMaximum() const override { return maximum_; }
    void SetClickPosition(int position) override { benchmark::DoNotOptimize(position); }
    void SetSpanRange(int) override {}
    void SetSpanPosition(int) override {}
    void Pump() override { PumpWaitingMessagesViaClient(); }
    void Refuse(const std::string&) override {}

private:
    int maximum_ = 100;
};

void BM_ReanalyseSection(benchmark::State& state)
{
    const auto clicks = static_cast<std::uint32_t>(state.range(0));
    const auto path = benchfile::ClickFile(clicks);
    benchprogram::Program& program = benchprogram::Program::Instance();
    TSonadexApp& app = program.app();
    app.MDIClient()->OpenClickFile(path.string(), false);
    app.processEvents();
    QuietHost host;
    double bare = 0;
    double run = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::uint32_t walked = 0;
        for (OldClick* click = OldClick::Oldest(); click; click = click->Newer()) {
            if (click->IsNotAClick(3))
                continue;
            RecalculateDelay(*click);
            RecalculateAmplitude(*click);
            ReleaseReloadableBuffers(*click);
            ++walked;
        }
        bare += benchprogram::SecondsSince(start);

        start = std::chrono::steady_clock::now();
        ClickReAnalysisRun reanalysis(host, ReAnalysisJobs{true, true, false, false}, ScopeSection);
        const bool done = reanalysis.RunSection(true);
        const double seconds = benchprogram::SecondsSince(start);
        run += seconds;
        state.SetIterationTime(seconds);
        if (!done || walked != clicks || reanalysis.ClicksCounted() != static_cast<std::int32_t>(clicks) ||
            program.anyBoxShown()) {
            state.SkipWithError("the section's clicks were not all re-analysed");
            break;
        }
    }
    if (bare > 0)
        state.counters["x_bare"] = run / bare;
    state.counters["bare_ms"] = state.iterations() ? bare * 1000 / static_cast<double>(state.iterations()) : 0;
    state.SetItemsProcessed(state.iterations() * clicks);
}

} // namespace

BENCHMARK(BM_ReanalyseSection)->Arg(20'000)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return benchprogram::RunBenchmarks(argc, argv); }
