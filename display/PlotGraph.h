// The map window's drawing pane: paints the map (MapDrawing.h) in the
// window's visible frame, shows the cursor's position in the window's
// readout, pans the map or measures distance and direction with the left
// button, scrolls when zoomed, offers "Copy Plot", "Reset Plot" and
// "Plot Options..." on the right button, and copies itself to the clipboard.
//
// Threads: GUI thread only.
#pragma once
#include "display/MapExtent.h"
#include "platform/ui/PaintWindow.h"

#include <memory>
#include <string>

namespace plat {
class ChildControls;
}
class PlotWindow;

// "Dist. 1.85 km, Ang. 0°" and its miles and metres forms, for a
// measurement between two positions in minutes of arc.
std::string MapMeasureText(const MapPosition& start, const MapPosition& end, bool metric);
// The cursor readout: "50° 30.000´N     01°  5.500´W".
std::string MapPositionText(const MapPosition& at);

class PlotGraph : public plat::PaintWindow {
public:
    explicit PlotGraph(PlotWindow& owner);
    ~PlotGraph() override;

    void paint(plat::DrawContext& dc, const plat::Rect& dirty) override;
    void mouseDown(const plat::MouseEvent& e) override;
    void mouseMove(const plat::MouseEvent& e) override;
    void mouseUp(const plat::MouseEvent& e) override;
    void mouseLeave() override;
    void scrolled(plat::ScrollBarKind bar, plat::ScrollAction action, int position) override;

    // The map on any context (printing: a copy, whose frame the owner
    // computes for the context's size).
    void PaintMap(plat::DrawContext& dc, const plat::Rect& area);
    // Onto the owner's client less its margins (MapMsgFitGraph).
    void EvFitToParent();
    // The bars for the owner's zoom: hidden at 1, else the same relative
    // place. The owner repaints.
    void SetupScrollBars();
    bool CopyToClipboard();

    // --- what tests read ---------------------------------------------------
    int MeasureState() const { return measureState_; }
    plat::Point MeasureStart() const { return measureStart_; }
    plat::Point MeasureEnd() const { return measureEnd_; }
    std::string MeasureLabel() const;
    bool HasMeasureLabel() const;
    // The frame the last paint drew.
    const MapFrame& Frame() const { return frame_; }

private:
    void ShowPosition(plat::Point p);
    void ShowMeasure();
    void MoveMeasureLabel(plat::Point cursor);
    void PopupMenu(plat::Point at);

    PlotWindow& owner_;
    MapFrame frame_{};
    plat::Point lastPoint_{};
    bool buttonDown_ = false;
    int measureState_ = 1;   // 1 idle, 2 drawing
    plat::Point measureStart_{}, measureEnd_{}, previousEnd_{};
    plat::Point labelOffset_{};
    plat::Size labelSize_{};
    int scrollMaximum_ = 2;
    bool leaveArmed_ = false;
    std::unique_ptr<plat::ChildControls> label_;
};
