/*
 * Looks up the Qt widget behind the frame's handle and asks for or changes its window state; where
 * the handle has no widget, nothing happens and the question is answered with false.
 */
#include "platform/ui/FrameShow.h"

#include "platform/ui/Frame.h"
#include "platform/ui/private/WidgetRegistry.h"

#include <QWidget>

namespace plat {

bool isFrameMinimised(const Frame& frame)
{
    const QWidget* window = widgetOf(frame.handle());
    return window && window->isMinimized();
}

void restoreFrame(Frame& frame)
{
    QWidget* window = widgetOf(frame.handle());
    if (!window)
        return;
    // Only the minimised bit is cleared, so a maximised window comes back maximised.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
}

void bringFrameToFront(Frame& frame)
{
    QWidget* window = widgetOf(frame.handle());
    if (!window)
        return;
    window->raise();
    window->activateWindow();
}

} // namespace plat
