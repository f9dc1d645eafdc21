// How a board driver tells the user that its start failed: the box (which
// never blocks the acquisition thread), counted among the failures shown so
// that the main window stops waiting for the start, and status 0.
//
// Threads: the acquisition thread.
#pragma once
#include "platform/core/Message.h"

#include <string>

// The box owned by the hidden window, then status 0.
void BoardStartFailed(const std::string& text, const std::string& caption, unsigned style = 0);
// A box (without an owner unless one is given), counted the same way; the
// status is left alone.
void BoardFailureBox(const std::string& text, const std::string& caption, plat::WindowHandle owner = 0);
