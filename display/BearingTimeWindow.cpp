/*
 * Passes the client area's paint, size and mouse events on to the display, and ties the ends of
 * window and display together. The window owns the display while the frame holds only a plain
 * pointer, so both ways of parting clear the frame's pointer first.
 */
#include "display/BearingTimeWindow.h"

#include <algorithm>

#include "display/BearingTimeDisplay.h"
#include "display/DisplayClientArea.h"
#include "display/NightDay.h"
#include "platform/gdi/DrawContext.h"
#include "identification/AutoIdWindow.h"

BearingFrameWindow::BearingFrameWindow(BearingTimeDisplay& display) : display_(&display)
{
    setBackground(kInactiveBorderGrey);
}

void BearingFrameWindow::paint(plat::DrawContext& dc, const plat::Rect&)
{
    if (display_)
        display_->Paint(dc);
}

void BearingFrameWindow::sizeChanged(int clientWidth, int clientHeight)
{
    if (!display_)
        return;
    static const plat::TextMetrics metrics = StockFontMetrics();
    display_->Layout(clientWidth, clientHeight, metrics.height, metrics.aveCharWidth);
    // The pane fills the frame area inside the header, labels and legend.
    const plat::Rect frame = display_->GetLayout().frame;
    if (plat::PaintWindow* pane = display_->Plot().Pane())
        pane->setGeometry(frame.left, frame.top, std::max(frame.width(), 0), std::max(frame.height(), 0));
    // The plot is told its size even when no pane exists, and gets the width and height without
    // the clamp to 0.
    display_->Plot().SetClientSize(frame.width(), frame.height());
    invalidate(clientRect());
    PostAutoIdLayout();
}

void BearingFrameWindow::mouseDown(const plat::MouseEvent& e)
{
    if (display_ && e.button == plat::MouseButton::Right)
        display_->EvRButtonDown(e.position);
}

void BearingFrameWindow::mouseDoubleClick(const plat::MouseEvent& e)
{
    if (display_ && e.button == plat::MouseButton::Left)
        display_->EvLButtonDblClk(e.position);
}

void BearingFrameWindow::mouseMove(const plat::MouseEvent&)
{
    if (display_)
        display_->EvMouseMove();
}

// The base is built before the members, so *display is read while the parameter still owns it;
// only then is it moved into display_.
BearingTimeWindow::BearingTimeWindow(plat::MdiClient& client, const std::string& title,
                                     std::unique_ptr<BearingTimeDisplay> display)
    : plat::MdiChild(client, title, std::make_unique<BearingFrameWindow>(*display)), display_(std::move(display)),
      frame_(static_cast<BearingFrameWindow*>(&clientWindow()))
{
}

BearingTimeWindow::~BearingTimeWindow()
{
    // The display goes first, while the frame and the pane's parent still
    // exist: it takes its pane out of the frame before the frame is deleted.
    frame_->ForgetDisplay();
    if (std::unique_ptr<BearingTimeDisplay> display = std::move(display_)) {
        // Clears the display's window pointer; otherwise its destructor would call back into this
        // window and ask the client to destroy it a second time.
        display->WindowGone();
        display.reset();
    }
}

// Called from the display's own destructor, where a delete through display_ would destroy it
// twice.
void BearingTimeWindow::ReleaseDisplay()
{
    frame_->ForgetDisplay();
    (void)display_.release();
}

bool BearingTimeWindow::canClose()
{
    return !display_ || display_->CanClose();
}
