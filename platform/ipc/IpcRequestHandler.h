// Answers one request from another process with this process's own message
// core: Find looks the window up by class and title, Post queues the message
// for the window's thread, Send waits until that thread has handled it and
// returns the handler's result.
//
// Threads: any thread except one that owns windows which may be sent to
// (Send waits for the owning thread); the listener calls it on a thread of
// its own per request.
#pragma once
#include "platform/ipc/IpcProtocol.h"

namespace plat {

IpcReply answerIpcRequest(const IpcRequest& request);

} // namespace plat
