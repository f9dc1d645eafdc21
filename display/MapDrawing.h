// What the map pane draws, on any drawing context: the grid with its minute
// labels, the ship's track (the current section's part darker, no line
// across a gap between sections), the vessel mark, and the two bearing
// lines of each tracked click, one on each side of the ship's heading
// since a pair of hydrophones cannot tell left from right.
//
// Times are seconds since the first section's start.
//
// Threads: GUI thread only (the fix, click and event lists are the GUI
// thread's).
#pragma once
#include "display/MapExtent.h"
#include "model/GpsInfo.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/Geometry.h"

#include <functional>

namespace plat {
class DrawContext;
}
class SectionPoint;
struct GPSTHING;

inline constexpr plat::ColourRef kMapLightGrey = plat::rgb(192, 192, 192);
inline constexpr plat::ColourRef kMapDarkGrey = plat::rgb(128, 128, 128);

// Whether a fix or click of a section, at a time, is shown in the plot mode.
using MapSelection = std::function<bool(const SectionPoint* section, double seconds)>;

// Everything one paint of the pane needs besides the lists.
struct MapScene {
    MapFrame frame;
    plat::Rect area;                    // the pane's client area
    bool grid = true;
    const GPSTHING* firstFix = nullptr; // the selected fixes; none: "No GPS Data"
    const GPSTHING* lastFix = nullptr;
    GPSINFO vessel{};                   // drawn when valid
    double range = 2.0;                 // bearing lines' length, nautical miles
    MapSelection selects;
};

// The current section's span [start, end] in seconds since the first
// section's start; both 0 without sections.
struct MapSpan {
    double start = 0.0, end = 0.0;
};
MapSpan CurrentSectionSpan();

void DrawMapGrid(plat::DrawContext& dc, const MapScene& scene);
void DrawMapTrack(plat::DrawContext& dc, const MapScene& scene, const MapSpan& current);

// The end of a bearing line from p for heading h and bearing b (degrees),
// on side -1 or +1, `length` pixels long (0 is north, clockwise).
plat::Point BearingLineEnd(plat::Point p, double heading, double bearing, int side, double length);
// The two bearing lines of a click heard at a position with that heading.
void DrawBearingLines(plat::DrawContext& dc, const MapScene& scene, const GPSINFO& at, double bearing,
                      plat::ColourRef colour);

// The three sources of bearing lines: the tracked-click list while a run
// goes on, else the tracked clicks in memory and the database's.
void DrawPlotThings(plat::DrawContext& dc, const MapScene& scene);
void DrawSectionTrackedClicks(plat::DrawContext& dc, const MapScene& scene);
void DrawDatabaseClicks(plat::DrawContext& dc, const MapScene& scene);

// The whole map: grid, ticks, track, vessel and bearing lines, or "No GPS
// Data" when no fix is selected. `analysing`: a run goes on.
void DrawMap(plat::DrawContext& dc, const MapScene& scene, bool analysing);
