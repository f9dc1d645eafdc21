/*
 * Finds the widget behind a window handle and reads its screen's size from Qt; a null or unknown
 * handle leads to the primary screen instead.
 */
#include "platform/ui/ScreenMetrics.h"

#include "platform/ui/private/WidgetRegistry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace plat {

ScreenMetrics screenMetrics(WindowHandle window)
{
    const QWidget* widget = window ? widgetOf(window) : nullptr;
    const QScreen* screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QSizeF millimetres = screen->physicalSize();
    const QSize pixels = screen->size();
    return {millimetres.width(), millimetres.height(), pixels.width(), pixels.height()};
}

} // namespace plat
