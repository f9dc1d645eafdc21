// Mouse and keys given to the program the way the desktop gives them: a
// click through the toolkit's entry for window-system input, which finds the
// widget under the pointer; keys to the window, or to the widget that has the
// keyboard focus, through the event filters and up its parents while none
// takes it. Each event carries a later time than the one before, as the
// window system stamps them.
#pragma once
#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <QWindow>

// The toolkit's entries for input from the desktop, as its own test library
// uses them.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                                    const QString& text = QString(), bool autoRepeat = false, ushort count = 1);

namespace desktop {

// The desktop's clock, in milliseconds.
inline int Now(int step = 10)
{
    static int now = 1000;
    return now += step;
}

// A left press and release at a point of the widget (its own coordinates),
// delivered to its top-level window, which becomes the active one as a
// click makes it on the desktop; the press at pressTime. False when the
// widget has no window.
inline bool PressAndRelease(QWidget& widget, QPoint at, int pressTime)
{
    QWidget* top = widget.window();
    QWindow* window = top ? top->windowHandle() : nullptr;
    if (!window)
        return false;
    top->activateWindow();
    QApplication::setActiveWindow(top);
    const QPointF local = widget.mapTo(top, at);
    const QPointF global = top->mapToGlobal(local);
    qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, pressTime);
    qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, Now());
    return true;
}

// A left click at the middle of the widget.
inline void Click(QWidget& widget) { PressAndRelease(widget, widget.rect().center(), Now()); }

// One key event to the window of the widget, at the given time.
inline void SendKey(QWidget& widget, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                    const QString& text, bool autoRepeat, int time)
{
    QWindow* window = widget.window()->windowHandle();
    if (!window)
        return;
    QKeyEvent event(type, key, modifiers, text, autoRepeat);
    event.setTimestamp(static_cast<quint64>(time));
    QCoreApplication::sendEvent(window, &event);
}

inline QString TextOf(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter ? QStringLiteral("\r") : QString(); }

// A key pressed and released in the window of the widget.
inline void Key(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QString text = {})
{
    if (text.isEmpty())
        text = TextOf(key);
    SendKey(widget, QEvent::KeyPress, key, modifiers, text, false, Now());
    SendKey(widget, QEvent::KeyRelease, key, modifiers, text, false, Now());
}

// The repeats of a key held down (its first press went elsewhere, and its
// release does not come), as X11 sends them: for each, a release and a
// press at one time. `flagged`: the toolkit has marked them as repeats,
// which it does only when it finds the two side by side.
inline void HoldKey(QWidget& widget, int key, int repeats, bool flagged = false)
{
    for (int i = 0; i < repeats; ++i) {
        const int time = Now();
        SendKey(widget, QEvent::KeyRelease, key, Qt::NoModifier, TextOf(key), flagged, time);
        SendKey(widget, QEvent::KeyPress, key, Qt::NoModifier, TextOf(key), flagged, time);
    }
}

// Clicks into a one-line edit, selects what it holds and types the text.
inline void TypeInto(QWidget& edit, const QString& text)
{
    Click(edit);
    Key(edit, Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : text)
        Key(edit, c.isLetter() ? c.toUpper().unicode() : c.unicode(), Qt::NoModifier, QString(c));
}

// A left click at a point of a widget (its own coordinates), delivered to
// its top-level window. False when the widget is not on the screen.
inline bool ClickAt(QWidget& widget, QPoint at)
{
    // Far enough from the click before that the two make no double click.
    if (!widget.isVisible() || !PressAndRelease(widget, at, Now(500)))
        return false;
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
