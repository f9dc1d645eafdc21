// Mouse and keys given to the program the way the desktop gives them: a
// click through the toolkit's entry for window-system input, which finds the
// widget under the pointer; keys to the window, which hands them to the
// widget with the keyboard focus. Each event carries a later time than the
// one before, as the window system stamps them.
#pragma once
#include <QApplication>
#include <QKeyEvent>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <QWindow>

Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace desktop {

// The desktop's clock, in milliseconds.
inline int Now()
{
    static int now = 1000;
    return now += 10;
}

// A left click at the middle of the widget; its window becomes the active
// one, as a click makes it on the desktop.
inline void Click(QWidget& widget)
{
    QWidget* top = widget.window();
    QWindow* window = top->windowHandle();
    if (!window)
        return;
    top->activateWindow();
    QApplication::setActiveWindow(top);
    const QPointF local = widget.mapTo(top, widget.rect().center());
    const QPointF global = top->mapToGlobal(local);
    qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, Now());
    qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, Now());
}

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

} // namespace desktop
