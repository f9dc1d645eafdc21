// The clock the program and its timers run on: the system clock, or a clock
// that tests drive by hand.
#pragma once
#include <cstdint>
#include <memory>

namespace plat {

// Calendar time with milliseconds, UTC.
struct SystemTime {
    std::uint16_t year = 0, month = 0, dayOfWeek = 0, day = 0;
    std::uint16_t hour = 0, minute = 0, second = 0, milliseconds = 0;
};

// Milliseconds since 1970-01-01 UTC and back (dayOfWeek is filled in, 0 = Sunday).
std::int64_t epochMs(const SystemTime& time);
SystemTime systemTimeFromEpochMs(std::int64_t ms);

// Who may call: any thread. The installed clock must outlive its use; tests
// install one at the start and restore the system clock at the end.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint64_t tickMs() = 0;       // milliseconds since an arbitrary start
    virtual SystemTime utcNow() = 0;
    virtual void sleepMs(std::uint32_t ms) = 0;
};

// The installed clock (the system clock until a test installs another).
Clock& clock();
// Installs a clock; null restores the system clock. Returns the previous one.
std::shared_ptr<Clock> installClock(std::shared_ptr<Clock> replacement);

std::uint32_t tickCount();                    // 32-bit milliseconds, wraps
void sleepMs(std::uint32_t ms);               // handles no messages
SystemTime utcNow();

// A clock that only moves when told: advance() runs due timers' posts.
class ManualClock : public Clock {
public:
    explicit ManualClock(std::uint64_t startMs = 0, SystemTime start = {2010, 3, 5, 12, 0, 0, 0, 0});
    std::uint64_t tickMs() override;
    SystemTime utcNow() override;
    void sleepMs(std::uint32_t ms) override;  // advances the clock
    void advance(std::uint32_t ms);
private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace plat
