#include "platform/ui/PressKeys.h"

#include "platform/ui/private/WidgetRegistry.h"

#include <QApplication>
#include <QKeySequence>
#include <QWidget>
#include <QWindow>

// The toolkit's entry for a key from the desktop, as its own test library
// uses it: the key is offered to the shortcuts first, then delivered.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                                    const QString& text = QString(), bool autoRepeat = false, ushort count = 1);

namespace plat {

bool pressKeys(WindowHandle window, const std::string& keys)
{
    QWidget* widget = widgetOf(window);
    const QKeySequence sequence = QKeySequence::fromString(QString::fromStdString(keys));
    if (!widget || sequence.isEmpty())
        return false;
    QWidget* top = widget->window();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    QWindow* target = top->windowHandle();
    if (!target)
        return false;
    const QKeyCombination combination = sequence[0];
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        qt_handleKeyEvent(target, type, combination.key(), combination.keyboardModifiers());
    return true;
}

} // namespace plat
