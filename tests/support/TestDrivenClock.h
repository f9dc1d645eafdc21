// A clock for tests that run the program's threads: timers fire only when
// the test moves it on, while sleeps take real time, so that the
// acquisition and detection threads run as they do.
#pragma once
#include "platform/core/Clock.h"

#include <chrono>
#include <thread>

namespace testclock {

class TestDrivenClock : public plat::ManualClock {
public:
    void sleepMs(std::uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

} // namespace testclock
