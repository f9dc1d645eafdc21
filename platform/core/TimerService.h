// Timers by id per window. A due timer posts WM_TIMER (wParam = id) to its
// window, at most one pending per timer (a timer that comes due while its
// WM_TIMER still waits is not queued twice).
//
// With the system clock a service thread fires timers in real time; with any
// other clock they fire only when fireDue() is called (ManualClock::advance).
// Internal to the message core; every member may be called from any thread.
#pragma once
#include "platform/core/Message.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

namespace plat::detail {

class TimerService {
public:
    static TimerService& instance();

    bool set(WindowHandle window, std::uint32_t id, std::uint32_t intervalMs);
    bool kill(WindowHandle window, std::uint32_t id);
    void killWindow(WindowHandle window);
    // Posts WM_TIMER for every timer due on the installed clock.
    void fireDue();
    // The WM_TIMER of this timer has left its queue: it may be queued again.
    void taken(WindowHandle window, std::uint32_t id);
    // A new clock was installed: timers restart from its current time.
    void clockChanged(bool systemClock);

private:
    struct Timer {
        std::uint32_t intervalMs = 0;
        std::uint64_t dueMs = 0;
        bool pending = false;
    };
    using Key = std::pair<WindowHandle, std::uint32_t>;

    TimerService() = default;
    void run();
    void fireDueLocked(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable cv_;
    std::map<Key, Timer> timers_;
    bool systemClock_ = true;
    bool threadStarted_ = false;
};

} // namespace plat::detail
