// The thread that opens the Matlab engine and holds it until it is closed.
// The engine's Octave is killed when the thread that started it ends (so
// that it never outlives the program), which a passing worker would do at
// once: this thread lives as long as the engine. It also shows the boxes
// that must not stop the GUI thread in the middle of a click (a box asked
// for from a thread other than the GUI's is shown without waiting).
//
// Threads: made, used and destroyed by one thread (the GUI thread).
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class MatlabEngineThread {
public:
    MatlabEngineThread();
    // Runs what is queued, then ends and is joined.
    ~MatlabEngineThread();
    MatlabEngineThread(const MatlabEngineThread&) = delete;
    MatlabEngineThread& operator=(const MatlabEngineThread&) = delete;

    // Runs the job on the thread and waits for it, handling the messages
    // sent to the caller and calling waiting() about every 100 ms meanwhile.
    void Run(const std::function<void()>& job, const std::function<void()>& waiting = {});
    // Queues the job and returns at once.
    void Post(std::function<void()> job);

private:
    void Serve();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool ending_ = false;
    std::thread thread_;
};
