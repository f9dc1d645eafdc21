/*
 * Picks the function for a request's kind from a small table and lets it act on this process's
 * windows through the message core. Post and Send check the accepted ranges before they touch the
 * window, so a refused message gets the same reply whether or not its window exists.
 */
#include "platform/ipc/IpcRequestHandler.h"

#include "platform/core/MessageCore.h"
#include "platform/ipc/RemoteAccess.h"

#include <array>
#include <utility>

namespace plat {

namespace {

IpcReply answerFind(const IpcRequest& request)
{
    const WindowHandle window = findWindow(request.className, request.title);
    // Handle 0 stands for no match, so it decides the status as well as filling the reply.
    return {window ? IpcStatus::Ok : IpcStatus::NoWindow, window, 0};
}

IpcReply answerPost(const IpcRequest& request)
{
    if (!acceptedFromOtherProcesses(request.message))
        return {IpcStatus::Refused, request.window, 0};
    // Ok here means only that the message was queued; the handler's result is not part of the
    // reply.
    const bool posted = postMessage(request.window, request.message, static_cast<WParam>(request.wParam),
                                    static_cast<LParam>(request.lParam));
    return {posted ? IpcStatus::Ok : IpcStatus::NoWindow, request.window, 0};
}

IpcReply answerSend(const IpcRequest& request)
{
    if (!acceptedFromOtherProcesses(request.message))
        return {IpcStatus::Refused, request.window, 0};
    // sendMessage() gives 0 for a missing window as well as for a handler
    // that returns 0; the caller is told which.
    if (!isWindow(request.window))
        return {IpcStatus::NoWindow, request.window, 0};
    const LResult result = sendMessage(request.window, request.message, static_cast<WParam>(request.wParam),
                                       static_cast<LParam>(request.lParam));
    return {IpcStatus::Ok, request.window, static_cast<std::int64_t>(result)};
}

using Answer = IpcReply (*)(const IpcRequest&);
// A new request kind needs a row here as well as a wider knownKind() in the decoder; without the
// row it ends in the BadRequest below.
constexpr std::array<std::pair<IpcRequestKind, Answer>, 3> kAnswers{{
    {IpcRequestKind::Find, answerFind},
    {IpcRequestKind::Post, answerPost},
    {IpcRequestKind::Send, answerSend},
}};

} // namespace

IpcReply answerIpcRequest(const IpcRequest& request)
{
    for (const auto& [kind, answer] : kAnswers) {
        if (kind == request.kind)
            return answer(request);
    }
    return {IpcStatus::BadRequest, 0, 0};
}

} // namespace plat
