// The selection test of the plot pane: which clicks lie in the marked area
// or in the selection polygon. Playback, coda making, labelling and the
// text output of click data work on the clicks it accepts.
#include "display/BTPlot.h"

#include "display/SafeNumbers.h"
#include "display/Zoom.h"
#include "model/OldClick.h"
#include "model/SettingsBlocks.h"
#include "platform/gdi/PolygonRegion.h"

#include <vector>

bool BTPlot::HasSelection() const
{
    return !polygon.times.empty() || (currentZoom && currentZoom->markActive);
}

bool BTPlot::InPolygon(double x, double y) const
{
    if (polygon.state != 2)
        return false;
    // The vertices are kept in samples and values, so the polygon stays on
    // its clicks when the view scrolls or zooms: they become pixels here.
    std::vector<plat::Point> points;
    points.reserve(polygon.times.size());
    for (std::size_t i = 0; i < polygon.times.size() && i < polygon.values.size(); ++i)
        points.push_back(PointFromValues(polygon.times[i], polygon.values[i], polygon.axisMode));
    return plat::PolygonRegion(points, plat::FillRule::Winding).contains(SaturateInt(x), SaturateInt(y));
}

bool BTPlot::InSelection(OldClick& click) const
{
    // A click is tested against the polygon at its place in the axis mode the
    // polygon was drawn in, whatever the display shows now.
    if (!polygon.times.empty())
        return InPolygon(ClickX(click), ClickY(click, polygon.axisMode));
    if (!currentZoom || !currentZoom->markActive)
        return true;
    const plat::Rect& mark = currentZoom->markRect;
    const double x = ClickX(click);
    if (x < mark.left || x > mark.right)
        return false;
    if (g_DisplayParams.verticalAxis != AxisBearing)
        return true;
    const double y = ClickY(click);
    return y >= mark.top && y <= mark.bottom;
}
