/*
 * Lets painting code work in a pane's own coordinates by passing its calls to the window's
 * context, moved by the pane's origin and clipped to the pane. The base class holds the pane's own
 * settings; applyState copies a changed one to the target and the do methods forward the drawing.
 * The constructor borrows the target and the destructor puts the recorded settings back, so the
 * target must outlive the pane.
 */
#include "acquisition/windows/TriggerWindowPane.h"

PaneContext::PaneContext(plat::DrawContext& target, const plat::Rect& pane)
    : target_(target), pane_(pane), pen_(target.pen()), brush_(target.brush()), font_(target.font()),
      align_(target.textAlign()), textColour_(target.textColour()), backColour_(target.backgroundColour()),
      backMode_(target.backgroundMode()), hadClip_(target.hasClip()), clip_(target.clipRect())
{
    // Start from the target's objects, as a fresh context over the same device would.
    selectPen(pen_);
    selectBrush(brush_);
    selectFont(font_);
    setTextAlign(align_);
    setTextColour(textColour_);
    setBackgroundColour(backColour_);
    setBackgroundMode(backMode_);
    // Called directly so that the pane's bounds hold even if the painting code never sets a clip.
    doClip();
}

PaneContext::~PaneContext()
{
    target_.selectPen(pen_);
    target_.selectBrush(brush_);
    target_.selectFont(font_);
    target_.setTextAlign(align_);
    target_.setTextColour(textColour_);
    target_.setBackgroundColour(backColour_);
    target_.setBackgroundMode(backMode_);
    // clip_ counts only if the target had a clip; otherwise the pane's own clip has to be removed,
    // or later drawing in the window would stay confined to it.
    if (hadClip_)
        target_.setClipRect(clip_);
    else
        target_.clearClip();
}

// Text sizes do not depend on the origin, so measuring needs no shift.
plat::Size PaneContext::textExtent(const std::string& text) { return target_.textExtent(text); }

plat::TextMetrics PaneContext::textMetrics() { return target_.textMetrics(); }

void PaneContext::applyState(StateChange what)
{
    // Each case reads the value back from the base class, which must have stored it before this
    // call.
    switch (what) {
    case StateChange::Pen: target_.selectPen(pen()); break;
    case StateChange::Brush: target_.selectBrush(brush()); break;
    case StateChange::Font: target_.selectFont(font()); break;
    case StateChange::Align: target_.setTextAlign(textAlign()); break;
    case StateChange::TextColour: target_.setTextColour(textColour()); break;
    case StateChange::BackColour: target_.setBackgroundColour(backgroundColour()); break;
    case StateChange::BackMode: target_.setBackgroundMode(backgroundMode()); break;
    case StateChange::FillRule: target_.setFillRule(fillRule()); break;
    }
}

std::vector<plat::Point> PaneContext::shift(std::span<const plat::Point> points) const
{
    std::vector<plat::Point> out;
    out.reserve(points.size());
    for (const plat::Point& p : points)
        out.push_back(shift(p));
    return out;
}

void PaneContext::doMoveTo(plat::Point p) { target_.moveTo(shift(p)); }

void PaneContext::doLineTo(plat::Point from, plat::Point to)
{
    // The start is set again for each line, so the result does not depend on where the target's
    // own position was left.
    target_.moveTo(shift(from));
    target_.lineTo(shift(to));
}

void PaneContext::doPolyline(std::span<const plat::Point> points) { target_.polyline(shift(points)); }

void PaneContext::doPolygon(std::span<const plat::Point> points) { target_.polygon(shift(points)); }

void PaneContext::doRectangle(const plat::Rect& r) { target_.rectangle(shift(r)); }

void PaneContext::doEllipse(const plat::Rect& r) { target_.ellipse(shift(r)); }

void PaneContext::doFillRect(const plat::Rect& r, const plat::BrushStyle& brush) { target_.fillRect(shift(r), brush); }

void PaneContext::doSetPixel(int x, int y, plat::ColourRef colour)
{
    const plat::Point p = shift(plat::Point{x, y});
    target_.setPixel(p.x, p.y, colour);
}

void PaneContext::doBeginPath() { target_.beginPath(); }

void PaneContext::doEndPath() { target_.endPath(); }

void PaneContext::doStrokePath() { target_.strokePath(); }

void PaneContext::doFillPath() { target_.fillPath(); }

void PaneContext::doStrokeAndFillPath() { target_.strokeAndFillPath(); }

void PaneContext::doTextOut(int x, int y, const std::string& text)
{
    const plat::Point p = shift(plat::Point{x, y});
    target_.textOut(p.x, p.y, text);
}

void PaneContext::doClip()
{
    // Never outside the pane, nor outside what the target was clipped to.
    plat::Rect area = pane_;
    // The painter's clip is in pane coordinates and needs the shift: 0, 0, 50, 50 in a pane at
    // (100, 50) becomes 100, 50, 150, 100.
    if (hasClip())
        area = area.intersected(shift(clipRect()));
    // clip_ was taken from the target and is already in its coordinates.
    if (hadClip_)
        area = area.intersected(clip_);
    target_.setClipRect(area);
}
