#include "display/BearingTimeWindow.h"

#include "display/BearingTimeDisplay.h"
#include "display/NightDay.h"

namespace {
// The frame's background, the system's inactive-border grey.
constexpr plat::ColourRef kFrameBackground = 0xB4B4B4;
} // namespace

BearingFrameWindow::BearingFrameWindow(BearingTimeDisplay& display) : display_(display)
{
    setBackground(kFrameBackground);
}

void BearingFrameWindow::paint(plat::DrawContext& dc, const plat::Rect&)
{
    display_.Paint(dc);
}

void BearingFrameWindow::sizeChanged(int clientWidth, int clientHeight)
{
    const plat::TextMetrics metrics{16, 13, 3, 8};
    display_.Layout(clientWidth, clientHeight, metrics.height, metrics.aveCharWidth);
    const plat::Rect frame = display_.GetLayout().frame;
    if (plat::PaintWindow* pane = display_.Plot().Pane())
        pane->resize(frame.width(), frame.height());
    display_.Plot().SetClientSize(frame.width(), frame.height());
    invalidate(clientRect());
}

BearingTimeWindow::BearingTimeWindow(plat::MdiClient& client, const std::string& title, BearingTimeDisplay& display)
    : plat::MdiChild(client, title, std::make_unique<BearingFrameWindow>(display)), display_(display),
      frame_(static_cast<BearingFrameWindow*>(&clientWindow()))
{
}

bool BearingTimeWindow::canClose()
{
    return display_.CanClose();
}
