// A point in time by which a socket exchange must be over. Runs on the
// steady clock, not on the program's clock: a test that drives the program's
// clock by hand must not stop sockets from timing out.
//
// Threads: a value type; each thread uses its own.
#pragma once
#include <algorithm>
#include <chrono>

namespace plat {

class Deadline {
public:
    explicit Deadline(std::chrono::milliseconds timeout)
        : end_(std::chrono::steady_clock::now() + std::clamp(timeout, std::chrono::milliseconds(0), kLongest)) {}

    bool expired() const { return std::chrono::steady_clock::now() >= end_; }

    // What is left, in whole milliseconds rounded up (0 once expired), as poll() takes it.
    int remainingMs() const
    {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end_ - std::chrono::steady_clock::now());
        return static_cast<int>(std::clamp(left, std::chrono::milliseconds(0), kLongest).count());
    }

private:
    // Longer waits are cut to a day, so adding the timeout to now() never overflows.
    static constexpr std::chrono::milliseconds kLongest = std::chrono::hours(24);
    std::chrono::steady_clock::time_point end_;
};

} // namespace plat
