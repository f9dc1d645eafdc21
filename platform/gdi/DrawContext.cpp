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
    Point previous = std::exchange(position_, Point{x, y});
    doMoveTo(position_);
    return previous;
}

void DrawContext::lineTo(int x, int y)
{
    Point from = std::exchange(position_, Point{x, y});
    doLineTo(from, position_);
}

void DrawContext::polyline(std::span<const Point> points)
{
    if (points.size() >= 2) doPolyline(points);
}

void DrawContext::polygon(std::span<const Point> points)
{
    if (points.size() >= 2) doPolygon(points);
}

void DrawContext::rectangle(const Rect& r) { doRectangle(r); }
void DrawContext::ellipse(const Rect& r) { doEllipse(r); }
void DrawContext::fillRect(const Rect& r, const BrushStyle& brush) { doFillRect(r, brush); }
void DrawContext::setPixel(int x, int y, ColourRef colour) { doSetPixel(x, y, colour); }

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

void DrawContext::textOut(int x, int y, const std::string& text) { doTextOut(x, y, text); }

void DrawContext::setClipRect(const Rect& r)
{
    hasClip_ = true;
    clip_ = r.normalised();
    doClip();
}

void DrawContext::clearClip()
{
    hasClip_ = false;
    clip_ = {};
    doClip();
}

} // namespace plat
