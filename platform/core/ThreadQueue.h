// The message queue of one thread: posted messages (FIFO), sent messages
// waiting for an answer, the GUI's wake callback and the alive flag.
//
// Internal to the message core. Any thread may queue into it; only the owning
// thread takes messages out and waits on its condition variable.
#pragma once
#include "platform/core/Message.h"
#include "platform/core/MessageCore.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace plat::detail {

class ThreadQueue;

// A posted message and what frees its payload when it is dropped.
struct Posted {
    Message message;
    PayloadDeleter freePayload;
    bool fromTimer = false;   // a timer's WM_TIMER (cleared from the timer when taken)
};

// A sent message waiting on its sender's stack for the receiver's answer.
// `done` and `result` are written under the sender's queue mutex; `done` is
// atomic so that the sender may also watch it without the lock.
struct SentRecord {
    Message message;
    std::shared_ptr<ThreadQueue> sender;
    LResult result = 0;
    std::atomic<bool> done{false};
};

class ThreadQueue {
public:
    explicit ThreadQueue(ThreadId id) : id_(id) {}
    ThreadId id() const { return id_; }

    // Queues a posted message. When the queue is discarded the message comes
    // back in `rejected` (to be freed by the caller outside every lock) and
    // the result is false. `wake` receives the waker to call, if any.
    bool post(Posted&& posted, Posted& rejected, std::function<void()>& wake);
    // Queues a sent message; false when the queue is discarded.
    bool send(SentRecord* record, std::function<void()>& wake);

    // Owner only. Handles the sent messages waiting, unlocking around each
    // handler; returns with the lock held again.
    void handleSent(std::unique_lock<std::mutex>& lock);
    // Owner only: waits until the record is answered, handling sends meanwhile.
    void waitForAnswer(const SentRecord& record);
    // Owner only: the next posted message, waiting for one when `wait` is set.
    bool take(Posted& out, bool wait);

    // Removes the posted messages the predicate selects (returned so that the
    // caller frees their payloads outside the lock).
    std::deque<Posted> removeIf(const std::function<bool(const Posted&)>& select);
    // Ends the queue: later posts and sends are refused; waiting sends are
    // answered 0; the posted messages are returned for freeing.
    std::deque<Posted> discard();
    std::size_t postedCount();

    void setWaker(std::function<void()> wake);
    // Called by the owner when it starts pumping: the next arrival wakes again.
    void clearWakeRequest();
    // Makes the owner re-check whatever it waits for.
    void nudge();
    std::uint64_t nudges();
    // Waits (handling sends) until nudged, sent to, or the deadline passes.
    template <class TimePoint>
    void waitForNudge(std::uint64_t seen, TimePoint deadline);

    std::mutex& mutex() { return mutex_; }

private:
    std::function<void()> wakeLocked();
    static void answer(SentRecord* record, LResult result);

    const ThreadId id_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<Posted> posted_;
    std::deque<SentRecord*> sent_;
    std::function<void()> waker_;
    bool wakeRequested_ = false;
    bool alive_ = true;
    bool takeWaiting_ = false;   // the owner waits in take() for a post
    std::uint64_t nudges_ = 0;
};

template <class TimePoint>
void ThreadQueue::waitForNudge(std::uint64_t seen, TimePoint deadline)
{
    std::unique_lock lock(mutex_);
    handleSent(lock);
    cv_.wait_until(lock, deadline, [&] { return !sent_.empty() || nudges_ != seen; });
    handleSent(lock);
}

// The calling thread's queue, created (and given its ThreadId) on first use.
const std::shared_ptr<ThreadQueue>& currentQueue();
// The queue of a live thread, or null.
std::shared_ptr<ThreadQueue> queueOf(ThreadId thread);
// Destroys a window: unregisters it, kills its timers and frees the payloads
// of the posts still waiting for it. False when it did not exist.
bool destroyWindow(WindowHandle window);
// Runs the payload deleters of dropped messages.
void freePayloads(std::deque<Posted>& dropped);
// Ends the calling thread's queue now (also done when the thread exits):
// its windows are destroyed, its posts freed and its waiting senders answered.
void endCurrentThread();

// Runs a message's handler on the calling thread: the window's handler when
// the window exists and belongs to this thread, else nothing (0).
LResult callHandler(const Message& message);

} // namespace plat::detail
