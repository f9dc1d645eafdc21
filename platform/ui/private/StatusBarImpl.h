// Private to platform_gui: the Qt side of a status bar.
#pragma once
#include "platform/ui/StatusBar.h"

#include <QLabel>
#include <QPointer>
#include <QStatusBar>

#include "platform/ui/private/TextGadgets.h"

namespace plat {

struct StatusBar::Impl {
    QPointer<QStatusBar> bar;
    QLabel* messageArea = nullptr;
    TextGadgets gadgets;
    QString message;
    bool hintShown = false;
};

} // namespace plat
