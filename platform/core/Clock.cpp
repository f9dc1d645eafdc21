/*
 * Converts between calendar time and epoch milliseconds, and keeps the one clock that tickCount(),
 * sleepMs() and utcNow() read. installClock() swaps that clock under a mutex, while readers load
 * an atomic pointer and take no lock. After a swap or a manual advance the timer service is told,
 * with the locks here already released.
 */
#include "platform/core/Clock.h"

#include "platform/core/TimerService.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>

namespace plat {

std::int64_t epochMs(const SystemTime& time)
{
    using namespace std::chrono;
    const sys_days date = year{time.year} / month{time.month} / day{time.day};
    const std::int64_t ms = (std::int64_t{time.hour} * 60 + time.minute) * 60'000
                            + std::int64_t{time.second} * 1000 + time.milliseconds;
    return duration_cast<milliseconds>(date.time_since_epoch()).count() + ms;
}

SystemTime systemTimeFromEpochMs(std::int64_t ms)
{
    using namespace std::chrono;
    const sys_time<milliseconds> point{milliseconds{ms}};
    // floor rounds down before 1970 too, which keeps the rest from going negative: -1 gives
    // 1969-12-31 and a rest of 86,399,999, that is 23:59:59.999.
    const sys_days date = floor<days>(point);
    const year_month_day ymd{date};
    std::int64_t rest = (point - date).count();
    SystemTime time;
    time.year = static_cast<std::uint16_t>(static_cast<int>(ymd.year()));
    time.month = static_cast<std::uint16_t>(static_cast<unsigned>(ymd.month()));
    time.day = static_cast<std::uint16_t>(static_cast<unsigned>(ymd.day()));
    time.dayOfWeek = static_cast<std::uint16_t>(weekday{date}.c_encoding());
    time.milliseconds = static_cast<std::uint16_t>(rest % 1000);
    rest /= 1000;
    time.second = static_cast<std::uint16_t>(rest % 60);
    rest /= 60;
    time.minute = static_cast<std::uint16_t>(rest % 60);
    time.hour = static_cast<std::uint16_t>(rest / 60);
    return time;
}

namespace {

std::int64_t readClockMs(clockid_t id)
{
    timespec now{};
    ::clock_gettime(id, &now);
    return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}

class SystemClock : public Clock {
public:
    // The monotonic clock does not jump when the wall time is set, so intervals measured in ticks
    // stay right.
    std::uint64_t tickMs() override { return static_cast<std::uint64_t>(readClockMs(CLOCK_MONOTONIC)); }
    SystemTime utcNow() override { return systemTimeFromEpochMs(readClockMs(CLOCK_REALTIME)); }
    void sleepMs(std::uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

// The installed clock: `current` for the fast path, `owner` keeps it alive.
struct ClockSlot {
    std::mutex mutex;
    std::shared_ptr<Clock> system = std::make_shared<SystemClock>();
    // Members initialise in declaration order: owner needs system, and current needs owner.
    std::shared_ptr<Clock> owner = system;
    std::atomic<Clock*> current{owner.get()};
};

ClockSlot& slot()
{
    static ClockSlot* clocks = new ClockSlot;   // never destroyed: threads read it at exit
    return *clocks;
}

} // namespace

// The reference holds no ownership: whoever replaces a clock must keep the old one alive while
// another thread may still use it. Acquire pairs with the release store in installClock().
Clock& clock()
{
    return *slot().current.load(std::memory_order_acquire);
}

std::shared_ptr<Clock> installClock(std::shared_ptr<Clock> replacement)
{
    ClockSlot& clocks = slot();
    std::shared_ptr<Clock> previous;
    bool system = false;
    {
        std::lock_guard lock(clocks.mutex);
        previous = clocks.owner;
        clocks.owner = replacement ? std::move(replacement) : clocks.system;
        // Worked out under the lock, from the result, so passing the system clock itself counts
        // the same as passing null.
        system = clocks.owner == clocks.system;
        clocks.current.store(clocks.owner.get(), std::memory_order_release);
    }
    detail::TimerService::instance().clockChanged(system);
    return previous;
}

std::uint32_t tickCount()
{
    // Keeps the low 32 bits, so it wraps after about 49.7 days. Unsigned differences survive the
    // wrap: 5 - 4,294,967,290 is 11.
    return static_cast<std::uint32_t>(clock().tickMs());
}

void sleepMs(std::uint32_t ms)
{
    clock().sleepMs(ms);
}

SystemTime utcNow()
{
    return clock().utcNow();
}

// ---- ManualClock ----

struct ManualClock::State {
    std::mutex mutex;
    std::uint64_t startMs = 0;
    std::uint64_t nowMs = 0;
    std::int64_t startEpochMs = 0;
};

ManualClock::ManualClock(std::uint64_t startMs, SystemTime start) : state_(std::make_shared<State>())
{
    state_->startMs = state_->nowMs = startMs;
    state_->startEpochMs = epochMs(start);
}

std::uint64_t ManualClock::tickMs()
{
    std::lock_guard lock(state_->mutex);
    return state_->nowMs;
}

SystemTime ManualClock::utcNow()
{
    std::lock_guard lock(state_->mutex);
    // Started at tick 1000 and 12:00:00.000, advance(1500) makes nowMs 2500 and the time
    // 12:00:01.500.
    return systemTimeFromEpochMs(state_->startEpochMs
                                 + static_cast<std::int64_t>(state_->nowMs - state_->startMs));
}

void ManualClock::sleepMs(std::uint32_t ms)
{
    advance(ms);
}

void ManualClock::advance(std::uint32_t ms)
{
    {
        std::lock_guard lock(state_->mutex);
        state_->nowMs += ms;
    }
    // Outside the lock: the mutex is not recursive, and reading this clock takes it again.
    detail::TimerService::instance().fireDue();
}

} // namespace plat
