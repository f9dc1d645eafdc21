/*
 * Runs jobs on one worker thread in the order they were posted. Post and the destructor change the
 * queue and ending_ under mutex_, then wake Serve; Run posts a job as well, but waits until it is
 * done.
 */
#include "identification/MatlabEngineThread.h"

#include "platform/core/MessageCore.h"

#include <atomic>
#include <chrono>
#include <memory>

// thread_ is declared last, so the mutex, queue and flag exist before Serve first touches them.
MatlabEngineThread::MatlabEngineThread() : thread_([this] { Serve(); }) {}

MatlabEngineThread::~MatlabEngineThread()
{
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void MatlabEngineThread::Post(std::function<void()> job)
{
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void MatlabEngineThread::Run(const std::function<void()>& job, const std::function<void()>& waiting)
{
    const auto done = std::make_shared<std::atomic<bool>>(false);
    const plat::ThreadId caller = plat::currentThread();
    Post([&job, done, caller] {
        job();
        done->store(true);
        // Comes after the store, so that the woken caller finds done set.
        plat::wakeThread(caller);
    });
    while (!plat::waitFor([&] { return done->load(); }, std::chrono::milliseconds(100)))
        if (waiting)
            waiting();
}

void MatlabEngineThread::Serve()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
            if (jobs_.empty())
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs outside the lock, so that Post never waits for a long job.
        job();
    }
}
