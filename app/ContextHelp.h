// The context-help keys as the application sees every queued message: F1
// alone is swallowed; Shift+F1 enters context-help mode, in which the next
// command is swallowed (no help topic exists to open) and Escape leaves the
// mode. A command chosen while F1 is held is swallowed too.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"

class ContextHelp {
public:
    // True when the message is swallowed.
    bool Filter(const plat::Message& message);
    bool InContextHelpMode() const { return contextHelpMode_; }

private:
    bool contextHelpMode_ = false;
    bool shiftDown_ = false;
    bool f1Down_ = false;
};
