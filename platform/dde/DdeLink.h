// One end of a DDE conversation: a connected socket, a thread that reads the
// messages coming in and hands each to a receiver, and writes from any
// thread, one whole message at a time.
//
// Threads: send() from any thread; the receiver and the end notice run on the
// link's own reader thread; close() from any thread but that one.
#pragma once
#include "platform/dde/DdeWire.h"
#include "platform/ipc/Deadline.h"
#include "platform/ipc/UnixSocket.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace plat {

class DdeLink {
public:
    // Takes a message; false stops the reading (the link is then ended).
    using Receiver = std::function<bool(DdeWireMessage&&)>;

    explicit DdeLink(UnixSocket socket);
    ~DdeLink();   // closes
    DdeLink(const DdeLink&) = delete;
    DdeLink& operator=(const DdeLink&) = delete;

    // Starts reading; ended() runs once, last, on the reader thread, when the
    // peer closes, a message cannot be read or the receiver says stop.
    void start(Receiver receive, std::function<void()> ended);
    // Writes the whole message; false when the peer is gone, the deadline
    // passed or the message is too long.
    bool send(const DdeWireMessage& message, const Deadline& deadline);
    // Shuts the socket down (the peer sees the end) and waits for the reader.
    void close();
    // Shuts the socket down without waiting: the reader ends soon after.
    void hangUp();
    bool finished() const { return finished_; }

private:
    UnixSocket reading_;
    UnixSocket writing_;   // the same socket, a descriptor of its own for the writers
    std::mutex writeMutex_;
    std::thread reader_;
    std::atomic<bool> finished_ = false;
};

// Writes one message on a socket that no link reads yet (the opening of a conversation).
bool sendDdeMessage(UnixSocket& socket, const DdeWireMessage& message, const Deadline& deadline);
std::optional<DdeWireMessage> receiveDdeMessage(UnixSocket& socket, const Deadline& deadline);

} // namespace plat
