// Which messages other processes may post or send to this process's windows.
// Messages a program uses inside itself often carry addresses in wParam or
// lParam; one of those from another process would make the handler use a
// wild pointer. So the listener delivers only the numbers a program names
// here as meant for other programs, and refuses every other one. A process
// that names none takes none (finding its windows still works).
//
// Threads: any thread.
#pragma once
#include <cstdint>

namespace plat {

// Lets other processes post and send the messages first..last (inclusive).
void acceptFromOtherProcesses(std::uint32_t first, std::uint32_t last);
inline void acceptFromOtherProcesses(std::uint32_t message)
{
    acceptFromOtherProcesses(message, message);
}

bool acceptedFromOtherProcesses(std::uint32_t message);

} // namespace plat
