// A region bounded by a polygon, for hit tests of shapes the program drew:
// a point is inside by the winding rule (non-zero winding number) or by the
// alternate (even-odd) rule. Left and top edges belong to the region, right
// and bottom edges do not, as when the polygon is filled. Any thread.
#pragma once
#include "platform/gdi/Geometry.h"
#include "platform/gdi/TextLayout.h"

#include <span>
#include <vector>

namespace plat {

class PolygonRegion {
public:
    PolygonRegion() = default;
    PolygonRegion(std::span<const Point> points, FillRule rule = FillRule::Winding);

    bool contains(Point p) const;
    bool contains(int x, int y) const { return contains(Point{x, y}); }
    bool isEmpty() const { return points_.size() < 3; }
    Rect bounds() const;

private:
    std::vector<Point> points_;
    FillRule rule_ = FillRule::Winding;
};

} // namespace plat
