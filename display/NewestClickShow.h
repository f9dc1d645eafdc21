// What a window that shows one click keeps of the clicks that arrive while
// detecting: only the newest, shown once per frame interval (about 16 ms)
// instead of once per click. A click deleted before its frame is forgotten.
//
// Threads: GUI thread only.
#pragma once
#include "platform/ui/CoalescedCall.h"

#include <functional>

class OldClick;

class NewestClickShow {
public:
    explicit NewestClickShow(std::function<void(OldClick&)> show);

    void Arrived(OldClick& click);
    void Forget(const OldClick* gone);
    // The waiting click is shown now.
    void Flush() { frame_.flush(); }
    const OldClick* Waiting() const { return click_; }

private:
    void ShowWaiting();

    std::function<void(OldClick&)> show_;
    OldClick* click_ = nullptr;
    plat::CoalescedCall frame_{[this] { ShowWaiting(); }};
};
