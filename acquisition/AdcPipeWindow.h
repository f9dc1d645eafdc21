// The pipe's part of the hidden acquisition window: the registered messages
// of the pipe program, timer 3 and the frames a query asks to pull from the
// pipe first.
//
// Threads: the acquisition thread, from the hidden window's handler.
#pragma once
#include "platform/core/Message.h"

#include <cstdint>

// Handles the message when it is the pipe's, with its result; false for
// any other message. A query (AdcMsgQuery) with a non-zero wParam first
// reads up to that many frames from an open pipe and is then left to the
// caller (false). After the end of the data a query without a count pulls
// what is left in the pipe, as far as the frames the caller has not yet
// consumed leave room, so the detector sees every frame before it ends.
bool PipeWindowMessage(std::uint32_t id, plat::WParam wParam, plat::LParam lParam, plat::LResult& result);
