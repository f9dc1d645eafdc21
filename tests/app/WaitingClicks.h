// Clicks counted as waiting for the main window while an object of this
// class lives. Detection from a WAV file holds while more than
// MaxPendingClicks wait, as it does behind a main window that falls behind:
// a test adds MaxPendingClicks - 4 before a run starts to keep detection at
// most five clicks ahead of the main window, so that the run cannot reach
// the end of its data while the test thread is late, and a large count to
// hold the run where it is.
#pragma once
#include "acquisition/DetectionMessages.h"
#include "acquisition/DetectionThread.h"

#include <utility>

class WaitingClicks {
public:
    explicit WaitingClicks(int count) : count_(count) { PendingClicks() += count_; }
    WaitingClicks(const WaitingClicks&) = delete;
    WaitingClicks& operator=(const WaitingClicks&) = delete;
    ~WaitingClicks() { Release(); }
    void Release() { PendingClicks() -= std::exchange(count_, 0); }

private:
    int count_;
};
