// The selection polygon of "Advanced Area Selection": started by a double
// click, one vertex per click, closed by a click near its first vertex.
// Its vertices are kept as sample numbers and values of the axis it was
// drawn on, so that it stays on its clicks while the view scrolls or zooms.
// The mouse stays captured from the first vertex until the polygon closes.
#include "display/BTPlot.h"

#include "model/SettingsBlocks.h"
#include "platform/ui/PaintWindow.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int kCloseDistanceSquared = 36;   // within 6 pixels of the first vertex

// The box around the points, 2 pixels wider on each side.
plat::Rect BoxAround(std::initializer_list<plat::Point> points)
{
    plat::Rect box{points.begin()->x, points.begin()->y, points.begin()->x, points.begin()->y};
    for (const plat::Point& p : points)
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x), std::max(box.bottom, p.y)};
    return {box.left - 2, box.top - 2, box.right + 3, box.bottom + 3};
}

} // namespace

void BTPlot::StartPolygon(plat::Point point)
{
    EndPolygon();
    polygon.state = 1;
    if (pane_)
        pane_->captureMouse();
    polygon.axisMode = static_cast<int>(g_DisplayParams.verticalAxis);
    polygon.times.push_back(XToSample(point.x));
    polygon.values.push_back(static_cast<float>(YToValue(point.y)));
    polygon.mouse = point;
}

void BTPlot::AddPolygonPoint(plat::Point point)
{
    if (polygon.times.empty())
        return;
    const plat::Point first = PointFromValues(polygon.times.front(), polygon.values.front(), polygon.axisMode);
    const plat::Point last = PointFromValues(polygon.times.back(), polygon.values.back(), polygon.axisMode);
    const double dx = point.x - first.x, dy = point.y - first.y;
    const bool closing = static_cast<long long>(dx * dx + dy * dy) < kCloseDistanceSquared;
    if (closing) {
        polygon.state = 2;
        point = first;
        plat::Rect box = BoxAround({point});
        for (std::size_t i = 0; i < polygon.times.size(); ++i)
            box = box.united(BoxAround({PointFromValues(polygon.times[i], polygon.values[i], polygon.axisMode)}));
        InvalidateArea(box);
        // The closing vertex repeats the first exactly.
        polygon.times.push_back(polygon.times.front());
        polygon.values.push_back(polygon.values.front());
    } else {
        polygon.times.push_back(XToSample(point.x));
        polygon.values.push_back(static_cast<float>(YToValue(point.y)));
    }
    polygon.mouse = point;
    InvalidateArea(BoxAround({last, point}));
}

void BTPlot::MovePolygonLine(plat::Point point)
{
    const plat::Point last =
        polygon.times.empty() ? polygon.mouse
                              : PointFromValues(polygon.times.back(), polygon.values.back(), polygon.axisMode);
    InvalidateArea(BoxAround({last, polygon.mouse, point}));
    polygon.mouse = point;
}

void BTPlot::EndPolygon()
{
    polygon.state = 0;
    if (pane_)
        pane_->releaseMouse();
    if (!polygon.times.empty()) {
        polygon.times.clear();
        polygon.values.clear();
        InvalidateArea(client_);
    }
}
