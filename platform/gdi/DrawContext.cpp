#include "platform/gdi/DrawContext.h"

#include <utility>

namespace plat {

PenStyle DrawContext::selectPen(const PenStyle& pen)
{
    PenStyle previous = std::exchange(pen_, pen);
    applyPen();
    return previous;
}

BrushStyle DrawContext::selectBrush(const BrushStyle& brush)
{
    BrushStyle previous = std::exchange(brush_, brush);
    applyBrush();
    return previous;
}

FontStyle DrawContext::selectFont(const FontStyle& font)
{
    FontStyle previous = std::exchange(font_, font);
    applyFont();
    return previous;
}

TextAlign DrawContext::setTextAlign(TextAlign align)
{
    TextAlign previous = std::exchange(align_, align);
    applyState("align");
    return previous;
}

ColourRef DrawContext::setTextColour(ColourRef colour)
{
    ColourRef previous = std::exchange(textColour_, colour);
    applyState("textColour");
    return previous;
}

ColourRef DrawContext::setBackgroundColour(ColourRef colour)
{
    ColourRef previous = std::exchange(backColour_, colour);
    applyState("backColour");
    return previous;
}

BackgroundMode DrawContext::setBackgroundMode(BackgroundMode mode)
{
    BackgroundMode previous = std::exchange(backMode_, mode);
    applyState("backMode");
    return previous;
}

FillRule DrawContext::setFillRule(FillRule rule)
{
    FillRule previous = std::exchange(fillRule_, rule);
    applyState("fillRule");
    return previous;
}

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
