/*
 * Maps window handles to their object, queue and names, and thread ids to their queues, all behind
 * one shared mutex: lookups share it, changes take it alone. post() and send() keep the shared
 * lock while they enter the owner's queue, so a removal comes wholly before or wholly after them.
 * Both hand any wake function back to the caller, who can run it once the registry is unlocked.
 */
#include "platform/core/WindowRegistry.h"

#include <mutex>

namespace plat::detail {

WindowRegistry& WindowRegistry::instance()
{
    // Never destroyed: threads may still post while the process exits.
    static WindowRegistry* registry = new WindowRegistry;
    return *registry;
}

WindowHandle WindowRegistry::add(MessageWindow* object, std::shared_ptr<ThreadQueue> queue,
                                 const std::string& title, const std::string& className)
{
    std::unique_lock lock(mutex_);
    // Handles count up from 0x100 and are not taken back on removal, which lets find() treat the
    // lowest as the oldest and 0 as none.
    const WindowHandle handle = nextHandle_++;
    // The queue must not be null: the lookups below call through it unchecked.
    windows_[handle] = Entry{object, std::move(queue), title, className};
    return handle;
}

bool WindowRegistry::remove(WindowHandle window)
{
    std::unique_lock lock(mutex_);
    // Taking the lock exclusively waits for posts under way; a later post finds no entry and is
    // rejected.
    return windows_.erase(window) != 0;
}

std::vector<WindowHandle> WindowRegistry::removeWindowsOf(ThreadId thread)
{
    std::vector<WindowHandle> removed;
    std::unique_lock lock(mutex_);
    for (auto it = windows_.begin(); it != windows_.end();) {
        // Windows are matched through their queue's id. The thread's own entry stays until
        // removeThread().
        if (it->second.queue->id() == thread) {
            removed.push_back(it->first);
            it = windows_.erase(it);
        } else {
            ++it;
        }
    }
    return removed;
}

bool WindowRegistry::exists(WindowHandle window) const
{
    std::shared_lock lock(mutex_);
    return windows_.count(window) != 0;
}

ThreadId WindowRegistry::threadOf(WindowHandle window) const
{
    std::shared_lock lock(mutex_);
    auto it = windows_.find(window);
    // 0 can stand for no window because thread ids start at 1.
    return it == windows_.end() ? 0 : it->second.queue->id();
}

std::shared_ptr<ThreadQueue> WindowRegistry::queueOfWindow(WindowHandle window) const
{
    std::shared_lock lock(mutex_);
    auto it = windows_.find(window);
    // The shared pointer keeps the queue alive for the caller even if the window is removed right
    // after the unlock.
    return it == windows_.end() ? nullptr : it->second.queue;
}

MessageWindow* WindowRegistry::objectOn(WindowHandle window, ThreadId thread) const
{
    std::shared_lock lock(mutex_);
    auto it = windows_.find(window);
    // An unknown window and one of another thread both give null. The registry holds only a plain
    // pointer and does not keep the object alive.
    if (it == windows_.end() || it->second.queue->id() != thread)
        return nullptr;
    return it->second.object;
}

std::string WindowRegistry::title(WindowHandle window) const
{
    std::shared_lock lock(mutex_);
    auto it = windows_.find(window);
    return it == windows_.end() ? std::string() : it->second.title;
}

void WindowRegistry::setTitle(WindowHandle window, const std::string& title)
{
    std::unique_lock lock(mutex_);
    auto it = windows_.find(window);
    if (it != windows_.end())
        it->second.title = title;
}

WindowHandle WindowRegistry::find(const std::string& className, const std::string& title) const
{
    std::shared_lock lock(mutex_);
    // The oldest match wins, so repeated searches agree.
    WindowHandle best = 0;
    for (const auto& [handle, entry] : windows_) {
        // An empty class name or title matches everything, so two empty strings find the oldest
        // window of all.
        const bool match = (className.empty() || entry.className == className)
                           && (title.empty() || entry.title == title);
        // The map has no useful order, so the whole of it is scanned: matches 0x105 and 0x102 give
        // 0x102 whichever comes first.
        if (match && (best == 0 || handle < best))
            best = handle;
    }
    return best;
}

bool WindowRegistry::post(WindowHandle window, Posted&& posted, Posted& rejected,
                          std::function<void()>& wake)
{
    std::shared_lock lock(mutex_);
    auto it = windows_.find(window);
    if (it == windows_.end()) {
        // The message goes back to the caller, so that whatever it owns is released after the
        // registry is unlocked.
        rejected = std::move(posted);
        return false;
    }
    return it->second.queue->post(std::move(posted), rejected, wake);
}

WindowRegistry::SendRoute WindowRegistry::send(WindowHandle window, SentRecord* record, ThreadId self,
                                               std::function<void()>& wake)
{
    std::shared_lock lock(mutex_);
    auto it = windows_.find(window);
    if (it == windows_.end())
        return SendRoute::Gone;
    // The caller's own window is settled before the queue is touched; queueing here would leave a
    // thread waiting for itself.
    if (it->second.queue->id() == self)
        return SendRoute::Direct;
    return it->second.queue->send(record, wake) ? SendRoute::Queued : SendRoute::Gone;
}

void WindowRegistry::addThread(const std::shared_ptr<ThreadQueue>& queue)
{
    std::unique_lock lock(mutex_);
    threads_[queue->id()] = queue;
}

void WindowRegistry::removeThread(ThreadId thread)
{
    std::unique_lock lock(mutex_);
    // Only this table's reference goes; window entries of the thread still hold the queue.
    threads_.erase(thread);
}

std::shared_ptr<ThreadQueue> WindowRegistry::thread(ThreadId id) const
{
    std::shared_lock lock(mutex_);
    auto it = threads_.find(id);
    return it == threads_.end() ? nullptr : it->second;
}

ThreadId WindowRegistry::newThreadId()
{
    std::unique_lock lock(mutex_);
    return nextThread_++;
}

} // namespace plat::detail
