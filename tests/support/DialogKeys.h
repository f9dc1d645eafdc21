// A dialog worked with the keyboard as the desktop delivers its keys: a key
// pressed and released with the focus on a control, the push button of a
// given text, and Tab pressed in the active window.
#pragma once
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

#include <vector>

// The toolkit's entry for a key from the desktop.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                                    const QString& text = QString(), bool autoRepeat = false, ushort count = 1);

namespace dialogkeys {

// A key pressed and released with the focus on `widget`, delivered to the
// widget's window.
inline void PressKey(QWidget& widget, int key)
{
    widget.setFocus();
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        qt_handleKeyEvent(widget.window()->windowHandle(), type, key, Qt::NoModifier);
}

// The push button whose text, without its '&', is `text`; null for none.
inline QPushButton* Button(QDialog& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text().remove('&') == text)
            return button;
    return nullptr;
}

// Tab pressed and released n times in the active window; the widget that
// has the keyboard focus after each press (null for none).
inline std::vector<QWidget*> TabWalk(int n)
{
    std::vector<QWidget*> focus;
    for (int i = 0; i < n; ++i) {
        QWidget* active = QApplication::activeWindow();
        if (!active || !active->windowHandle())
            break;
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            qt_handleKeyEvent(active->windowHandle(), type, Qt::Key_Tab, Qt::NoModifier);
        QApplication::processEvents();
        focus.push_back(QApplication::focusWidget());
    }
    return focus;
}

} // namespace dialogkeys
