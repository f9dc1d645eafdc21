#include "display/BearingTimeWindow.h"

#include <algorithm>

#include "display/BearingTimeDisplay.h"
#include "display/NightDay.h"
#include "platform/gdi/DrawContext.h"
#include "platform/gdi/ImageSurface.h"

namespace {
// The frame's background, the system's inactive-border grey.
constexpr plat::ColourRef kFrameBackground = 0xB4B4B4;

// The metrics of the font a paint starts with, the system's stock font.
plat::TextMetrics StockFontMetrics()
{
    plat::ImageSurface surface(1, 1);
    return surface.context().textMetrics();
}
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
    static const plat::TextMetrics metrics = StockFontMetrics();
    display_.Layout(clientWidth, clientHeight, metrics.height, metrics.aveCharWidth);
    // The pane fills the frame area inside the header, labels and legend.
    const plat::Rect frame = display_.GetLayout().frame;
    if (plat::PaintWindow* pane = display_.Plot().Pane())
        pane->setGeometry(frame.left, frame.top, std::max(frame.width(), 0), std::max(frame.height(), 0));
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
