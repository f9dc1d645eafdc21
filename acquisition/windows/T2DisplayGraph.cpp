/*
 * Draws one histogram snapshot with its threshold line and turns a drag of that line into a new
 * threshold. Paint records the pane size, the line's x and the handle's rectangle; the mouse
 * methods work from those, so a press finds no handle until something has been painted. While the
 * drag lasts only the owner's value text and a strip of the graph change, and the release has the
 * owner apply that text.
 */
#include "acquisition/windows/T2DisplayGraph.h"

#include "acquisition/windows/T2Display.h"
#include "acquisition/windows/TriggerWindowColours.h"
#include "acquisition/windows/TriggerWindowScales.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int NoDrag = 9999;
const plat::PenStyle CurvePen{plat::rgb(255, 0, 0), 1, plat::PenSolid};
} // namespace

T2Graph::T2Graph(T2Display& owner) : owner_(owner) {}

void T2Graph::Paint(plat::DrawContext& dc, int width, int height)
{
    width_ = width;
    height_ = height;
    const GraphColours colours = CurrentGraphColours();
    dc.fillRect({0, 0, width, height}, plat::BrushStyle{colours.background});
    const int shown = owner_.ShownHistogram();
    if (shown < T2Display::ShownEnergy || shown > T2Display::ShownNarrowBand)
        return;
    const SecondLevelScale scale = owner_.Scale();
    // This follows the stored threshold, so during a drag the solid line stays put while the
    // dotted one moves.
    lineX_ = SecondLevelLineX(owner_.Threshold(), scale, width);
    dc.selectPen(colours.solid);
    dc.selectBrush(colours.brush);
    dc.moveTo(lineX_, 0);
    dc.lineTo(lineX_, height);
    handle_ = {lineX_ - 5, height - 10, lineX_ + 5, height};
    dc.rectangle(handle_);
    if (dragging_) {
        plat::SelectedPen dotted(dc, colours.dotted);
        dc.moveTo(dragX_, 0);
        dc.lineTo(dragX_, height);
    }
    if (owner_.ShownPeak() >= 1.0f && !owner_.BinsCopy().empty()) {
        plat::SelectedPen red(dc, CurvePen);
        dc.polyline(SecondLevelCurve(owner_.BinsCopy(), owner_.ShownPeak(), width, height));
    }
}

bool T2Graph::ButtonDown(plat::Point p)
{
    if (dragging_ || !handle_.contains(p))
        return false;
    dragging_ = true;
    pressValue_ = owner_.Threshold();
    MoveThresholdLine(p.x);
    return true;
}

void T2Graph::MouseMove(plat::Point p)
{
    if (dragging_ && p.x >= 0 && p.x <= width_)
        MoveThresholdLine(p.x);
}

void T2Graph::ButtonUp(plat::Point p)
{
    if (!dragging_)
        return;
    dragging_ = false;
    MoveThresholdLine(p.x);
    // Without this reset the next drag's first strip would start at this drag's end instead of at
    // the painted line.
    lastX_ = NoDrag;
    owner_.ApplyThreshold();
    Redraw();
}

void T2Graph::MoveThresholdLine(int x)
{
    if (lastX_ == NoDrag)
        lastX_ = lineX_;
    const int previous = lastX_;
    dragX_ = x;
    // The pixel of the painted line stands for the exact threshold, so a click without movement
    // keeps it. On a log scale of 0.01 to 100000 over 700 pixels, 1.2 is painted at 207, which
    // would convert back to about 1.17.
    const double value = x == lineX_ ? double{pressValue_} : SecondLevelValueAtX(x, owner_.Scale(), width_);
    if (owner_.ShownHistogram() == T2Display::ShownBearing)
        owner_.WriteThresholdValue(FormatNumber("%d ", static_cast<int>(std::clamp(std::trunc(value), -1.0e9, 1.0e9))));
    else
        owner_.WriteThresholdValue(FormatNumber("%3.3g ", value));
    lastX_ = x;
    owner_.RepaintGraphStrip(previous, x);
}

void T2Graph::Redraw() { owner_.RedrawGraph(); }
