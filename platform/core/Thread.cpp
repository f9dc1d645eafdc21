#include "platform/core/MessageCore.h"

#include "platform/core/ThreadQueue.h"

#include <atomic>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace plat {

struct Thread::State {
    std::thread thread;
    std::atomic<ThreadId> id{0};
    std::atomic<bool> finished{false};
    std::atomic<ThreadId> joiner{0};
};

namespace {

// Nice values for the priorities; raising one needs privileges, so a failure
// leaves the thread at normal priority.
void applyPriority(Thread::Priority priority)
{
    if (priority == Thread::Priority::Normal)
        return;
    const int nice = priority == Thread::Priority::Highest ? -5 : 5;
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    (void)::setpriority(PRIO_PROCESS, tid, nice);
}

} // namespace

Thread::~Thread()
{
    join();
}

void Thread::start(std::function<void()> body, Priority priority)
{
    join();
    auto state = std::make_shared<State>();
    state->thread = std::thread([state, body = std::move(body), priority] {
        applyPriority(priority);
        state->id.store(currentThread());
        state->id.notify_all();
        body();
        detail::endCurrentThread();
        state->finished.store(true);
        if (ThreadId joiner = state->joiner.load())
            wakeThread(joiner);
    });
    state->id.wait(0);
    id_ = state->id.load();
    state_ = std::move(state);
}

bool Thread::running() const
{
    return state_ && !state_->finished.load();
}

void Thread::join()
{
    if (!state_)
        return;
    if (state_->thread.get_id() == std::this_thread::get_id()) {
        // A thread cannot wait for itself: let it end on its own.
        state_->thread.detach();
        state_.reset();
        return;
    }
    state_->joiner.store(currentThread());
    auto state = state_;
    waitFor([&] { return state->finished.load(); });
    state->thread.join();
    state_.reset();
}

} // namespace plat
