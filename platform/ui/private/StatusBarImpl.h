// Private to platform_gui: the Qt side of a status bar.
#pragma once
#include "platform/ui/StatusBar.h"

#include <QLabel>
#include <QPointer>
#include <QStatusBar>

#include "platform/ui/private/TextGadgets.h"

#include <deque>
#include <map>

namespace plat {

struct StatusBar::Impl {
    QPointer<QStatusBar> bar;
    QLabel* messageArea = nullptr;
    TextGadgets gadgets;
    QString message;
    bool hintShown = false;
    // What the gadgets and the message area have shown, newest last.
    std::map<std::uint32_t, std::deque<std::string>> gadgetTexts;
    std::deque<std::string> messages;

    void showInMessageArea(const QString& text);
};

} // namespace plat
