// The main window's menus as the user works them: a click on a title of
// the menu bar opens its menu, a click on an item chooses it. The clicks
// are posted as the desktop's input is, handled by the toolkit's loop
// after what waits already.
#pragma once
#include "tests/support/ToolkitLoop.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include <cstdint>

namespace mainmenu {

inline QMainWindow* MainWindowWidget()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<QMainWindow*>(w); window && window->menuBar())
            return window;
    return nullptr;
}

inline QAction* MenuTitle(QMenuBar& bar, const QString& text)
{
    for (QAction* action : bar.actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// The item of a menu that runs the command.
inline QAction* CommandItem(QMenu& menu, std::uint32_t id)
{
    for (QAction* action : menu.actions())
        if (action->data().toUInt() == id)
            return action;
    return nullptr;
}

// A left click at the centre of an area of the widget.
inline void PostClick(QWidget& widget, const QRect& area)
{
    const QPointF at = area.center();
    const QPointF global = widget.mapToGlobal(at);
    QCoreApplication::postEvent(&widget, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                         Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(&widget, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                         Qt::NoButton, Qt::NoModifier));
}

// Opens the menu of that title and clicks the command's item; false when
// the menu or an enabled item for the command is missing. The command runs
// once the loop takes the click.
inline bool Choose(QMainWindow& window, const QString& title, std::uint32_t id)
{
    QMenuBar& bar = *window.menuBar();
    QAction* top = MenuTitle(bar, title);
    if (!top || !top->menu())
        return false;
    QMenu& menu = *top->menu();
    PostClick(bar, bar.actionGeometry(top));
    if (!toolkitloop::LoopUntil([&] { return menu.isVisible(); }))
        return false;
    QAction* item = CommandItem(menu, id);
    if (!item || !item->isEnabled()) {
        menu.hide();
        return false;
    }
    PostClick(menu, menu.actionGeometry(item));
    return true;
}

} // namespace mainmenu
