// How the kernel schedules the threads that plat::Thread starts: their
// priority, and where a new thread may run until it has made its first step.
// Everything here is best effort: a call the kernel or the user's rights
// refuse leaves the thread as the kernel made it.
//
// Threads: applyPriority on the thread itself; a StartPlacement on the
// thread that starts the new one.
#pragma once
#include "platform/core/MessageCore.h"

#include <pthread.h>
#include <sched.h>

namespace plat::detail {

// Nice values for the priorities (raising one needs privileges). A Highest
// thread (the acquisition) also asks for short time slices, so that when it
// is woken it takes its processor from a busier thread at once instead of
// waiting up to a default slice (milliseconds) behind it; kernels without
// custom slices ignore that.
void applyPriority(Thread::Priority priority);

// Keeps a new thread off its creator's processor until it has made its first
// step (Thread::Placement::OffCreatorsProcessor), when the machine has
// another one for it.
class StartPlacement {
public:
    // Notes the creator's processor when `wanted`; does nothing yet.
    explicit StartPlacement(bool wanted);
    // Keeps the new thread off the creator's processor.
    void keepAway(pthread_t thread) const;
    // The new thread may run anywhere again.
    void release(pthread_t thread) const;
    // Asked for, and the creator may use another processor than its own.
    bool active() const { return active_; }

private:
    bool active_ = false;
    cpu_set_t allowed_{};
    cpu_set_t away_{};
};

} // namespace plat::detail
