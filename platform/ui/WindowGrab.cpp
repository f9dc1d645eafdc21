/*
 * Renders the widget behind a handle, children included, and saves it as PNG; the result reports
 * failure.
 */
#include "platform/ui/WindowGrab.h"

#include "platform/ui/private/WidgetRegistry.h"

#include <QPixmap>
#include <QWidget>

namespace plat {

bool grabWindowToPng(WindowHandle window, const std::string& path)
{
    QWidget* widget = widgetOf(window);
    if (!widget)
        return false;
    return widget->grab().save(QString::fromStdString(path), "PNG");
}

} // namespace plat
