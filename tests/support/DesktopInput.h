// Mouse presses and keys as the desktop delivers them, for tests that must
// see what the toolkit does with them on its own: a press goes to the
// top-level window at a point and the toolkit finds the widget under it; a
// key goes to the widget that has the keyboard focus, through the event
// filters and up its parents while none takes it.
#pragma once
#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QWidget>
#include <QWindow>

// The toolkit's entry for a mouse event from the desktop, as its own test
// library uses it.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                                    const QString& text = QString(), bool autoRepeat = false, ushort count = 1);

namespace desktop {

// A left click at a point of a widget (its own coordinates), delivered to
// its top-level window. False when the widget is not on the screen.
inline bool ClickAt(QWidget& widget, QPoint at)
{
    QWidget* top = widget.window();
    QWindow* window = top ? top->windowHandle() : nullptr;
    if (!window || !widget.isVisible())
        return false;
    top->activateWindow();
    QApplication::setActiveWindow(top);
    const QPointF local = widget.mapTo(top, at);
    const QPointF global = top->mapToGlobal(local.toPoint());
    static int time = 1000;
    qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, time += 500);
    qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, time += 10);
    QApplication::processEvents();
    return true;
}

// A click on a sub-window's title bar, left of its buttons.
inline bool ClickTitleBar(QMdiSubWindow& sub)
{
    sub.ensurePolished();
    const int titleHeight = sub.contentsMargins().top();
    return titleHeight > 0 && ClickAt(sub, QPoint(sub.width() / 3, titleHeight / 2));
}

// A key pressed and released where the keyboard focus is. False when no
// widget has the focus.
inline bool PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return false;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(focus, &press);
    if (QWidget* now = QApplication::focusWidget())
        focus = now;
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(focus, &release);
    return true;
}

// Ctrl+Tab in the window that has the keyboard focus, key by key as the
// desktop sends it: Ctrl down, Tab down and up, Ctrl up.
inline bool PressCtrlTab()
{
    QWidget* focus = QApplication::focusWidget();
    QWindow* window = focus ? focus->window()->windowHandle() : nullptr;
    if (!window)
        return false;
    qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
    qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_Tab, Qt::ControlModifier);
    qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QApplication::processEvents();
    return true;
}

} // namespace desktop
