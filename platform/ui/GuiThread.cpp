#include "platform/ui/private/GuiThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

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

} // namespace plat
