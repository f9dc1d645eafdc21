#include "platform/ui/private/RepaintNow.h"

#include "platform/ui/private/BusyPump.h"

#include <QLayout>
#include <QWidget>
#include <QWindow>

namespace plat {

void repaintWidgetNow(QWidget* widget)
{
    if (!widget || !widget->isVisible())
        return;
    if (QLayout* layout = widget->layout())
        layout->activate();
    // A window just shown is not on screen until the window system says so.
    QWindow* window = widget->window()->windowHandle();
    if (window && !window->isExposed())
        pumpWhileBusy();
    widget->repaint();
}

} // namespace plat
