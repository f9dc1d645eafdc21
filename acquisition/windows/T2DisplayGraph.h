// The graph of the second-level trigger window: the shown histogram's
// snapshot as a red curve over three decades of counts, and the shown test's
// threshold as a line with a handle at the bottom by which the operator
// drags it. It paints in its own coordinates (the window hands it a pane).
//
// Threads: GUI thread only.
#pragma once
#include "platform/gdi/DrawContext.h"

class T2Display;

class T2Graph {
public:
    explicit T2Graph(T2Display& owner);

    // width x height: the graph's client area.
    void Paint(plat::DrawContext& dc, int width, int height);

    // Mouse in graph coordinates: a press on the handle starts a drag, a
    // move inside the graph moves the line, the release (wherever it lies)
    // moves it there and applies the value it stands for.
    bool ButtonDown(plat::Point p);
    void MouseMove(plat::Point p);
    void ButtonUp(plat::Point p);
    void MoveThresholdLine(int x);
    void Redraw();

    bool Dragging() const { return dragging_; }
    int LineX() const { return lineX_; }
    const plat::Rect& Handle() const { return handle_; }

private:
    T2Display& owner_;
    int width_ = 0;
    int height_ = 0;
    int lineX_ = 0;
    int dragX_ = 0;
    int lastX_ = 9999;   // 9999: no drag shown yet
    plat::Rect handle_{};
    bool dragging_ = false;
    float pressValue_ = 0.0f;
};
