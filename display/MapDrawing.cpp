/*
 * Paints the map pane from a MapScene and the program's lists of fixes and clicks. DrawMap is the
 * way in: without a fix it writes a notice and stops, otherwise it lays down grid, track and
 * vessel and then the bearing lines. The three sources of bearing lines work alike: each walks its
 * own list, turns a click's time into a ship's position through a cursor, and hands position,
 * bearing and colour to DrawBearingLines. The layers share MapProject and the scene's frame, which
 * is what makes them line up.
 */
#include "display/MapDrawing.h"

#include "display/ColourPalette.h"
#include "display/SafeNumbers.h"
#include "display/TextRoom.h"
#include "identification/ClickSeconds.h"
#include "model/GpsPositionCursor.h"
#include "model/GpsThing.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/PlotThing.h"
#include "model/SectionPoint.h"
#include "model/SectionSeconds.h"
#include "model/SettingsBlocks.h"
#include "platform/gdi/DrawContext.h"
#include "session/DatabaseClick.h"
#include "session/OfflineEvent.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kVesselRadius = 4;
// A grid never draws more lines than this, whatever the frame holds.
constexpr int kMaxGridLines = 2000;

// Colour of a palette entry; codes out of range take entry 0.
plat::ColourRef PaletteColour(int code)
{
    return ColourPalette[code >= 0 && code < kPaletteSize ? code : 0];
}

// The grid values of one axis: multiples of `step` from the first one at or
// after `low` up to `high`. Nothing for a frame that is not finite.
template <class Visit>
void ForEachGridValue(double low, double high, int step, Visit visit)
{
    // An infinite limit would leave the loop below without a usable start or end.
    if (!std::isfinite(low) || !std::isfinite(high) || high < low)
        return;
    // trunc rounds towards zero, so the start may lie one step before a positive `low`, and the
    // test in the loop drops it. With step 5, low = 127 starts at 125 and first visits 130, while
    // low = -127 starts at -125 and visits that at once.
    double value = std::trunc(low / step) * step;
    for (int n = 0; value <= high && n < kMaxGridLines; value += step, ++n)
        if (value >= low)
            visit(value);
}

// "%d" of the minutes within the degree.
std::string MinuteLabel(double value)
{
    // fmod keeps the sign of its argument, so the sign is dropped afterwards: -125 minutes gives
    // -5 and is labelled "5", the same as 125.
    return std::to_string(std::abs(SaturateInt(std::fmod(value, 60.0))));
}


// A click without an event has no Show flag of its own and follows the showUnassigned setting
// instead.
bool EventShown(const TOfflineEvent* event)
{
    return event ? event->Show != 0 : g_DisplayParams.showUnassigned != 0;
}

} // namespace

MapSpan CurrentSectionSpan()
{
    const SectionPoint* current = g_CurrentSection;
    const std::uint32_t rate = g_InputWaveFormat.samplesPerSec;
    // Times count from the first section's start, so without one there is nothing to measure from.
    if (!current || !FirstSection())
        return {};
    const double start = SecondsSinceFirstSection(current->start);
    // A sample rate of 0 gives a span of no length instead of a division by zero.
    return {start, start + (rate ? current->duration / rate : 0)};
}

void DrawMapGrid(plat::DrawContext& dc, const MapScene& s)
{
    const plat::TextMetrics tm = dc.textMetrics();
    const int w = s.area.width();
    const int h = s.area.height();
    const MapFrame& f = s.frame;
    const int lonStep = MapGridStep(w, f.right - f.left);
    const int latStep = MapGridStep(h, f.top - f.bottom);
    // The pen stays selected until the function ends, so the ticks below are drawn with it too,
    // even when the grid is switched off.
    plat::SelectedPen pen(dc, {kMapLightGrey, 1, plat::PenSolid});
    if (s.grid) {
        ForEachGridValue(f.left, f.right, lonStep, [&](double lon) {
            const int x = MapProject(f, f.top, lon).x;
            dc.moveTo(x, 0);
            dc.lineTo(x, h);
        });
        ForEachGridValue(f.bottom, f.top, latStep, [&](double lat) {
            const int y = MapProject(f, lat, f.left).y;
            dc.moveTo(0, y);
            dc.lineTo(w, y);
        });
    }
    // The minute labels of the grid, each drawn whole inside the pane and
    // never over one drawn before it. The bottom row belongs to the
    // longitudes: a latitude line along the bottom edge would put its label
    // among theirs, and a label cut by an edge would read as another number
    // beside the window's corner texts.
    const int tick = 2 * tm.aveCharWidth;
    TextRoom labels({0, 0, w, h});
    ForEachGridValue(f.left, f.right, lonStep, [&](double lon) {
        const int x = MapProject(f, f.top, lon).x;
        dc.moveTo(x, h);
        dc.lineTo(x, h - tick);
        labels.Text(dc, x + 1, h - tm.height, MinuteLabel(lon));
    });
    // The latitudes come second, so where two labels would meet in the corner it is the
    // longitude's that stays.
    ForEachGridValue(f.bottom, f.top, latStep, [&](double lat) {
        const int y = MapProject(f, lat, f.left).y;
        dc.moveTo(0, y);
        dc.lineTo(tick, y);
        // In a pane 400 high with text 16 high, the longitude labels fill the pixels from 384
        // down. A latitude line at y = 390 still gets its tick but no label, which would reach
        // into that row.
        if (y <= h - tm.height)
            labels.Text(dc, 0, y - tm.height, MinuteLabel(lat));
    });
}

void DrawMapTrack(plat::DrawContext& dc, const MapScene& s, const MapSpan& current)
{
    const GPSTHING* fix = s.firstFix;
    if (fix) {
        const plat::PenStyle light{kMapLightGrey, 2, plat::PenSolid};
        const plat::PenStyle dark{kMapDarkGrey, 2, plat::PenSolid};
        plat::SelectedPen pen(dc, light);
        // The two flags let the pen change only twice, light to dark and back, which relies on the
        // fixes being in order of time. For a span of 100 to 200 and fixes at 95, 105, 195 and
        // 205, the lines ending at 105 and 195 are dark and the one ending at 205 is light again.
        bool inCurrent = false;
        bool pastCurrent = false;
        const SectionPoint* previousSection = fix->section;
        dc.moveTo(MapProject(s.frame, GPSTHING::LatitudeMinutes(fix->fix), GPSTHING::LongitudeMinutes(fix->fix)));
        // The test for the last fix comes before the step, so the last fix itself is still drawn
        // and a single selected fix gives no line. A null lastFix lets the walk run to the end of
        // the list.
        while (fix != s.lastFix && (fix = GPSTHING::Next(fix))) {
            // Skipped before previousSection is touched, so the line runs straight from the last
            // valid fix to the next valid one of the same section.
            if (!fix->fix.valid)
                continue;
            if (!inCurrent && fix->seconds > current.start) {
                inCurrent = true;
                dc.selectPen(dark);
            } else if (inCurrent && !pastCurrent && fix->seconds > current.end) {
                // The pen is changed before the line to this fix is drawn, so the piece that
                // crosses the span's end already has the new colour.
                pastCurrent = true;
                dc.selectPen(light);
            }
            const plat::Point p =
                MapProject(s.frame, GPSTHING::LatitudeMinutes(fix->fix), GPSTHING::LongitudeMinutes(fix->fix));
            if (fix->section == previousSection)
                dc.lineTo(p);
            else
                dc.moveTo(p);
            previousSection = fix->section;
        }
    }
    if (s.vessel.valid) {
        const plat::Point v =
            MapProject(s.frame, GPSTHING::LatitudeMinutes(s.vessel), GPSTHING::LongitudeMinutes(s.vessel));
        plat::SelectedPen pen(dc, {plat::colours::Black, 1, plat::PenSolid});
        plat::SelectedBrush brush(dc, {plat::colours::Black, plat::BrushSolid});
        dc.ellipse(v.x - kVesselRadius, v.y - kVesselRadius, v.x + kVesselRadius, v.y + kVesselRadius);
    }
}

plat::Point BearingLineEnd(plat::Point p, double heading, double bearing, int side, double length)
{
    // With heading 90, bearing 30 and length 100, side -1 gives 60 degrees, a point about 87
    // pixels right of p and 50 above it. Side +1 gives 120 degrees, equally far right but 50
    // below. The cosine is subtracted because pixel rows count downwards.
    const double a = (side * bearing + heading) * std::numbers::pi / 180.0;
    return {SaturateInt(p.x + std::sin(a) * length), SaturateInt(p.y - std::cos(a) * length)};
}

void DrawBearingLines(plat::DrawContext& dc, const MapScene& s, const GPSINFO& at, double bearing,
                      plat::ColourRef colour)
{
    const plat::Point p = MapProject(s.frame, GPSTHING::LatitudeMinutes(at), GPSTHING::LongitudeMinutes(at));
    // A minute of latitude is one nautical mile, so yScale is also pixels per mile: a range of 2
    // at 30 pixels a minute makes lines of 60 pixels. The same length serves in any direction
    // because the extent gives a mile equal length both ways.
    const double length = s.frame.yScale * s.range;
    plat::SelectedPen pen(dc, {colour, 1, plat::PenSolid});
    for (int side : {-1, 1}) {
        dc.moveTo(p);
        dc.lineTo(BearingLineEnd(p, at.course, bearing, side, length));
    }
}

void DrawPlotThings(plat::DrawContext& dc, const MapScene& s)
{
    GpsPositionCursor position;
    for (const PlotThing* p = PlotThing::First(); p; p = PlotThing::Next(p)) {
        const double t = p->GetTime();
        // An empty selection lets every click through; it has to be tested first, since calling an
        // empty std::function throws.
        if (s.selects && !s.selects(p->section, t))
            continue;
        GPSINFO at;
        // A time without a position ends the whole walk, not just this click, so the clicks after
        // it are not drawn either. The other two sources do the same.
        if (!position.At(t, at))
            return;
        const ClickHeader header = p->header;
        const int colour = header.EventColour;
        DrawBearingLines(dc, s, at, header.Bearing(), PaletteColour(colour));
    }
}

void DrawSectionTrackedClicks(plat::DrawContext& dc, const MapScene& s)
{
    GpsPositionCursor position;
    for (OldClick* click = OldClick::Oldest(); click; click = click->Newer()) {
        const ClickHeader& header = click->Header();
        const std::uint16_t tracked = header.Tracked;
        // Untracked clicks are passed over before a position is looked up. What is shown here
        // depends on the event, not on the scene's selection.
        if (tracked == 0 || !EventShown(click->GetEvent(0)))
            continue;
        GPSINFO at;
        if (!position.At(ClickSampleToSeconds(header.StartSample), at))
            return;
        DrawBearingLines(dc, s, at, header.Bearing(), PaletteColour(click->EventType()));
    }
}

void DrawDatabaseClicks(plat::DrawContext& dc, const MapScene& s)
{
    // The database's clicks appear only when the user has asked for them in the map options.
    if (!g_TrackingParams.extraClicks)
        return;
    GpsPositionCursor position;
    for (const DatabaseClick* row = FirstDatabaseClick(); row; row = row->GetNext()) {
        if (!row->Tracked || !EventShown(row->Event))
            continue;
        GPSINFO at;
        if (!position.At(SecondsSinceFirstSection(row->Time), at))
            return;
        // A row whose event is not in memory is drawn in the colour of clicks in no event.
        const int colour = row->Event ? row->Event->Info().Colour : 0;
        DrawBearingLines(dc, s, at, row->Angle, PaletteColour(colour));
    }
}

void DrawMap(plat::DrawContext& dc, const MapScene& s, bool analysing)
{
    // Transparent text leaves the grid and track visible between the letters instead of blanking a
    // box around them.
    dc.setBackgroundMode(plat::BackgroundMode::Transparent);
    if (!s.firstFix) {
        const std::string text = "No GPS Data";
        const plat::Size size = dc.textExtent(text);
        TextRoom({0, 0, s.area.width(), s.area.height()})
            .Text(dc, (s.area.width() - size.width) / 2, (s.area.height() - size.height) / 2, text);
        return;
    }
    // Later layers cover earlier ones, so the track lies over the grid and the bearing lines lie
    // over both.
    DrawMapGrid(dc, s);
    DrawMapTrack(dc, s, CurrentSectionSpan());
    if (analysing) {
        DrawPlotThings(dc, s);
    } else {
        DrawSectionTrackedClicks(dc, s);
        DrawDatabaseClicks(dc, s);
    }
}
