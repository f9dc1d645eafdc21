// Windows of other processes of this user: found by class and/or title,
// posted to, and sent to with a result. Only the message number, wParam and
// lParam cross; pointers and payloads do not. A window of this process is
// reached through the message core directly.
//
// Every call waits at most its timeout for an answer, so a hung process
// never blocks the caller for good. Processes that have ended are skipped,
// and their sockets removed.
//
// Threads: any thread. A thread waiting in sendRemote() still handles the
// messages sent to it meanwhile (as in sendMessage()), so a window's handler
// may in turn send to the waiting thread's windows without a deadlock.
#pragma once
#include "platform/core/Message.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace plat {

struct RemoteWindow {
    std::int32_t process = 0;   // process id
    WindowHandle window = 0;    // handle within that process
    bool operator==(const RemoteWindow&) const = default;
};

// Finds a window by class and/or title (an empty string matches any): in
// this process first, then in the others in ascending process id. Each other
// process has timeoutEach to answer. Nothing when no process has one.
std::optional<RemoteWindow> findWindowAnyProcess(const std::string& className, const std::string& title,
                                                 std::chrono::milliseconds timeoutEach = std::chrono::seconds(1));

// Queues the message for the window; false when the window or its process
// is gone or did not answer in time.
bool postRemote(const RemoteWindow& target, std::uint32_t id, WParam wParam = 0, LParam lParam = 0,
                std::chrono::milliseconds timeout = std::chrono::seconds(1));

// Has the window's thread handle the message and returns the handler's
// result; nothing when the window or its process is gone or the answer did
// not come in time (the message may still be handled later). Within this
// process it is sendMessage(), which waits as long as the handler takes.
std::optional<LResult> sendRemote(const RemoteWindow& target, std::uint32_t id, WParam wParam = 0,
                                  LParam lParam = 0, std::chrono::milliseconds timeout = std::chrono::seconds(5));

} // namespace plat
