/*
 * Keeps the drawing state and moves coordinates by the origin before passing them to the do...
 * functions that implementations supply. State is stored before the implementation is told, so it
 * can read the new values back from the context. The current position is held in device pixels,
 * but the clip stays in the caller's coordinates until deviceClip converts it. DrawArea changes
 * origin, bounds and clip directly and writes back what it saved, so nested areas must end in
 * reverse order.
 */
#include "platform/gdi/DrawContext.h"

#include <utility>

namespace plat {

template <typename T>
T DrawContext::replaceState(T& field, const T& value, StateChange what)
{
    T previous = std::exchange(field, value);
    applyState(what);
    return previous;
}

PenStyle DrawContext::selectPen(const PenStyle& pen) { return replaceState(pen_, pen, StateChange::Pen); }
BrushStyle DrawContext::selectBrush(const BrushStyle& brush) { return replaceState(brush_, brush, StateChange::Brush); }
FontStyle DrawContext::selectFont(const FontStyle& font) { return replaceState(font_, font, StateChange::Font); }
TextAlign DrawContext::setTextAlign(TextAlign align) { return replaceState(align_, align, StateChange::Align); }

ColourRef DrawContext::setTextColour(ColourRef colour)
{
    return replaceState(textColour_, colour, StateChange::TextColour);
}

ColourRef DrawContext::setBackgroundColour(ColourRef colour)
{
    return replaceState(backColour_, colour, StateChange::BackColour);
}

BackgroundMode DrawContext::setBackgroundMode(BackgroundMode mode)
{
    return replaceState(backMode_, mode, StateChange::BackMode);
}

FillRule DrawContext::setFillRule(FillRule rule) { return replaceState(fillRule_, rule, StateChange::FillRule); }

Point DrawContext::moveTo(int x, int y)
{
    // Read before the overwrite and given in the caller's coordinates, so under the same origin it
    // can be passed back to moveTo. With the origin at (10, 20), moveTo(5, 5) stores (15, 25).
    const Point previous = currentPosition();
    position_ = toDevice(x, y);
    doMoveTo(position_);
    return previous;
}

void DrawContext::lineTo(int x, int y)
{
    // The old position becomes the start of the line and the new one is kept, so successive calls
    // join up.
    const Point from = std::exchange(position_, toDevice(x, y));
    doLineTo(from, position_);
}

namespace {

// The points moved by origin; the points themselves when it is (0, 0).
std::span<const Point> moved(std::span<const Point> points, Point origin, std::vector<Point>& store)
{
    if (origin == Point{})
        return points;
    store.reserve(points.size());
    for (const Point& p : points)
        store.push_back({p.x + origin.x, p.y + origin.y});
    // The returned span points into store, which belongs to the caller so that the points outlive
    // this function.
    return store;
}

} // namespace

void DrawContext::polyline(std::span<const Point> points)
{
    std::vector<Point> store;
    if (points.size() >= 2) doPolyline(moved(points, origin_, store));
}

void DrawContext::polygon(std::span<const Point> points)
{
    std::vector<Point> store;
    // Fewer than two points are dropped without a call to the implementation.
    if (points.size() >= 2) doPolygon(moved(points, origin_, store));
}

void DrawContext::rectangle(const Rect& r) { doRectangle(toDevice(r)); }
void DrawContext::ellipse(const Rect& r) { doEllipse(toDevice(r)); }
void DrawContext::fillRect(const Rect& r, const BrushStyle& brush) { doFillRect(toDevice(r), brush); }

void DrawContext::setPixel(int x, int y, ColourRef colour)
{
    const Point p = toDevice(x, y);
    doSetPixel(p.x, p.y, colour);
}

void DrawContext::beginPath()
{
    inPath_ = true;
    doBeginPath();
}

void DrawContext::endPath()
{
    inPath_ = false;
    doEndPath();
}

void DrawContext::strokePath() { doStrokePath(); }
void DrawContext::fillPath() { doFillPath(); }
void DrawContext::strokeAndFillPath() { doStrokeAndFillPath(); }

void DrawContext::textOut(int x, int y, const std::string& text)
{
    const Point p = toDevice(x, y);
    doTextOut(p.x, p.y, text);
}

void DrawContext::setClipRect(const Rect& r)
{
    hasClip_ = true;
    // Corners may come in any order: (30, 5, 10, 20) is kept as (10, 5, 30, 20).
    clip_ = r.normalised();
    doClip();
}

void DrawContext::clearClip()
{
    hasClip_ = false;
    clip_ = {};
    doClip();
}

std::optional<Rect> DrawContext::deviceClip() const
{
    // Outside a DrawArea bounds_ holds nothing, which means no limit.
    if (!hasClip_)
        return bounds_;
    const Rect clip = toDevice(clip_);
    // If the two do not overlap, the result is an empty rectangle, which is still a clip and
    // differs from no value.
    return bounds_ ? bounds_->intersected(clip) : clip;
}

DrawArea::DrawArea(DrawContext& dc, const Rect& area)
    : dc_(dc), origin_(dc.origin_), position_(dc.position_), bounds_(dc.bounds_), hasClip_(dc.hasClip_), clip_(dc.clip_), pen_(dc.pen()),
      brush_(dc.brush()), font_(dc.font()), align_(dc.textAlign()), textColour_(dc.textColour()),
      backColour_(dc.backgroundColour()), backMode_(dc.backgroundMode()), fillRule_(dc.fillRule())
{
    // The area and the clip in force must both be converted before origin_ changes, as they are
    // given from the old origin. With origin (10, 10), area (5, 5, 25, 25) becomes (15, 15, 35,
    // 35).
    const Rect device = dc.toDevice(area);
    const std::optional<Rect> inForce = dc.deviceClip();
    dc.bounds_ = inForce ? device.intersected(*inForce) : device;
    // Taken from the whole area, not the clipped bounds, so a clip that cuts off the left or top
    // does not shift the drawing.
    dc.origin_ = {device.left, device.top};
    dc.position_ = dc.origin_;
    // The outer clip is already part of bounds_, so it can be dropped here, and clearClip inside
    // the area still cannot reach past it.
    dc.hasClip_ = false;
    dc.clip_ = {};
    dc.doClip();
}

DrawArea::~DrawArea()
{
    dc_.origin_ = origin_;
    dc_.position_ = position_;
    dc_.bounds_ = bounds_;
    dc_.hasClip_ = hasClip_;
    dc_.clip_ = clip_;
    // Comes after origin, bounds and clip are all back, because deviceClip works from the three
    // together.
    dc_.doClip();
    // These go through the setters, unlike the fields above, so that applyState tells the
    // implementation of each value put back.
    dc_.selectPen(pen_);
    dc_.selectBrush(brush_);
    dc_.selectFont(font_);
    dc_.setTextAlign(align_);
    dc_.setTextColour(textColour_);
    dc_.setBackgroundColour(backColour_);
    dc_.setBackgroundMode(backMode_);
    dc_.setFillRule(fillRule_);
}

} // namespace plat
