// Turns this process's part in messages across processes on and off. A
// program whose windows other programs must find calls startIpc() at start
// (the functions of RemoteWindow.h call it too, on first use) and stopIpc()
// before it ends, which removes its socket.
//
// Threads: any thread.
#pragma once
#include "platform/ipc/IpcFolder.h"

namespace plat {

// Starts the listener if it is not running; false when its socket cannot be
// made (the process can still reach others, but they cannot reach it).
bool startIpc();
void stopIpc();
bool ipcRunning();

// The folder the listener uses, or the environment's when none runs.
IpcFolder ipcFolder();

} // namespace plat
