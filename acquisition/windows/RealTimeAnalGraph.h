// The graph of the first-level trigger window: the trigger-value histograms
// of the channels (channel 0 blue, channel 1 red) over four decades of
// counts, the OFF, ON and overload-veto thresholds as full-height lines,
// and, while the thresholds are fixed, handles by which the operator drags
// them. It paints in its own coordinates (the window hands it a pane).
//
// Threads: GUI thread only.
#pragma once
#include "platform/gdi/DrawContext.h"

class RealTimeAnal;

class RTanalGraph {
public:
    enum class Line { None, Off, On, Veto };

    explicit RTanalGraph(RealTimeAnal& owner);

    // width x height: the graph's client area.
    void Paint(plat::DrawContext& dc, int width, int height);

    // Mouse in graph coordinates. A press on a handle starts a drag (true);
    // a move while dragging moves the line; the release applies the values
    // the fields show.
    bool ButtonDown(plat::Point p);
    void MouseMove(plat::Point p);
    void ButtonUp();

    Line Dragging() const { return dragging_; }
    int OffX() const { return offX_; }
    int OnX() const { return onX_; }
    int VetoX() const { return vetoX_; }
    // Where each handle was drawn at the last paint (empty: none drawn).
    const plat::Rect& OffHandle() const { return offHandle_; }
    const plat::Rect& OnHandle() const { return onHandle_; }
    const plat::Rect& VetoHandle() const { return vetoHandle_; }

private:
    void DragTo(int x);

    RealTimeAnal& owner_;
    int width_ = 0;
    int height_ = 0;
    int offX_ = 0, onX_ = 0, vetoX_ = 0;
    plat::Rect offHandle_{}, onHandle_{}, vetoHandle_{};
    Line dragging_ = Line::None;
    int dragX_ = 0;
    int lastX_ = 9999;   // 9999: no drag shown yet
    std::int16_t savedOn_ = 0;
    std::int16_t savedOff_ = 0;
};
