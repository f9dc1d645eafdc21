// A clock for tests of long walks: it moves on one millisecond each time it
// is read, so that a walk that looks at the clock shows its progress as
// often as a slow machine would.
#pragma once
#include "platform/core/Clock.h"

namespace testclock {

class SteppingClock : public plat::Clock {
public:
    std::uint64_t tickMs() override { return ++now_; }
    plat::SystemTime utcNow() override { return {2010, 3, 5, 5, 12, 0, 0, 0}; }
    void sleepMs(std::uint32_t ms) override { now_ += ms; }

private:
    std::uint64_t now_ = 0;
};

} // namespace testclock
