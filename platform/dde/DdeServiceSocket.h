// Where a DDE service listens: "dde-<name>.sock" in the IPC folder (see
// platform/ipc/IpcFolder.h), the name in lower case so that services match
// without regard to case, and every byte other than a letter, a digit, '-'
// or '_' written as %XX so that any name makes one plain file name.
//
// Threads: plain functions; any thread.
#pragma once
#include "platform/ipc/IpcFolder.h"

#include <string>

namespace plat {

std::string ddeServiceSocketPath(const IpcFolder& folder, const std::string& service);

} // namespace plat
