// Private to platform_gui: the Qt side of a tool bar and how a frame fills it.
#pragma once
#include "platform/ui/ToolBar.h"
#include "platform/ui/ToolBarTable.h"
#include "platform/ui/private/TextGadgets.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QToolBar>

#include <functional>

namespace plat {

struct ToolBar::Impl {
    QPointer<QToolBar> bar;
    QPointer<QMainWindow> window;
    TextGadgets gadgets;
};

// Fills the bar from the table; actionFor gives the frame's action of a
// button's command id; watchButton is called with each button made.
void buildToolBar(ToolBar& toolBar, QMainWindow* window, const QString& caption, ToolBarTable table,
                  int fontPointSize, const std::function<QAction*(const ToolBarEntry&)>& actionFor,
                  const std::function<void(QWidget* button, std::uint32_t id)>& watchButton);

} // namespace plat
