// Answers one request from another process with this process's own message
// core: Find looks the window up by class and title, Post queues the message
// for the window's thread, Send waits until that thread has handled it and
// returns the handler's result. Post and Send of a message the process does
// not take from others (RemoteAccess.h) are refused unseen.
//
// Threads: any thread; Send waits until the window's thread has handled the
// message. The listener calls it on a thread of its own per request.
#pragma once
#include "platform/ipc/IpcProtocol.h"

namespace plat {

IpcReply answerIpcRequest(const IpcRequest& request);

} // namespace plat
