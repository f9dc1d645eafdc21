// The power-spectrum correlation window during detection: every stored
// click passes through it. The new-click handling per new click of 1024
// frames, once without the window and once with it shown in an offscreen
// MDI frame with a reference selected, where TPowerCorr::ShowClick computes
// the click's spectrum, scores it against the reference and paints the
// frame and its pane at once. The ratio of the two is the window's share of
// the handling.
#include "BenchNewClicks.h"
#include "display/PowerCorr.h"

namespace {

// A reference of event 1 founded by a click of the same burst.
void OpenWithReference(plat::MdiClient& client)
{
    client.createChild<TPowerCorr>("Power Spectrum").setGeometry(0, 0, 700, 400);
    const std::vector<std::int16_t> frames = benchburst::BurstFrames();
    std::unique_ptr<OldClick> founder = benchclicks::DetectedClick(frames, 100);
    founder->HeaderSet(1).EventColour = 1;
    founder->HeaderSet(1).EventId = 1;
    g_PowerCorrWindow->SetReference(founder.get());
    g_PowerCorrWindow->ClickDeleted(founder.get());
}

void BM_NewClickWithoutPowerWindow(benchmark::State& state)
{
    benchclicks::NewClicks(state, {}, "bench_power_corr.clk");
}
void BM_NewClickWithPowerWindow(benchmark::State& state)
{
    benchclicks::NewClicks(state, OpenWithReference, "bench_power_corr.clk");
}

} // namespace

BENCHMARK(BM_NewClickWithoutPowerWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewClickWithPowerWindow)->Unit(benchmark::kMicrosecond);
