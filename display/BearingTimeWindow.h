// The MDI child that shows the bearing/time display: its client area paints
// the display's frame (header, axis labels, legend) and holds the plot pane.
// Threads: GUI thread only.
#pragma once
#include "platform/ui/MdiChild.h"
#include "platform/ui/PaintWindow.h"

class BearingTimeDisplay;

class BearingFrameWindow : public plat::PaintWindow {
public:
    explicit BearingFrameWindow(BearingTimeDisplay& display);
    void paint(plat::DrawContext& dc, const plat::Rect& dirty) override;
    void sizeChanged(int clientWidth, int clientHeight) override;

private:
    BearingTimeDisplay& display_;
};

class BearingTimeWindow : public plat::MdiChild {
public:
    BearingTimeWindow(plat::MdiClient& client, const std::string& title, BearingTimeDisplay& display);
    bool canClose() override;
    BearingFrameWindow& Frame() const { return *frame_; }

private:
    BearingTimeDisplay& display_;
    BearingFrameWindow* frame_;
};
