// The program's common message-box routine.
// From a worker thread (the acquisition thread, for instance) the box never
// blocks that thread: it is shown on the GUI thread and the caller gets the
// box's default answer at once.
//
// Threads: any thread.
#pragma once
#include "platform/core/Message.h"

#include <string>

int ShowMessageBox(plat::WindowHandle owner, const std::string& text, const std::string& caption,
                   unsigned style);
