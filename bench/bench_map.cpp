// The map: one paint of 10,000 GPS fixes and 10,000 tracked clicks (grid,
// track, vessel and two bearing lines a click), and on the same context the
// plain drawing it should stay within a small factor of: the fixes as one
// polyline plus 20,000 lines. The time reported is the map's alone; the
// ratio of the two is reported as a counter.
#include "BenchApp.h"
#include "display/ColourPalette.h"
#include "display/MapDrawing.h"
#include "model/ClickHeader.h"
#include "model/GpsThing.h"
#include "model/OpenFileState.h"
#include "model/PlotThing.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/TimeRoutines.h"
#include "platform/gdi/DrawContext.h"
#include "platform/gdi/ImageSurface.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int kFixes = 10000;
constexpr int kClicks = 10000;
constexpr int kWidth = 1000, kHeight = 800;

// A track of fixes every 10 s steaming east-north-east, one section over it
// all, and the tracked clicks spread over the same time.
struct Track {
    Track()
    {
        g_InputWaveFormat.samplesPerSec = 48000;
        const plat::SystemTime start{2010, 3, 5, 5, 12, 0, 0, 0};
        section = new SectionPoint(0, start, kFixes * 10u * 48000u, 0);
        g_CurrentSection = section;
        for (int i = 0; i < kFixes; ++i) {
            GPSINFO info{};
            GPSTHING::SetPosition(info, 3000 + 0.005 * i, -60 + 0.01 * i);
            info.valid = 1;
            info.course = 60.0f;
            info.speed = 8.0f;
            info.timeStamp = StoredSystemTime(AddSeconds(start, 10.0 * i));
            new GPSTHING(info, section);
        }
        for (int i = 0; i < kClicks; ++i) {
            ClickHeader header{};
            header.StartSample = static_cast<std::uint32_t>(i) * 10u * 48000u;
            header.Delay = static_cast<std::int16_t>(i % 160 - 80);
            header.EventColour = static_cast<std::uint8_t>(i % 25);
            new PlotThing(header, 0, section);
        }
        ColourPalette = DefaultColourPalette;
        scene.area = {0, 0, kWidth, kHeight};
        scene.firstFix = GPSTHING::First();
        scene.lastFix = GPSTHING::Last();
        scene.vessel = GPSTHING::Last()->fix;
        scene.range = 2.0;
        MapExtentInput in;
        in.latitudeMin = 3000;
        in.latitudeMax = 3000 + 0.005 * kFixes;
        in.longitudeMin = -60;
        in.longitudeMax = -60 + 0.01 * kFixes;
        in.range = 2.0;
        in.width = kWidth;
        in.height = kHeight;
        scene.frame = ZoomedFrame(ComputeMapExtent(in), 1.0, 0, 0);
        scene.selects = [](const SectionPoint*, double) { return true; };
    }
    ~Track()
    {
        PlotThing::DeleteAll();
        GPSTHING::DeleteAll();
        g_CurrentSection = nullptr;
        DeleteAllSections();
    }
    SectionPoint* section = nullptr;
    MapScene scene;
};

// The fixes' pixels and 20,000 lines, as the map would have them.
struct PlainDrawing {
    explicit PlainDrawing(const MapScene& scene)
    {
        for (const GPSTHING* fix = GPSTHING::First(); fix; fix = GPSTHING::Next(fix))
            points.push_back(
                MapProject(scene.frame, GPSTHING::LatitudeMinutes(fix->fix), GPSTHING::LongitudeMinutes(fix->fix)));
        for (int i = 0; i < 2 * kClicks; ++i) {
            const plat::Point p = points[static_cast<std::size_t>(i / 2) % points.size()];
            lines.push_back({p, {p.x + (i % 2 ? 150 : -150), p.y - 100}});
        }
    }
    void Draw(plat::DrawContext& dc) const
    {
        dc.polyline(points);
        for (const auto& [from, to] : lines) {
            dc.moveTo(from);
            dc.lineTo(to);
        }
    }
    std::vector<plat::Point> points;
    std::vector<std::pair<plat::Point, plat::Point>> lines;
};

double Seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_MapPaint(benchmark::State& state)
{
    benchapp::App();
    Track track;
    const PlainDrawing plain(track.scene);
    plat::ImageSurface surface(kWidth, kHeight);
    plat::DrawContext& dc = surface.context();
    double map = 0.0, lines = 0.0;
    for (auto _ : state) {
        const double once = Seconds([&] { DrawMap(dc, track.scene, true); });
        lines += Seconds([&] { plain.Draw(dc); });
        map += once;
        state.SetIterationTime(once);
    }
    state.counters["map_ms"] = map * 1000 / state.iterations();
    state.counters["plain_ms"] = lines * 1000 / state.iterations();
    state.counters["ratio"] = lines > 0 ? map / lines : 0.0;
}
BENCHMARK(BM_MapPaint)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

} // namespace
