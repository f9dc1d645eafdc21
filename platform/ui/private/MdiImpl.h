// Private to platform_gui: the Qt side of the MDI client and its children.
#pragma once
#include "platform/ui/MdiChild.h"
#include "platform/ui/MdiClient.h"
#include "platform/ui/Window.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <memory>
#include <vector>

namespace plat {

struct MdiClient::Impl {
    QPointer<QMdiArea> area;
    std::vector<std::unique_ptr<MdiChild>> children;
    Frame* frame = nullptr;
};

struct MdiChild::Impl {
    QPointer<QMdiSubWindow> subWindow;
    std::unique_ptr<Window> clientWindow;
    bool closePending = false;   // closed; destroyed on the next turn of the loop
};

// The child that a sub-window belongs to, or null.
MdiChild* childOf(const MdiClient& client, QMdiSubWindow* subWindow);

} // namespace plat
