/*
 * Draws the first-level trigger histograms with their threshold lines and turns mouse drags on the
 * line handles into new threshold values. Paint stores the size, the line positions and the handle
 * boxes, and the mouse methods work from those, so a press can only hit what was last painted. A
 * drag runs from ButtonDown through DragTo for each accepted move to ButtonUp. Meanwhile only the
 * owner's field text changes; the settings follow when ButtonUp calls the owner's ApplyThresholds.
 */
#include "acquisition/windows/RealTimeAnalGraph.h"

#include "acquisition/windows/RealTimeAnal.h"
#include "acquisition/windows/TriggerWindowColours.h"
#include "acquisition/windows/TriggerWindowScales.h"
#include "model/Histo.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"

#include <algorithm>
#include <cmath>

namespace {

// The header gives lastX_ this same value at the start, so change both together.
constexpr int NoDrag = 9999;
constexpr int HandleHalfWidth = 5;
constexpr int HandleHeight = 10;
constexpr plat::ColourRef Red = plat::rgb(255, 0, 0);
const plat::PenStyle ChannelPens[2] = {{plat::rgb(0, 0, 255), 1, plat::PenSolid}, {Red, 1, plat::PenSolid}};

// A set bit means the threshold is not fixed and gets no handle: with flags 2, OFF and ON can be
// dragged but the veto cannot.
bool FixedOnOff() { return (g_ThresholdParams.flags & 1) == 0; }
bool FixedVeto() { return (g_ThresholdParams.flags & 2) == 0; }

// The veto level is an amplitude whatever scale the thresholds use.
FirstLevelScale VetoScale(FirstLevelScale scale)
{
    scale.power = false;
    return scale;
}

void FullHeightLine(plat::DrawContext& dc, int x, int height)
{
    dc.moveTo(x, 0);
    dc.lineTo(x, height);
}

} // namespace

RTanalGraph::RTanalGraph(RealTimeAnal& owner) : owner_(owner) {}

void RTanalGraph::Paint(plat::DrawContext& dc, int width, int height)
{
    width_ = width;
    height_ = height;
    const GraphColours colours = CurrentGraphColours();
    dc.fillRect({0, 0, width, height}, plat::BrushStyle{colours.background});
    dc.setTextColour(colours.highlight);
    dc.selectPen(colours.solid);
    dc.selectBrush(colours.brush);

    const FirstLevelScale scale = owner_.Scale();
    const TriggerParams trigger = LockedCopy(g_TriggerParams);
    const bool fixed = FixedOnOff();
    offX_ = FirstLevelThresholdX(trigger.offThreshold, scale, width);
    FullHeightLine(dc, offX_, height);
    // OFF has its handle at the bottom and ON at the top, so both can be gripped when their lines
    // coincide. At offX_ 100 and height 150 the OFF box spans x 95 to 105 and y 140 to 150.
    offHandle_ = fixed ? plat::Rect{offX_ - HandleHalfWidth, height - HandleHeight, offX_ + HandleHalfWidth, height}
                       : plat::Rect{};
    onX_ = FirstLevelThresholdX(trigger.onThreshold, scale, width);
    FullHeightLine(dc, onX_, height);
    onHandle_ = fixed ? plat::Rect{onX_ - HandleHalfWidth, 0, onX_ + HandleHalfWidth, HandleHeight} : plat::Rect{};
    if (fixed) {
        dc.rectangle(offHandle_);
        dc.rectangle(onHandle_);
    }

    // Cleared first, so a veto that is off or not fixed leaves no box to press.
    vetoHandle_ = {};
    if (trigger.overloadVetoOn != 0) {
        vetoX_ = FirstLevelThresholdX(trigger.overloadVetoLevel, VetoScale(scale), width);
        plat::SelectedPen red(dc, {Red, 1, plat::PenSolid});
        FullHeightLine(dc, vetoX_, height);
        if (FixedVeto()) {
            vetoHandle_ = {vetoX_ - HandleHalfWidth, 0, vetoX_ + HandleHalfWidth, HandleHeight};
            plat::SelectedBrush redBrush(dc, plat::BrushStyle{Red});
            dc.rectangle(vetoHandle_);
        }
    }

    if (dragging_ != Line::None) {
        plat::SelectedPen dotted(dc, colours.dotted);
        FullHeightLine(dc, dragX_, height);
    }

    if (owner_.PeakCount() >= 1.0f) {
        for (int i = 0; i < owner_.HistogramCount(); ++i) {
            const Histo* histo = owner_.Histogram(i);
            if (!histo)
                continue;
            const std::vector<plat::Point> curve = FirstLevelCurve(*histo, owner_.PeakCount(), width, height);
            plat::SelectedPen pen(dc, ChannelPens[i]);
            dc.polyline(curve);
        }
    }

    if (owner_.VetoActive()) {
        dc.setBackgroundMode(plat::BackgroundMode::Transparent);
        dc.setTextAlign({plat::TextHAlign::Centre, plat::TextVAlign::Top});
        const int textHeight = dc.textMetrics().height;
        dc.textOut(width / 2, (height - textHeight) / 2, "Overload veto active");
    }
}

bool RTanalGraph::ButtonDown(plat::Point p)
{
    if (owner_.Bins() < 1 || dragging_ != Line::None)
        return false;
    Line line = Line::None;
    // The veto and ON handles share the top edge and the veto's is painted later, so where they
    // overlap the veto wins the press.
    if (!vetoHandle_.isEmpty() && vetoHandle_.contains(p))
        line = Line::Veto;
    else if (!onHandle_.isEmpty() && onHandle_.contains(p))
        line = Line::On;
    else if (!offHandle_.isEmpty() && offHandle_.contains(p))
        line = Line::Off;
    if (line == Line::None)
        return false;
    const TriggerParams trigger = LockedCopy(g_TriggerParams);
    savedOn_ = trigger.onThreshold;
    savedOff_ = trigger.offThreshold;
    // DragTo picks its limit by dragging_, so this comes first; the press itself already moves the
    // line to the pointer.
    dragging_ = line;
    DragTo(p.x);
    return true;
}

void RTanalGraph::MouseMove(plat::Point p)
{
    if (dragging_ != Line::None && p.x >= 0 && p.x <= width_)
        DragTo(p.x);
}

void RTanalGraph::ButtonUp()
{
    if (dragging_ == Line::None)
        return;
    dragging_ = Line::None;
    lastX_ = NoDrag;
    owner_.ApplyThresholds();
}

void RTanalGraph::DragTo(int x)
{
    // OFF never passes ON; ON and the veto level never go below the line under them.
    if (dragging_ == Line::Off)
        x = std::min(x, onX_);
    else if (dragging_ == Line::On)
        x = std::max(x, offX_);
    else
        x = std::max(x, onX_);
    const int lineX = dragging_ == Line::Off ? offX_ : dragging_ == Line::On ? onX_ : vetoX_;
    // The first step starts from the painted line, later ones from the last dotted line, so the
    // repainted strip covers the one to erase.
    const int previous = lastX_ == NoDrag ? lineX : lastX_;
    dragX_ = x;
    lastX_ = x;

    double value;
    // On a line's own column the saved value is used, because converting a column back is inexact:
    // with onX_ 140, OFF dragged to 150 stops at 140 and gets exactly the ON value.
    if (x == onX_)
        value = savedOn_;
    else if (x == offX_)
        value = savedOff_;
    else {
        const FirstLevelScale scale = owner_.Scale();
        value = FirstLevelValueAtX(x, dragging_ == Line::Veto ? VetoScale(scale) : scale, width_);
    }
    owner_.WriteDragValue(dragging_, FormatNumber("%d ", static_cast<int>(std::trunc(value))));
    owner_.RepaintGraphStrip(previous, x);
}
