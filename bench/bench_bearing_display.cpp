// The bearing/time plot: a full repaint of a section of 100,000 clicks, and
// the cost of drawing one new click as the list grows (it must stay flat:
// a new click is drawn without walking the list).
#include "display/BTPlot.h"
#include "display/BearingTimeDisplay.h"
#include "display/ClickServices.h"
#include "identification/ClickIdSettings.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "platform/gdi/ImageSurface.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void FillList(std::int64_t count, std::uint32_t spacing)
{
    OldClick::DeleteAll();
    for (std::int64_t i = 0; i < count; ++i) {
        OldClick* click = OldClick::OldClickFromFile(0);
        ClickHeader& header = click->HeaderSet(1);
        header.StartSample = static_cast<std::uint32_t>(i) * spacing;
        header.Samples = 512;
        header.Peak0 = header.Peak1 = 4000;
        header.Delay = static_cast<std::int16_t>(i % 160 - 80);
        header.EventColour = static_cast<std::uint8_t>(i % 5);
        header.FilteredAmplitude = 1000.0f;
        click->LinkAsNewest();
    }
}

void Prepare()
{
    static auto services = InstallDisplayClickServices();
    if (!g_ClickIdSettings) {
        g_ClickIdSettings = new TClickIdSettings(TClickIdSettings::NoFiles{});
        g_ClickIdSettings->BuildCodeTables();
    }
}

// All 100,000 clicks in one window (the window spans the section).
void BM_FullRepaint(benchmark::State& state)
{
    Prepare();
    const std::uint32_t spacing = 441;   // 10 ms apart: 1000 s of clicks
    FillList(state.range(0), spacing);
    OldClick::SetVisibleRange(OldClick::Oldest(), OldClick::Newest());
    g_DisplayParams.windowLength = static_cast<std::int32_t>(state.range(0) * spacing / 44100 + 1);
    BTPlot plot;
    plot.SetClientSize(1200, 500);
    plat::ImageSurface surface(1200, 500);
    for (auto _ : state)
        plot.DrawPlot(surface.context(), plot.ClientRect(), false);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    OldClick::DeleteAll();
    g_DisplayParams = DisplayParams{};
}
BENCHMARK(BM_FullRepaint)->Arg(100000)->Unit(benchmark::kMillisecond);

// One new click drawn at once with lists of growing length behind it.
void BM_NewClick(benchmark::State& state)
{
    Prepare();
    FillList(state.range(0), 441);
    BTPlot plot;
    plot.SetClientSize(1200, 500);
    plat::ImageSurface surface(1200, 500);
    OldClick* newest = OldClick::Newest();
    for (auto _ : state)
        plot.DrawNewClickOn(surface.context(), *newest);
    OldClick::DeleteAll();
}
BENCHMARK(BM_NewClick)->RangeMultiplier(10)->Range(1000, 100000);

// The display's whole path for a click that arrives while detecting: the
// pane follows the newest click through a long section, then draws it.
void BM_DisplayNewClick(benchmark::State& state)
{
    Prepare();
    const std::uint32_t spacing = 441;
    FillList(state.range(0), spacing);
    SectionPoint section(0, plat::SystemTime{}, static_cast<std::uint32_t>(state.range(0) + 100) * spacing, 0);
    g_CurrentSection = &section;
    BearingTimeDisplay display;
    display.Plot().SetClientSize(1200, 500);
    OldClick* newest = OldClick::Newest();
    for (auto _ : state)
        display.NewClick(*newest);
    g_CurrentSection = nullptr;
    OldClick::DeleteAll();
}
BENCHMARK(BM_DisplayNewClick)->RangeMultiplier(10)->Range(1000, 100000);

} // namespace

