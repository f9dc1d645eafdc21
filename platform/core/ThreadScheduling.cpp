#include "platform/core/ThreadScheduling.h"

#include <cerrno>
#include <cstdint>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace plat::detail {

namespace {

// The longest time slice a Highest thread asks for.
constexpr std::uint64_t kPromptSliceNs = 100'000;

// The kernel's argument of sched_setattr(2), which the C library does not
// declare.
struct SchedulingAttributes {
    std::uint32_t size;
    std::uint32_t policy;
    std::uint64_t flags;
    std::int32_t nice;
    std::uint32_t priority;
    std::uint64_t runtime;
    std::uint64_t deadline;
    std::uint64_t period;
};

// Short slices at the thread's present nice value, which asking for them
// must not change.
void askForShortSlices(id_t tid)
{
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, tid);
    if (errno != 0)
        return;
    SchedulingAttributes attributes{};
    attributes.size = sizeof attributes;
    attributes.policy = SCHED_OTHER;
    attributes.nice = nice;
    attributes.runtime = kPromptSliceNs;
    (void)::syscall(SYS_sched_setattr, tid, &attributes, 0);
}

} // namespace

void applyPriority(Thread::Priority priority)
{
    if (priority == Thread::Priority::Normal)
        return;
    const int nice = priority == Thread::Priority::Highest ? -5 : 5;
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    (void)::setpriority(PRIO_PROCESS, tid, nice);
    if (priority == Thread::Priority::Highest)
        askForShortSlices(tid);
}

StartPlacement::StartPlacement(bool wanted)
{
    const int here = wanted ? ::sched_getcpu() : -1;
    if (here < 0 || ::sched_getaffinity(0, sizeof allowed_, &allowed_) != 0 || !CPU_ISSET(here, &allowed_) ||
        CPU_COUNT(&allowed_) < 2)
        return;
    away_ = allowed_;
    CPU_CLR(here, &away_);
    active_ = true;
}

void StartPlacement::keepAway(pthread_t thread) const
{
    if (active_)
        (void)::pthread_setaffinity_np(thread, sizeof away_, &away_);
}

void StartPlacement::release(pthread_t thread) const
{
    if (active_)
        (void)::pthread_setaffinity_np(thread, sizeof allowed_, &allowed_);
}

} // namespace plat::detail
