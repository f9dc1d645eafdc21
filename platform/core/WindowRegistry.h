// The table of live windows (handle -> object, owning thread, title, class)
// and of live thread queues.
//
// Internal to the message core; every member may be called from any thread.
// Lock order: the registry before a thread queue, never the other way round.
#pragma once
#include "platform/core/ThreadQueue.h"

#include <memory>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace plat::detail {

class WindowRegistry {
public:
    struct Entry {
        MessageWindow* object = nullptr;
        std::shared_ptr<ThreadQueue> queue;
        std::string title, className;
    };

    static WindowRegistry& instance();

    WindowHandle add(MessageWindow* object, std::shared_ptr<ThreadQueue> queue,
                     const std::string& title, const std::string& className);
    // Unregisters the window; false when it was not registered.
    bool remove(WindowHandle window);
    // Unregisters every window of a thread; returns their handles.
    std::vector<WindowHandle> removeWindowsOf(ThreadId thread);

    bool exists(WindowHandle window) const;
    ThreadId threadOf(WindowHandle window) const;
    std::shared_ptr<ThreadQueue> queueOfWindow(WindowHandle window) const;
    // The window's object when it belongs to the given thread, else null.
    MessageWindow* objectOn(WindowHandle window, ThreadId thread) const;
    std::string title(WindowHandle window) const;
    void setTitle(WindowHandle window, const std::string& title);
    WindowHandle find(const std::string& className, const std::string& title) const;

    // Queues a post for a live window while the registry is locked, so that a
    // window destroyed meanwhile has its queue purged after the post landed.
    bool post(WindowHandle window, Posted&& posted, Posted& rejected, std::function<void()>& wake);
    // Routes a send: Direct when the window belongs to `self` (the caller
    // runs the handler), Queued when it went to the owner's queue, Gone when
    // the window or its thread no longer exists.
    enum class SendRoute { Gone, Direct, Queued };
    SendRoute send(WindowHandle window, SentRecord* record, ThreadId self, std::function<void()>& wake);

    void addThread(const std::shared_ptr<ThreadQueue>& queue);
    void removeThread(ThreadId thread);
    std::shared_ptr<ThreadQueue> thread(ThreadId id) const;
    ThreadId newThreadId();

private:
    WindowRegistry() = default;
    mutable std::shared_mutex mutex_;
    std::unordered_map<WindowHandle, Entry> windows_;
    std::unordered_map<ThreadId, std::shared_ptr<ThreadQueue>> threads_;
    WindowHandle nextHandle_ = 0x100;
    ThreadId nextThread_ = 1;
};

} // namespace plat::detail
