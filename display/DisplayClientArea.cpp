/*
 * Forwards paint, size and mouse events to whichever handlers are set, and does nothing for an
 * empty one.
 */
#include "display/DisplayClientArea.h"

#include "platform/gdi/ImageSurface.h"

void DisplayClientArea::Detach()
{
    onPaint = nullptr;
    onSize = nullptr;
    onMouseDown = nullptr;
    onDoubleClick = nullptr;
}

void DisplayClientArea::paint(plat::DrawContext& dc, const plat::Rect&)
{
    if (onPaint)
        onPaint(dc);
}

void DisplayClientArea::sizeChanged(int, int)
{
    // The whole area is marked for repainting even when no size handler is set.
    invalidate();
    if (onSize)
        onSize();
}

void DisplayClientArea::mouseDown(const plat::MouseEvent& e)
{
    if (onMouseDown)
        onMouseDown(e);
}

void DisplayClientArea::mouseDoubleClick(const plat::MouseEvent& e)
{
    if (onDoubleClick)
        onDoubleClick(e);
}

plat::TextMetrics StockFontMetrics()
{
    // Drawing text metrics from a one-pixel image needs no window.
    plat::ImageSurface surface(1, 1);
    return surface.context().textMetrics();
}
