// The MDI child that shows the bearing/time display: its client area paints
// the display's frame (header, axis labels, legend), holds the plot pane and
// hands the display the right button, the double click and the mouse moves
// over the frame.
//
// Ownership: the MDI client owns this window (like every child), and the
// window owns the display it shows. Destroying the window in any way (the
// user closes it, the client destroys it, the client itself goes) deletes
// the display with it; deleting the display first destroys the window
// through the client. Either way each is destroyed exactly once.
//
// Threads: GUI thread only.
#pragma once
#include "platform/ui/MdiChild.h"
#include "platform/ui/PaintWindow.h"

#include <memory>

class BearingTimeDisplay;

class BearingFrameWindow : public plat::PaintWindow {
public:
    explicit BearingFrameWindow(BearingTimeDisplay& display);
    void paint(plat::DrawContext& dc, const plat::Rect& dirty) override;
    void sizeChanged(int clientWidth, int clientHeight) override;
    void mouseDown(const plat::MouseEvent& e) override;
    void mouseDoubleClick(const plat::MouseEvent& e) override;
    void mouseMove(const plat::MouseEvent& e) override;
    // The display is going: later events paint nothing.
    void ForgetDisplay() { display_ = nullptr; }

private:
    BearingTimeDisplay* display_;
};

class BearingTimeWindow : public plat::MdiChild {
public:
    BearingTimeWindow(plat::MdiClient& client, const std::string& title, std::unique_ptr<BearingTimeDisplay> display);
    ~BearingTimeWindow() override;
    bool canClose() override;
    BearingFrameWindow& Frame() const { return *frame_; }
    // The display is being deleted by its owner's hand: the window lets go
    // of it without deleting it and is then destroyed by the client.
    void ReleaseDisplay();

private:
    std::unique_ptr<BearingTimeDisplay> display_;
    BearingFrameWindow* frame_;
};
