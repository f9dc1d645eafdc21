/*
 * Maps window handles to widgets and back. The map leads from a handle to its widget, window and
 * command target; a property on the widget holds the handle for the way back. Both are set by
 * registerWidget() and undone by unregisterWidget().
 */
#include "platform/ui/private/WidgetRegistry.h"

#include <QPointer>
#include <QWidget>

#include <unordered_map>

namespace plat {
namespace {

struct Entry {
    QPointer<QWidget> widget;
    MessageWindow* window = nullptr;
    CommandTarget* target = nullptr;
};

const char* const kHandleProperty = "velmoraWindowHandle";

std::unordered_map<WindowHandle, Entry>& registry()
{
    static std::unordered_map<WindowHandle, Entry> entries;
    return entries;
}

} // namespace

void registerWidget(WindowHandle handle, QWidget* widget, MessageWindow* window, CommandTarget* target)
{
    widget->setProperty(kHandleProperty, QVariant::fromValue<quint32>(handle));
    registry()[handle] = Entry{widget, window, target};
}

void unregisterWidget(WindowHandle handle)
{
    auto it = registry().find(handle);
    if (it == registry().end())
        return;
    // The widget may have been destroyed before its entry is removed.
    if (it->second.widget)
        it->second.widget->setProperty(kHandleProperty, QVariant());
    registry().erase(it);
}

QWidget* widgetOf(WindowHandle handle)
{
    auto it = registry().find(handle);
    return it == registry().end() ? nullptr : it->second.widget.data();
}

RegisteredWindow registeredWindowOf(QWidget* widget)
{
    // Climbs from the given widget to the nearest registered ancestor, so a control inside a
    // window finds that window.
    for (; widget; widget = widget->parentWidget()) {
        QVariant value = widget->property(kHandleProperty);
        if (!value.isValid())
            continue;
        auto it = registry().find(value.value<quint32>());
        // The entry must point back to this widget: if its handle was since registered for another
        // one, the property is out of date and the climb goes on.
        if (it != registry().end() && it->second.widget == widget)
            return {widget, it->second.window, it->second.target};
    }
    return {};
}

} // namespace plat
