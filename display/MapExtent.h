// The geometry of the map: the extent the selected GPS fixes need (widened
// by the bearing-line range and fitted to the pane so that a mile is as long
// east-west as north-south), the visible frame once zoomed and scrolled, and
// the flat projection between minutes of arc (north and east positive) and
// pane pixels.
//
// Degenerate input never divides by zero: a span that is not above 0 counts
// as one minute, the cosine of the mean latitude is held above a small
// floor (fixes at the poles), and pixels saturate.
//
// Threads: pure functions, any thread.
#pragma once
#include "platform/gdi/Geometry.h"

#include <optional>
#include <string>

// Distances between the map window's client edge and its pane.
struct MapMargins {
    int left = 0, top = 0, bottom = 0, right = 0;
};

// The extent before zoom: limits in minutes of arc and pixels per minute.
struct MapExtent {
    double latitudeMin = 0.0, latitudeMax = 0.0;
    double longitudeMin = 0.0, longitudeMax = 0.0;
    double yScale = 1.0;   // pixels per minute of latitude
    double xScale = 1.0;   // pixels per minute of longitude
    double LatitudeSpan() const { return latitudeMax - latitudeMin; }
    double LongitudeSpan() const { return longitudeMax - longitudeMin; }
};

// What the extent is computed from.
struct MapExtentInput {
    // The limits of the selected fixes, minutes of arc.
    double latitudeMin = 0.0, latitudeMax = 0.0;
    double longitudeMin = 0.0, longitudeMax = 0.0;
    double range = 0.0;        // nautical miles around them
    int width = 0, height = 0; // the pane's pixels
    double fixedScale = 0.0;   // pixels per mile; not above 0: automatic
    double panLatitude = 0.0, panLongitude = 0.0;
};

MapExtent ComputeMapExtent(const MapExtentInput& in);

// cos of a latitude given in minutes of arc, held above a floor so that
// fixes at a pole still give a finite east-west scale.
double MapLatitudeCos(double latitudeMinutes);

// The visible frame, refreshed by the pane from the window at each paint.
struct MapFrame {
    double top = 0.0, bottom = 0.0, left = 0.0, right = 0.0;   // minutes of arc
    double yScale = 1.0, xScale = 1.0;                         // pixels per minute, zoomed
};

// The extent seen at a zoom (>= 1) with the scroll positions of the pane's
// bars (0 .. (zoom - 1) x 10).
MapFrame ZoomedFrame(const MapExtent& extent, double zoom, int horizontalScroll, int verticalScroll);
// The scroll bars' maximum at a zoom.
int MapScrollMaximum(double zoom);

plat::Point MapProject(const MapFrame& frame, double latitude, double longitude);
struct MapPosition {
    double latitude = 0.0, longitude = 0.0;
};
MapPosition MapUnproject(const MapFrame& frame, plat::Point p);

// The first of 1, 2, 5, 10, 20, 30 and 60 minutes whose length in pixels
// (value x pixels / span) is at least 70; 60 when none is.
int MapGridStep(int pixels, double spanMinutes);

// The scale bar under the map: one grid step (of the pane's height over the
// span in minutes of latitude) long at yScale pixels a minute, and its
// caption ("1 n.mile", "%d n.miles"); none when the bar would be longer
// than the pane is wide or shorter than a pixel, so that the caption never
// stands without its bar.
struct MapScaleBar {
    int length = 0;
    std::string caption;
};
std::optional<MapScaleBar> ScaleBarFor(int paneWidth, int paneHeight, double spanMinutes, double yScale);

// The scale edit's text for a value in pixels per mile: "%3.2f" below 5,
// "%3.1f" below 10, whole pixels from 10.
std::string MapScaleText(double value);
// The hours and range edits' texts: "%3.1f" below 2, whole from 2.
std::string MapHoursText(double value);
