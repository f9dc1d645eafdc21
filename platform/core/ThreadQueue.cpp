#include "platform/core/ThreadQueue.h"

#include "platform/core/TimerService.h"
#include "platform/core/WindowRegistry.h"

#include <utility>

namespace plat::detail {

std::function<void()> ThreadQueue::wakeLocked()
{
    if (!waker_ || wakeRequested_)
        return {};
    wakeRequested_ = true;
    return waker_;
}

// The owner is notified after the lock is released, so that it does not
// wake only to block on the mutex.
bool ThreadQueue::post(Posted&& posted, Posted& rejected, std::function<void()>& wake)
{
    bool notify = false;
    {
        std::lock_guard lock(mutex_);
        if (!alive_) {
            rejected = std::move(posted);
            return false;
        }
        posted_.push_back(std::move(posted));
        wake = wakeLocked();
        // Only take() waits for posts: the other waits would wake for nothing.
        notify = takeWaiting_;
    }
    if (notify)
        cv_.notify_one();
    return true;
}

bool ThreadQueue::send(SentRecord* record, std::function<void()>& wake)
{
    {
        std::lock_guard lock(mutex_);
        if (!alive_)
            return false;
        sent_.push_back(record);
        wake = wakeLocked();
    }
    cv_.notify_one();
    return true;
}

void ThreadQueue::answer(SentRecord* record, LResult result)
{
    // The record lives on the sender's stack and may vanish as soon as `done`
    // is seen, so keep the sender's queue in hand until the notification.
    std::shared_ptr<ThreadQueue> sender = record->sender;
    {
        std::lock_guard lock(sender->mutex_);
        record->result = result;
        record->done.store(true, std::memory_order_release);
    }
    sender->cv_.notify_one();
}

void ThreadQueue::handleSent(std::unique_lock<std::mutex>& lock)
{
    while (!sent_.empty()) {
        SentRecord* record = sent_.front();
        sent_.pop_front();
        lock.unlock();
        answer(record, callHandler(record->message));
        lock.lock();
    }
}

void ThreadQueue::waitForAnswer(const SentRecord& record)
{
    // No spinning first: measured, it slows the round trip on a busy machine
    // by taking the processor the receiver needs.
    std::unique_lock lock(mutex_);
    for (;;) {
        handleSent(lock);
        if (record.done.load(std::memory_order_acquire))
            return;
        cv_.wait(lock, [&] { return record.done.load(std::memory_order_acquire) || !sent_.empty(); });
    }
}

bool ThreadQueue::take(Posted& out, bool wait)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        handleSent(lock);
        if (!posted_.empty())
            break;
        if (!wait)
            return false;
        takeWaiting_ = true;
        cv_.wait(lock, [&] { return !posted_.empty() || !sent_.empty(); });
        takeWaiting_ = false;
    }
    out = std::move(posted_.front());
    posted_.pop_front();
    lock.unlock();
    if (out.fromTimer)
        TimerService::instance().taken(out.message.window, static_cast<std::uint32_t>(out.message.wParam));
    return true;
}

std::deque<Posted> ThreadQueue::removeIf(const std::function<bool(const Posted&)>& select)
{
    std::deque<Posted> removed;
    std::lock_guard lock(mutex_);
    for (auto it = posted_.begin(); it != posted_.end();) {
        if (select(*it)) {
            removed.push_back(std::move(*it));
            it = posted_.erase(it);
        } else {
            ++it;
        }
    }
    return removed;
}

std::deque<Posted> ThreadQueue::discard()
{
    std::deque<Posted> posted;
    std::deque<SentRecord*> sent;
    {
        std::lock_guard lock(mutex_);
        alive_ = false;
        posted.swap(posted_);
        sent.swap(sent_);
        waker_ = nullptr;
    }
    for (SentRecord* record : sent)
        answer(record, 0);
    return posted;
}

std::size_t ThreadQueue::postedCount()
{
    std::lock_guard lock(mutex_);
    return posted_.size();
}

void ThreadQueue::setWaker(std::function<void()> wake)
{
    std::function<void()> now;
    {
        std::lock_guard lock(mutex_);
        waker_ = std::move(wake);
        wakeRequested_ = false;
        // Messages already waiting must not sit until the next arrival.
        if (waker_ && (!posted_.empty() || !sent_.empty()))
            now = wakeLocked();
    }
    if (now)
        now();
}

void ThreadQueue::clearWakeRequest()
{
    std::lock_guard lock(mutex_);
    wakeRequested_ = false;
}

void ThreadQueue::nudge()
{
    {
        std::lock_guard lock(mutex_);
        ++nudges_;
    }
    cv_.notify_one();
}

std::uint64_t ThreadQueue::nudges()
{
    std::lock_guard lock(mutex_);
    return nudges_;
}

} // namespace plat::detail
