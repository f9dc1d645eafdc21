// Work done at screen rate: request() asks for a function to run once on
// the GUI thread's event loop within one frame interval (about 16 ms), and
// every request made before it runs is served by that one run. flush() runs
// it at once when a request waits. Without an event loop (no application)
// a request runs the function at once.
//
// Threads: GUI thread only.
#pragma once
#include <chrono>
#include <functional>
#include <memory>

namespace plat {

class CoalescedCall {
public:
    static constexpr std::chrono::milliseconds kFrameInterval{16};

    explicit CoalescedCall(std::function<void()> run, std::chrono::milliseconds interval = kFrameInterval);
    ~CoalescedCall();
    CoalescedCall(const CoalescedCall&) = delete;
    CoalescedCall& operator=(const CoalescedCall&) = delete;

    void request();
    bool pending() const;
    // Runs the function now when a request waits (and no later for it).
    void flush();
    // Forgets a waiting request.
    void cancel();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
