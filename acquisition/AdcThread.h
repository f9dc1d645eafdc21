// The acquisition thread: created once when the main window is set up, it
// owns a hidden window that answers the other threads' queries, and it ends
// on AdcMsgQuit.
//
// This build runs no input device: the status stays 0 (idle), the queries
// answer 0, start and stop requests change nothing.
//
// Threads: AdcThreadProc runs on the acquisition thread; the GUI thread
// creates and joins the thread through g_AdcThreadHandle.
#pragma once
#include "platform/core/MessageCore.h"

#include <atomic>
#include <cstdint>
#include <memory>

// The thread (null when it does not exist) and its id (0 once it has ended).
extern std::unique_ptr<plat::Thread> g_AdcThreadHandle;
extern std::atomic<plat::ThreadId> g_AdcThreadId;
// Acquisition status: 0 idle, 1 running, 2 starting, 3 stopping, 4 end of data.
extern std::atomic<std::uint32_t> g_AdcStatus;

// Thread body: creates the hidden window, posts AdcMsgWindow with its handle
// to the owner (the main window) and runs the message loop until AdcMsgQuit.
int AdcThreadProc(plat::WindowHandle owner);
