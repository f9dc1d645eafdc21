#include "platform/core/MessageCore.h"

#include "platform/core/ThreadQueue.h"
#include "platform/core/ThreadScheduling.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace plat {

struct Thread::State {
    std::thread thread;
    std::atomic<ThreadId> id{0};
    std::atomic<bool> finished{false};
    std::atomic<ThreadId> joiner{0};
};

namespace {

// How long a creator that must not sleep waits for a new thread's first
// step without sleeping; a thread that has not stepped by then is waited
// for asleep.
constexpr std::chrono::microseconds kFirstStepSpin{1000};

void waitAwakeForFirstStep(const std::atomic<ThreadId>& id)
{
    const auto until = std::chrono::steady_clock::now() + kFirstStepSpin;
    while (id.load() == 0 && std::chrono::steady_clock::now() < until) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    id.wait(0);
}

} // namespace

Thread::~Thread()
{
    join();
}

void Thread::start(std::function<void()> body, Priority priority, Placement placement)
{
    join();
    auto state = std::make_shared<State>();
    const detail::StartPlacement offCreator(placement == Placement::OffCreatorsProcessor);
    state->thread = std::thread([state, body = std::move(body), priority] {
        detail::applyPriority(priority);
        state->id.store(currentThread());
        state->id.notify_all();
        body();
        detail::endCurrentThread();
        state->finished.store(true);
        if (ThreadId joiner = state->joiner.load())
            wakeThread(joiner);
    });
    if (offCreator.active()) {
        offCreator.keepAway(state->thread.native_handle());
        waitAwakeForFirstStep(state->id);
        offCreator.release(state->thread.native_handle());
    } else {
        state->id.wait(0);
    }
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
