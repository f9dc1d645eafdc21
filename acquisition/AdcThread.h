// The acquisition thread: created once when the main window is set up, it
// runs at the highest priority until the program ends. It owns the hidden
// window "VelmoraADCWndClass", runs one input device at a time and fills the
// circular buffer the detection thread reads. It announces its window to the
// main window with AdcMsgWindow and every status change with AdcMsgStatus.
//
// Threads: AdcThreadProc runs on the acquisition thread. The GUI thread
// creates it (AdcCreateThread, or its own Thread running AdcThreadProc) and
// ends it (AdcMsgQuit, then a join of g_AdcThreadHandle).
#pragma once
#include "acquisition/AdcStatus.h"
#include "platform/core/MessageCore.h"

#include <atomic>
#include <cstdint>
#include <memory>

// The thread (null when it does not exist) and its id (0 once it has ended).
extern std::unique_ptr<plat::Thread> g_AdcThreadHandle;
extern std::atomic<plat::ThreadId> g_AdcThreadId;

// Thread body: creates the hidden window, posts AdcMsgWindow with its handle
// to the owner (the main window) and runs the message loop until AdcMsgQuit;
// a device still running then is released before the thread ends.
int AdcThreadProc(plat::WindowHandle owner);

// Starts the thread at the highest priority for that owner and stores its
// handle and id.
void AdcCreateThread(plat::WindowHandle owner);
// Posts AdcMsgQuit and waits for the thread to end (handling messages sent
// to the caller meanwhile), then drops the handle.
void AdcEndThread();
