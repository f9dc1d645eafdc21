#include "platform/ui/private/GuiThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <utility>

namespace plat {

bool isGuiThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void runOnGuiThread(std::function<void()> function)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(app, std::move(function), Qt::QueuedConnection);
}

namespace {
int g_holds = 0;                    // GUI thread only
std::function<void()> g_owedPump;   // GUI thread only
} // namespace

MessagePumpHold::MessagePumpHold() { ++g_holds; }

MessagePumpHold::~MessagePumpHold()
{
    // The pump runs from the event loop, and waits again if that turn of
    // the loop is inside another hold.
    if (--g_holds == 0 && g_owedPump)
        runOnGuiThread([pump = std::exchange(g_owedPump, {})] {
            if (!deferPumpWhileHeld(pump))
                pump();
        });
}

bool deferPumpWhileHeld(std::function<void()> pump)
{
    if (g_holds == 0)
        return false;
    g_owedPump = std::move(pump);
    return true;
}

} // namespace plat
