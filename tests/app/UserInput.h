// What a user does with the mouse and the keyboard, delivered as the
// desktop delivers it: events posted to the widget under the mouse or to
// the widget with the focus, handled by the toolkit's loop behind what
// waits already. Menus are opened by a click on their title in the main
// window's menu bar, and their items chosen by a click on them.
#pragma once
#include "tests/support/MainMenuClicks.h"
#include "tests/support/ToolkitLoop.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace userinput {

// The desktop gives the keyboard focus to the widget pressed, or to the
// first of its parents in the window that takes focus by clicking, before
// the press is handled (the toolkit does so only for the desktop's own
// events).
inline void FocusAsPressed(QWidget& widget)
{
    for (QWidget* w = &widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
            w->setFocus(Qt::MouseFocusReason);
            return;
        }
}

inline void PostMouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButton button,
                      Qt::MouseButtons held)
{
    if (type == QEvent::MouseButtonPress)
        FocusAsPressed(widget);
    QCoreApplication::postEvent(&widget,
                                new QMouseEvent(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier));
}

// A left click at a point of the widget.
inline void PostClick(QWidget& widget, QPointF at)
{
    PostMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    PostMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}
inline void PostClick(QWidget& widget) { PostClick(widget, QRectF(widget.rect()).center()); }

// The left button pressed at from, moved with it held to to, released there.
inline void PostDrag(QWidget& widget, QPointF from, QPointF to)
{
    PostMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step)
        PostMouse(widget, QEvent::MouseMove, from + (to - from) * step / 4.0, Qt::NoButton, Qt::LeftButton);
    PostMouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// A key pressed and released in the window, where its keyboard input goes:
// to its focus widget (else the window itself).
inline void PostKey(QWidget& window, int key, const QString& text = {})
{
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

// Text typed in the window, key by key.
inline void PostTyping(QWidget& window, const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        PostKey(window, u >= 'a' && u <= 'z' ? Qt::Key_A + (u - 'a') : u, QString(c));
    }
}

// The button of the window with that text, clicked with the mouse: a
// check box or a radio button on its indicator, any other in its middle.
inline bool PostButtonClick(QWidget& window, const std::string& text)
{
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->isVisible() && button->text().toStdString() == text) {
            const bool indicator = button->inherits("QCheckBox") || button->inherits("QRadioButton");
            const QPointF middle = QRectF(button->rect()).center();
            PostClick(*button, indicator ? QPointF(std::min(6.0, middle.x()), middle.y()) : middle);
            return true;
        }
    return false;
}

// Opens the menu of the menu bar with the mouse and chooses its item that
// the test picks. The item posts its command to the main window, which
// carries it out at the loop's next turns (with any modal window it
// opens): the caller waits for what it does. Fails, saying why, when the
// menu or the item is not there, the item is greyed, or it was not taken.
inline ::testing::AssertionResult ChooseMenuAction(const QString& title,
                                                   const std::function<bool(const QAction&)>& pick)
{
    QMainWindow* window = mainmenu::MainWindowWidget();
    if (!window)
        return ::testing::AssertionFailure() << "no main window";
    QMenuBar& bar = *window->menuBar();
    QAction* titleAction = mainmenu::MenuTitle(bar, title);
    if (!titleAction || !titleAction->menu())
        return ::testing::AssertionFailure() << "no menu " << title.toStdString();
    QMenu& menu = *titleAction->menu();
    PostClick(bar, bar.actionGeometry(titleAction).center());
    if (!toolkitloop::LoopUntil([&] { return menu.isVisible(); }, std::chrono::seconds(20)))
        return ::testing::AssertionFailure() << "menu " << title.toStdString() << " did not open";
    // The menu fills and greys its items as it opens.
    QAction* item = nullptr;
    for (QAction* action : menu.actions())
        if (!item && pick(*action))
            item = action;
    if (!item || !item->isEnabled()) {
        menu.close();
        return ::testing::AssertionFailure() << (item ? "greyed item " + item->text().toStdString() : "no such item")
                                             << " in " << title.toStdString();
    }
    bool chosen = false;
    const auto connection = QObject::connect(item, &QAction::triggered, &menu, [&] { chosen = true; });
    PostClick(menu, menu.actionGeometry(item).center());
    const bool taken = toolkitloop::LoopUntil([&] { return chosen && !menu.isVisible(); }, std::chrono::seconds(60));
    QObject::disconnect(connection);
    if (!taken)
        return ::testing::AssertionFailure() << "item " << item->text().toStdString() << " not taken";
    return ::testing::AssertionSuccess();
}

// The item of the command.
inline ::testing::AssertionResult ChooseMenuItem(const QString& title, std::uint32_t command)
{
    return ChooseMenuAction(title, [command](const QAction& action) { return action.data().toUInt() == command; });
}

// The item of the window list of the "&Window" menu that names the window.
inline ::testing::AssertionResult ChooseWindow(const std::string& windowTitle)
{
    const QString name = QString::fromStdString(windowTitle);
    return ChooseMenuAction("&Window", [&name](const QAction& action) { return action.text().endsWith(" " + name); });
}

} // namespace userinput
