// The bearing/time plot's selection beside its repaint, on the same 100,000
// clicks in one window: the hit test under the mouse and the walk over the
// clicks inside a closed polygon of 20 vertices must stay small next to
// drawing them all. Compare BM_SelectionHitTest and BM_SelectionPolygonWalk
// with BM_SelectionRepaint of the same run.
#include "BenchDisplaySetup.h"
#include "display/BTPlot.h"
#include "display/BearingTimeDisplay.h"
#include "display/ClickServices.h"
#include "session/ClickIdSettings.h"
#include "model/OldClick.h"
#include "model/SettingsBlocks.h"
#include "platform/gdi/ImageSurface.h"
#include "platform/ui/Application.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

constexpr std::int64_t kClicks = 100000;
constexpr int kWidth = 1200, kHeight = 500;

// A display (without a window) over 100,000 clicks of three trains and
// loose clicks, 10 ms apart, all in its window.
class SelectionBench {
public:
    SelectionBench()
    {
        // Text (the time ticks' times) needs the toolkit's application.
        benchclicks::PrepareDisplays("velmora-bench-selection");
        OldClick::DeleteAll();
        const std::uint32_t spacing = 441;
        for (std::int64_t i = 0; i < kClicks; ++i) {
            OldClick* click = OldClick::OldClickFromFile(0);
            ClickHeader& header = click->HeaderSet(1);
            header.StartSample = static_cast<std::uint32_t>(i) * spacing;
            header.Samples = 512;
            header.Peak0 = header.Peak1 = 4000;
            header.Delay = static_cast<std::int16_t>((i * 37) % 160 - 80);
            header.EventColour = static_cast<std::uint8_t>(i % 4);
            header.EventId = header.EventColour;
            header.FilteredAmplitude = 1000.0f;
            click->LinkAsNewest();
        }
        g_DisplayParams.windowLength = static_cast<std::int32_t>(kClicks * spacing / 44100 + 1);
        display_ = std::make_unique<BearingTimeDisplay>();
        Plot().SetClientSize(kWidth, kHeight);
        Plot().CalcScales();
        OldClick::SetVisibleRange(OldClick::Oldest(), OldClick::Newest());
    }
    ~SelectionBench()
    {
        display_.reset();
        OldClick::DeleteAll();
        g_DisplayParams = DisplayParams{};
    }
    BTPlot& Plot() { return display_->Plot(); }
    BearingTimeDisplay& Display() { return *display_; }

    // A closed polygon of 20 vertices round the middle of the pane.
    void ClosePolygon()
    {
        BTPlot::Polygon& polygon = Plot().polygon;
        polygon = BTPlot::Polygon{};
        polygon.axisMode = AxisBearing;
        for (int i = 0; i <= 20; ++i) {
            const double angle = 2.0 * M_PI * (i % 20) / 20.0;
            const double radius = i % 2 ? 0.3 : 0.45;   // a star, so that the edges cross the rows of clicks
            const double x = kWidth / 2.0 + std::cos(angle) * radius * kWidth;
            const double y = kHeight / 2.0 + std::sin(angle) * radius * kHeight;
            polygon.times.push_back(Plot().XToSample(x));
            polygon.values.push_back(static_cast<float>(Plot().YToValue(y)));
        }
        polygon.state = 2;
    }

private:
    std::unique_ptr<BearingTimeDisplay> display_;
};

void BM_SelectionRepaint(benchmark::State& state)
{
    SelectionBench bench;
    plat::ImageSurface surface(kWidth, kHeight);
    for (auto _ : state)
        bench.Plot().DrawPlot(surface.context(), bench.Plot().ClientRect(), false);
    state.SetItemsProcessed(state.iterations() * kClicks);
}
BENCHMARK(BM_SelectionRepaint)->Unit(benchmark::kMillisecond);

void BM_SelectionHitTest(benchmark::State& state)
{
    SelectionBench bench;
    const plat::Point at{kWidth / 2, kHeight / 2};
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.Plot().ClickAt(at));
    state.SetItemsProcessed(state.iterations() * kClicks);
}
BENCHMARK(BM_SelectionHitTest)->Unit(benchmark::kMillisecond);

void BM_SelectionPolygonWalk(benchmark::State& state)
{
    SelectionBench bench;
    bench.ClosePolygon();
    std::int64_t marked = 0;
    for (auto _ : state) {
        marked = 0;
        for (OldClick* c = bench.Display().FirstMarkedClick(); c; c = bench.Display().NextMarkedClick(c))
            ++marked;
    }
    state.counters["marked"] = static_cast<double>(marked);
    state.SetItemsProcessed(state.iterations() * kClicks);
}
BENCHMARK(BM_SelectionPolygonWalk)->Unit(benchmark::kMillisecond);

} // namespace
