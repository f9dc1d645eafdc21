// The bearing/time plot: a full repaint of a section of 100,000 clicks, the
// cost of drawing one new click as the list grows (it must stay flat: a new
// click is drawn without walking the list), and the display's whole path
// for clicks arriving while detecting, in a real (offscreen) window that
// follows them and scrolls.
#include "BenchDisplaySetup.h"
#include "display/BTPlot.h"
#include "display/BearingTimeDisplay.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "platform/gdi/ImageSurface.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MdiChild.h"
#include "platform/ui/MdiClient.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// The i-th click of a list, at a sample, linked as the newest.
OldClick& AddClick(std::int64_t i, std::uint32_t sample)
{
    OldClick* click = OldClick::OldClickFromFile(0);
    ClickHeader& header = click->HeaderSet(1);
    header.StartSample = sample;
    header.Samples = 512;
    header.Peak0 = header.Peak1 = 4000;
    header.Delay = static_cast<std::int16_t>(i % 160 - 80);
    header.EventColour = static_cast<std::uint8_t>(i % 5);
    header.FilteredAmplitude = 1000.0f;
    click->LinkAsNewest();
    return *click;
}

void FillList(std::int64_t count, std::uint32_t spacing)
{
    OldClick::DeleteAll();
    for (std::int64_t i = 0; i < count; ++i)
        AddClick(i, static_cast<std::uint32_t>(i) * spacing);
}

void Prepare()
{
    benchclicks::PrepareDisplays("velmora-bench-bearing-display");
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

// The display's whole path for clicks arriving while detecting, each drawn
// into the display's window on screen (offscreen, where windows really
// paint): the pane follows the newest click and scrolls as the section
// grows, the window paints between two clicks as the event loop
// turns, and clicks that scroll out of the window leave the list. The
// argument is how many clicks arrive per second of sound.
void BM_DisplayNewClick(benchmark::State& state)
{
    Prepare();
    plat::Application& app = benchapp::App();
    plat::installApplicationMode([] { return 2; });   // detecting
    OldClick::DeleteAll();
    const auto spacing = static_cast<std::uint32_t>(44100 / state.range(0));
    SectionPoint section(0, plat::SystemTime{}, 0, 0);
    g_CurrentSection = &section;
    {
        plat::Frame frame("Velmora Click", std::make_unique<plat::MdiClient>());
        frame.show(plat::ShowCommand::Normal);
        BearingTimeDisplay& display = BearingTimeDisplay::Create(frame.client(), "Bearing Time Display");
        display.Window()->setGeometry(0, 0, 1200, 500);
        app.processEvents();
        std::int64_t arrived = 0;
        std::int64_t scrolls = 0;
        for (auto _ : state) {
            ++arrived;
            OldClick& click = AddClick(arrived, static_cast<std::uint32_t>(arrived) * spacing);
            section.duration = click.HeaderSet(1).StartSample + 512;   // the run goes on
            const int before = display.Plot().scrollPosition;
            display.NewClick(click);
            scrolls += display.Plot().scrollPosition != before;
            app.processEvents();
        }
        state.counters["scrolled"] = benchmark::Counter(static_cast<double>(scrolls) / static_cast<double>(state.iterations()));
        OldClick::DeleteAll();
    }
    g_CurrentSection = nullptr;
    plat::installApplicationMode(nullptr);
}
BENCHMARK(BM_DisplayNewClick)->Arg(10)->Arg(100)->Arg(1000);

} // namespace
