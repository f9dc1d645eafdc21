/*
 * Holds the process's one listener behind a mutex, with a non-null pointer standing for running.
 * For that to be true, a listener is stored only after its start has succeeded.
 */
#include "platform/ipc/IpcService.h"

#include "platform/ipc/IpcListener.h"

#include <memory>
#include <mutex>

namespace plat {

namespace {

struct Service {
    std::mutex mutex;
    std::unique_ptr<IpcListener> listener;   // stopped by its destructor at exit
};

Service& service()
{
    static Service instance;
    return instance;
}

} // namespace

bool startIpc()
{
    Service& s = service();
    std::lock_guard lock(s.mutex);
    if (s.listener)
        return true;
    // Started with the lock held, so two threads calling at once cannot both start one. After a
    // failure nothing is stored, and the next call tries afresh.
    auto listener = std::make_unique<IpcListener>(IpcFolder::fromEnvironment());
    if (!listener->start())
        return false;
    s.listener = std::move(listener);
    return true;
}

void stopIpc()
{
    Service& s = service();
    std::unique_ptr<IpcListener> listener;
    {
        std::lock_guard lock(s.mutex);
        // Leaves the pointer null, so a second stopIpc() finds nothing to stop.
        listener = std::move(s.listener);
    }
    // Stopped outside the lock: a request being answered may itself call in here.
    listener.reset();
}

bool ipcRunning()
{
    Service& s = service();
    std::lock_guard lock(s.mutex);
    return s.listener != nullptr;
}

IpcFolder ipcFolder()
{
    Service& s = service();
    std::lock_guard lock(s.mutex);
    return s.listener ? s.listener->folder() : IpcFolder::fromEnvironment();
}

} // namespace plat
