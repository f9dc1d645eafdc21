// A dialog worked with the keyboard as the desktop delivers its keys: a key
// pressed and released with the focus on a control, and the push button of
// a given text.
#pragma once
#include <QDialog>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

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

} // namespace dialogkeys
