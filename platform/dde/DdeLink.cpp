#include "platform/dde/DdeLink.h"

#include "platform/core/MessageCore.h"
#include "platform/ipc/Frame.h"

#include <chrono>
#include <fcntl.h>
#include <sys/socket.h>

namespace plat {

bool sendDdeMessage(UnixSocket& socket, const DdeWireMessage& message, const Deadline& deadline)
{
    const auto bytes = encodeDdeMessage(message);
    return bytes && writeFrame(socket, *bytes, deadline);
}

namespace {

// A message once begun must be whole within this time; a peer that stops
// half-way ends the conversation.
constexpr auto kMessageTimeout = std::chrono::seconds(10);

std::optional<DdeWireMessage> decoded(const std::optional<FrameBytes>& frame)
{
    return frame ? decodeDdeMessage(*frame) : std::nullopt;
}

// The next message of an open conversation, which may stay quiet for as long
// as it is open.
std::optional<DdeWireMessage> nextDdeMessage(UnixSocket& socket)
{
    return decoded(readFrame(socket, kDdeMaxMessageBytes, Deadline(std::chrono::hours(24)), kMessageTimeout));
}

} // namespace

std::optional<DdeWireMessage> receiveDdeMessage(UnixSocket& socket, const Deadline& deadline)
{
    return decoded(readFrame(socket, kDdeMaxMessageBytes, deadline));
}

DdeLink::DdeLink(UnixSocket socket)
    : reading_(std::move(socket)), writing_(reading_.valid() ? ::fcntl(reading_.fd(), F_DUPFD_CLOEXEC, 0) : -1)
{
}

DdeLink::~DdeLink()
{
    close();
}

void DdeLink::start(Receiver receive, std::function<void()> ended)
{
    reader_ = std::thread([this, receive = std::move(receive), ended = std::move(ended)] {
        while (auto message = nextDdeMessage(reading_)) {
            if (!receive(std::move(*message)))
                break;
        }
        finished_ = true;
        ended();
    });
}

bool DdeLink::send(const DdeWireMessage& message, const Deadline& deadline)
{
    std::lock_guard lock(writeMutex_);
    return writing_.valid() && sendDdeMessage(writing_, message, deadline);
}

void DdeLink::hangUp()
{
    if (reading_.valid())
        ::shutdown(reading_.fd(), SHUT_RDWR);
}

void DdeLink::close()
{
    hangUp();
    if (!reader_.joinable())
        return;
    // The reader may be waiting for this thread to answer a transaction, so
    // the wait handles messages sent to it.
    waitFor([this] { return finished_.load(); });
    reader_.join();
}

} // namespace plat
