// This process's message listener: a socket "<pid>.sock" in the IPC folder
// and a thread that accepts connections on it. Each connection carries one
// request and gets one reply, answered on a short-lived thread of its own so
// that a Send waiting for a busy window never holds up other requests (nor a
// request that the busy window's own handler makes of this process).
// Unreadable requests get a BadRequest reply or, if not even framed, none.
// At most 32 connections are served at once; when all are taken, the oldest
// one that has not yet sent its whole request is hung up on.
//
// Threads: start() and stop() from one thread at a time (IpcService keeps
// the process's single listener under its lock).
#pragma once
#include "platform/ipc/IpcFolder.h"
#include "platform/ipc/UnixSocket.h"

#include <memory>
#include <thread>

namespace plat {

class IpcListener {
public:
    explicit IpcListener(IpcFolder folder);
    ~IpcListener();   // stops
    IpcListener(const IpcListener&) = delete;
    IpcListener& operator=(const IpcListener&) = delete;

    // Prepares the folder, binds the socket and starts the thread; false
    // when the folder or the socket cannot be made.
    bool start();
    // Stops accepting and removes the socket; waits a little while for
    // requests being answered (a handler that never returns is left behind).
    void stop();
    bool running() const { return thread_.joinable(); }
    const IpcFolder& folder() const { return folder_; }

    // The connections being served (IpcListener.cpp).
    struct Connections;

private:
    void run();

    IpcFolder folder_;
    UnixSocket listening_;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::thread thread_;
    std::shared_ptr<Connections> connections_;
};

} // namespace plat
