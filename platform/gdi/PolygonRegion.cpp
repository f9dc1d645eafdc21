#include "platform/gdi/PolygonRegion.h"

#include <algorithm>
#include <limits>

namespace plat {

PolygonRegion::PolygonRegion(std::span<const Point> points, FillRule rule)
    : points_(points.begin(), points.end()), rule_(rule)
{
}

// The sample point is the centre of pixel (x, y): an edge crossing counts
// when the pixel centre lies to the right of it, which puts left and top
// edges inside and right and bottom edges outside, as a fill would.
bool PolygonRegion::contains(Point p) const
{
    if (isEmpty()) return false;
    const double px = p.x + 0.5;
    const double py = p.y + 0.5;
    int winding = 0;
    int crossings = 0;
    const std::size_t n = points_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point a = points_[i];
        const Point b = points_[(i + 1) % n];
        if (a.y == b.y) continue;
        const bool upward = a.y < b.y;
        const double y0 = std::min(a.y, b.y);
        const double y1 = std::max(a.y, b.y);
        if (py < y0 || py >= y1) continue;
        const double xAt = a.x + (py - a.y) * double(b.x - a.x) / double(b.y - a.y);
        if (xAt < px) {
            winding += upward ? 1 : -1;
            ++crossings;
        }
    }
    return rule_ == FillRule::Winding ? winding != 0 : (crossings % 2) != 0;
}

Rect PolygonRegion::bounds() const
{
    if (isEmpty()) return {};
    Rect r{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
           std::numeric_limits<int>::min()};
    for (const Point& p : points_) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

} // namespace plat
