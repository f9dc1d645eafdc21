// The click waveform window during detection: every stored click passes
// through it. The new-click handling (second-level tests, numbering, the
// click file, the bearing/time display absent) per new click of 1024
// frames, once without the waveform window and once with it shown in an
// offscreen MDI frame, where TClickWave::ShowClick copies the click and
// paints the window and its pane at once. The ratio of the two is the
// window's share of the handling.
#include "BenchNewClicks.h"
#include "display/ClickWave.h"

namespace {

void BM_NewClickWithoutWaveWindow(benchmark::State& state)
{
    benchclicks::NewClicks(state, {}, "bench_click_wave.clk");
}
void BM_NewClickWithWaveWindow(benchmark::State& state)
{
    benchclicks::NewClicks(
        state,
        [](plat::MdiClient& client) {
            client.createChild<TClickWave>("Click Waveform").setGeometry(0, 0, 700, 400);
        },
        "bench_click_wave.clk");
}

} // namespace

BENCHMARK(BM_NewClickWithoutWaveWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewClickWithWaveWindow)->Unit(benchmark::kMicrosecond);
