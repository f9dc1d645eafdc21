/*
 * Keeps a table of window timers under one mutex and turns each due one into a WM_TIMER post
 * through WindowRegistry. The first set() starts a detached thread, whose run() sleeps until the
 * earliest due time and then fires; under another clock, fireDue() does the firing instead. After
 * a post a timer stays pending until taken() clears it. The mutex is held while the registry and a
 * queue are entered, so code holding either of their locks must not call in here.
 */
#include "platform/core/TimerService.h"

#include "platform/core/Clock.h"
#include "platform/core/ThreadQueue.h"
#include "platform/core/WindowRegistry.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace plat::detail {

TimerService& TimerService::instance()
{
    // Never destroyed: its thread runs until the process ends.
    static TimerService* service = new TimerService;
    return *service;
}

bool TimerService::set(WindowHandle window, std::uint32_t id, std::uint32_t intervalMs)
{
    if (!WindowRegistry::instance().exists(window))
        return false;
    std::lock_guard lock(mutex_);
    // Setting an existing timer again reuses its entry and keeps its pending flag, so a WM_TIMER
    // still waiting holds back a second one.
    Timer& timer = timers_[Key{window, id}];
    // With an interval of 0 the timer would be due again the moment it fired, and run() would
    // never sleep.
    timer.intervalMs = std::max<std::uint32_t>(intervalMs, 1);
    timer.dueMs = clock().tickMs() + timer.intervalMs;
    if (!threadStarted_) {
        threadStarted_ = true;
        std::thread([this] { run(); }).detach();
    }
    cv_.notify_one();
    return true;
}

bool TimerService::kill(WindowHandle window, std::uint32_t id)
{
    bool existed = false;
    {
        std::lock_guard lock(mutex_);
        existed = timers_.erase(Key{window, id}) != 0;
    }
    // Timers post while holding the lock, so a WM_TIMER queued before the
    // erase is already in the queue and goes here.
    if (auto queue = WindowRegistry::instance().queueOfWindow(window)) {
        // A WM_TIMER with the same id that was posted without the fromTimer flag stays in the
        // queue.
        queue->removeIf([&](const Posted& p) {
            return p.fromTimer && p.message.window == window && p.message.wParam == id;
        });
    }
    return existed;
}

void TimerService::killWindow(WindowHandle window)
{
    std::lock_guard lock(mutex_);
    // Keys sort by window first, then id, so the timers of one window lie side by side.
    auto first = timers_.lower_bound(Key{window, 0});
    auto last = first;
    while (last != timers_.end() && last->first.first == window)
        ++last;
    timers_.erase(first, last);
}

void TimerService::taken(WindowHandle window, std::uint32_t id)
{
    std::lock_guard lock(mutex_);
    auto it = timers_.find(Key{window, id});
    if (it != timers_.end())
        it->second.pending = false;
}

void TimerService::clockChanged(bool systemClock)
{
    std::lock_guard lock(mutex_);
    systemClock_ = systemClock;
    const std::uint64_t now = clock().tickMs();
    for (auto& [key, timer] : timers_)
        timer.dueMs = now + timer.intervalMs;
    cv_.notify_one();
}

void TimerService::fireDue()
{
    std::unique_lock lock(mutex_);
    fireDueLocked(lock);
}

void TimerService::fireDueLocked(std::unique_lock<std::mutex>& lock)
{
    const std::uint64_t now = clock().tickMs();
    std::vector<std::function<void()>> wakers;
    for (auto it = timers_.begin(); it != timers_.end();) {
        Timer& timer = it->second;
        if (now < timer.dueMs) {
            ++it;
            continue;
        }
        // Late timers do not catch up: one WM_TIMER, then a full interval.
        timer.dueMs = now + timer.intervalMs;
        // A pending timer gets its new due time but posts nothing. With interval 100, due 1000 and
        // now 1250, the next due time is 1350 either way.
        if (timer.pending) {
            ++it;
            continue;
        }
        const auto [window, id] = it->first;
        Posted posted{Message{window, WM_TIMER, id, 0}, {}, true};
        Posted rejected;
        std::function<void()> wake;
        // A refused post drops the timer, which also clears out timers whose window is gone.
        if (!WindowRegistry::instance().post(window, std::move(posted), rejected, wake)) {
            it = timers_.erase(it);
            continue;
        }
        timer.pending = true;
        if (wake)
            wakers.push_back(std::move(wake));
        ++it;
    }
    if (wakers.empty())
        return;
    // The wakers run without the mutex, so they may lead back into this class. The caller gets its
    // lock back, but the table may have changed meanwhile.
    lock.unlock();
    for (auto& wake : wakers)
        wake();
    lock.lock();
}

void TimerService::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!systemClock_ || timers_.empty()) {
            cv_.wait(lock);
        } else {
            std::uint64_t due = UINT64_MAX;
            for (const auto& [key, timer] : timers_)
                due = std::min(due, timer.dueMs);
            const std::uint64_t now = clock().tickMs();
            // Waking early or for a timer killed since is harmless: nothing is due then, and the
            // loop works out the earliest time afresh.
            if (due > now)
                cv_.wait_for(lock, std::chrono::milliseconds(due - now));
        }
        if (systemClock_)
            fireDueLocked(lock);
    }
}

} // namespace plat::detail
