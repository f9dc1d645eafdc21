// The window of the bearing/time plot pane: a child window with a client
// edge, cross cursor and a horizontal scroll bar, painted by its BTPlot.
// Threads: GUI thread only.
#pragma once
#include "platform/ui/PaintWindow.h"

class BTPlot;

class BTPlotPane : public plat::PaintWindow {
public:
    BTPlotPane(BTPlot& plot, plat::Window& parent);

    void paint(plat::DrawContext& dc, const plat::Rect& dirty) override;
    void sizeChanged(int clientWidth, int clientHeight) override;

private:
    BTPlot& plot_;
};
