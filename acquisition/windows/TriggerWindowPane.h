// A pane of a trigger window: a rectangle of the window's client area that
// draws in its own coordinates, (0, 0) at the pane's top left, clipped to
// the pane. The graphs of the trigger windows paint through one, so that the
// same painting code runs on a recording context in tests.
//
// PaneContext forwards every drawing call and every change of pen, brush,
// font and text settings to the window's context, shifted by the pane's
// origin.
//
// Threads: GUI thread only, for the length of one paint or drawing.
#pragma once
#include "platform/gdi/DrawContext.h"

class PaneContext : public plat::DrawContext {
public:
    // Draws into target inside pane (target's coordinates).
    PaneContext(plat::DrawContext& target, const plat::Rect& pane);
    ~PaneContext() override;

    plat::Size textExtent(const std::string& text) override;
    plat::TextMetrics textMetrics() override;

protected:
    void applyState(StateChange what) override;
    void doMoveTo(plat::Point p) override;
    void doLineTo(plat::Point from, plat::Point to) override;
    void doPolyline(std::span<const plat::Point> points) override;
    void doPolygon(std::span<const plat::Point> points) override;
    void doRectangle(const plat::Rect& r) override;
    void doEllipse(const plat::Rect& r) override;
    void doFillRect(const plat::Rect& r, const plat::BrushStyle& brush) override;
    void doSetPixel(int x, int y, plat::ColourRef colour) override;
    void doBeginPath() override;
    void doEndPath() override;
    void doStrokePath() override;
    void doFillPath() override;
    void doStrokeAndFillPath() override;
    void doTextOut(int x, int y, const std::string& text) override;
    void doClip() override;

private:
    plat::Point shift(plat::Point p) const { return {p.x + pane_.left, p.y + pane_.top}; }
    plat::Rect shift(const plat::Rect& r) const
    {
        return {r.left + pane_.left, r.top + pane_.top, r.right + pane_.left, r.bottom + pane_.top};
    }
    std::vector<plat::Point> shift(std::span<const plat::Point> points) const;

    plat::DrawContext& target_;
    plat::Rect pane_;
    // What the target had before the pane drew, put back at the end.
    plat::PenStyle pen_;
    plat::BrushStyle brush_;
    plat::FontStyle font_;
    plat::TextAlign align_;
    plat::ColourRef textColour_;
    plat::ColourRef backColour_;
    plat::BackgroundMode backMode_;
    bool hadClip_;
    plat::Rect clip_;
};
