// A dialog worked with the keyboard as the desktop delivers its keys: a key
// pressed and released with the focus on a control, the push button of a
// given text, a key and Tab pressed in the active window, and the names of
// the controls the focus lands on.
#pragma once
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QWidget>
#include <QWindow>

#include <string>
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

// A key pressed and released in the active window, and what it did handled;
// false when no window is active.
inline bool PressInActiveWindow(int key)
{
    QWidget* active = QApplication::activeWindow();
    if (!active || !active->windowHandle())
        return false;
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        qt_handleKeyEvent(active->windowHandle(), type, key, Qt::NoModifier);
    QApplication::processEvents();
    return true;
}

// Tab pressed and released n times in the active window; the widget that
// has the keyboard focus after each press (null for none).
inline std::vector<QWidget*> TabWalk(int n)
{
    std::vector<QWidget*> focus;
    for (int i = 0; i < n && PressInActiveWindow(Qt::Key_Tab); ++i)
        focus.push_back(QApplication::focusWidget());
    return focus;
}

// A control by what it shows: a button's or box's text without its '&',
// "edit" with a line edit's text, "list" with a combo box's choice, "tabs"
// for a tab bar.
inline std::string FocusName(QWidget* widget)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text().remove('&').toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return "edit " + edit->text().toStdString();
    if (auto* list = qobject_cast<QComboBox*>(widget))
        return "list " + list->currentText().toStdString();
    if (qobject_cast<QTabBar*>(widget))
        return "tabs";
    return widget ? widget->metaObject()->className() : "none";
}

inline std::vector<std::string> FocusNames(const std::vector<QWidget*>& widgets)
{
    std::vector<std::string> names;
    for (QWidget* widget : widgets)
        names.push_back(FocusName(widget));
    return names;
}

} // namespace dialogkeys
