/*
 * Finds windows in other processes and posts or sends messages to them, using a new connection for
 * each request. Calls aimed at this process go straight to the message core; the others go through
 * exchange(), which writes one frame to the target's socket and reads one back. While a send
 * waits, the calling thread goes on handling messages sent to it, because the target's handler may
 * itself send to this thread and would otherwise wait on it in turn.
 */
#include "platform/ipc/RemoteWindow.h"

#include "platform/core/MessageCore.h"
#include "platform/ipc/Frame.h"
#include "platform/ipc/IpcProtocol.h"
#include "platform/ipc/IpcService.h"

#include <cerrno>
#include <unistd.h>

namespace plat {

namespace {

using namespace std::chrono_literals;

// How the caller waits for a reply.
enum class Waiting {
    Plain,             // blocked in poll()
    HandlingSends,     // handling the messages sent to the calling thread meanwhile
};

// Waits for the reply while handling the messages sent to the calling thread
// (the core re-checks the socket every few milliseconds).
bool awaitReplyHandlingSends(UnixSocket& socket, const Deadline& deadline)
{
    // The zero deadline makes this a mere check, leaving the waiting to waitFor(), which can
    // handle sends between checks.
    return waitFor([&socket] { return socket.waitReadable(Deadline(0ms)); },
                   std::chrono::milliseconds(deadline.remainingMs()));
}

// One request to one process and its reply; nothing when the process has
// no socket, did not answer in time or answered nonsense.
std::optional<IpcReply> exchange(pid_t process, const IpcRequest& request, std::chrono::milliseconds timeout,
                                 Waiting waiting)
{
    const auto bytes = encodeRequest(request);
    if (!bytes)
        return std::nullopt;
    const IpcFolder folder = ipcFolder();
    // One deadline covers connecting, writing, waiting and reading: if connecting takes 200 ms of
    // a 500 ms timeout, 300 ms remain for the rest.
    const Deadline deadline(timeout);
    int error = 0;
    UnixSocket socket = UnixSocket::connectBefore(folder.socketPath(process), deadline, &error);
    if (!socket.valid()) {
        // A refused connection means the socket file exists but nobody listens on it, as after a
        // process that ended without removing it. Other errors, such as a timeout, do not suggest
        // that, so the file is left alone.
        if (error == ECONNREFUSED)
            folder.removeIfDead(process);
        return std::nullopt;
    }
    if (!writeFrame(socket, *bytes, deadline))
        return std::nullopt;
    if (waiting == Waiting::HandlingSends && !awaitReplyHandlingSends(socket, deadline))
        return std::nullopt;
    const auto frame = readFrame(socket, sizeof(IpcReplyRecord), deadline);
    return frame ? decodeReply(*frame) : std::nullopt;
}

std::int32_t ownProcess()
{
    return static_cast<std::int32_t>(::getpid());
}

IpcRequest messageRequest(IpcRequestKind kind, const RemoteWindow& target, std::uint32_t id, WParam wParam,
                          LParam lParam)
{
    IpcRequest request;
    request.kind = kind;
    request.window = target.window;
    request.message = id;
    request.wParam = static_cast<std::uint64_t>(wParam);
    request.lParam = static_cast<std::int64_t>(lParam);
    return request;
}

} // namespace

std::optional<RemoteWindow> findWindowAnyProcess(const std::string& className, const std::string& title,
                                                 std::chrono::milliseconds timeoutEach)
{
    // The result is ignored on purpose: without a listener this process cannot be reached, but it
    // can still search the others.
    startIpc();
    if (const WindowHandle local = findWindow(className, title))
        return RemoteWindow{ownProcess(), local};

    IpcRequest request;
    request.kind = IpcRequestKind::Find;
    request.className = className;
    request.title = title;
    // The timeout applies to each process in turn, so three silent ones at 200 ms can take about
    // 600 ms. The ids ascend, so the lowest one with a match wins.
    for (const pid_t process : ipcFolder().processes()) {
        if (process == ownProcess())
            continue;
        const auto reply = exchange(process, request, timeoutEach, Waiting::Plain);
        if (reply && reply->status == IpcStatus::Ok && reply->window != 0)
            return RemoteWindow{static_cast<std::int32_t>(process), reply->window};
    }
    return std::nullopt;
}

bool postRemote(const RemoteWindow& target, std::uint32_t id, WParam wParam, LParam lParam,
                std::chrono::milliseconds timeout)
{
    if (target.process == ownProcess())
        return postMessage(target.window, id, wParam, lParam);
    // Zero and negative ids name no single process, so they are turned away before a socket path
    // is made from them.
    if (target.process <= 0)
        return false;
    startIpc();
    const auto reply = exchange(target.process, messageRequest(IpcRequestKind::Post, target, id, wParam, lParam),
                                timeout, Waiting::Plain);
    return reply && reply->status == IpcStatus::Ok;
}

std::optional<LResult> sendRemote(const RemoteWindow& target, std::uint32_t id, WParam wParam, LParam lParam,
                                  std::chrono::milliseconds timeout)
{
    if (target.process == ownProcess()) {
        // Checked first because sendMessage() gives 0 for a missing window too, which would look
        // like a handler's result.
        if (!isWindow(target.window))
            return std::nullopt;
        return sendMessage(target.window, id, wParam, lParam);
    }
    if (target.process <= 0)
        return std::nullopt;
    // Started before the request goes out, so that the target's handler can reach this process's
    // windows while the call waits.
    startIpc();
    const auto reply = exchange(target.process, messageRequest(IpcRequestKind::Send, target, id, wParam, lParam),
                                timeout, Waiting::HandlingSends);
    // A missing window, a refusal and a timeout all give nothing, while a handler's 0 comes back
    // as 0. After a timeout the target may still handle the message, so nothing does not prove
    // that it was not delivered.
    if (!reply || reply->status != IpcStatus::Ok)
        return std::nullopt;
    return static_cast<LResult>(reply->result);
}

} // namespace plat
