#include "platform/ipc/IpcListener.h"

#include "platform/ipc/Frame.h"
#include "platform/ipc/IpcProtocol.h"
#include "platform/ipc/IpcRequestHandler.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <list>
#include <optional>
#include <sys/socket.h>
#include <mutex>
#include <poll.h>
#include <unistd.h>

namespace plat {

namespace {

using namespace std::chrono_literals;

// How long a caller has to send its request, and a reply to be taken.
constexpr auto kExchangeTimeout = 2s;
// How long stop() waits for requests still being answered.
constexpr auto kStopGrace = 2s;
// Connections served at once; their threads are the listener's only ones.
constexpr int kMaxConnections = 32;

} // namespace

// The connections being served, oldest first. Their threads are detached so
// that one stuck in a handler cannot hold up stop(); they share this list,
// not the listener. A connection is idle while its request has not come
// whole; when every place is taken, the oldest idle one is hung up on to
// make room, so that callers that keep connections open without asking
// anything cannot shut out one that asks.
struct IpcListener::Connections {
    struct Place {
        int fd;
        bool idle = true;       // still waiting for its request
        bool dropped = false;   // hung up on to make room; its thread is ending
    };
    using Ticket = std::list<Place>::iterator;

    std::mutex mutex;
    std::condition_variable ended;
    std::list<Place> places;

    // A place for the connection on fd, or nothing when every place is
    // taken by a connection being answered.
    std::optional<Ticket> enter(int fd)
    {
        std::lock_guard lock(mutex);
        const auto taken = std::count_if(places.begin(), places.end(), [](const Place& p) { return !p.dropped; });
        if (taken >= kMaxConnections) {
            const auto oldestIdle =
                std::find_if(places.begin(), places.end(), [](const Place& p) { return p.idle && !p.dropped; });
            if (oldestIdle == places.end())
                return std::nullopt;
            // Its thread still owns the descriptor and cannot close it before leave().
            ::shutdown(oldestIdle->fd, SHUT_RDWR);
            oldestIdle->dropped = true;
        }
        return places.insert(places.end(), Place{fd});
    }
    // The request has come: the connection is no longer dropped to make room.
    bool answering(Ticket ticket)
    {
        std::lock_guard lock(mutex);
        ticket->idle = false;
        return !ticket->dropped;
    }
    void leave(Ticket ticket)
    {
        std::lock_guard lock(mutex);
        places.erase(ticket);
        ended.notify_all();
    }
    void waitAllLeft()
    {
        std::unique_lock lock(mutex);
        ended.wait_for(lock, kStopGrace, [this] { return places.empty(); });
    }
};

namespace {

void answerConnection(UnixSocket& connection, IpcListener::Connections& connections,
                      IpcListener::Connections::Ticket ticket)
{
    const auto frame = readFrame(connection, kIpcMaxRequestBytes, Deadline(kExchangeTimeout));
    if (!frame || !connections.answering(ticket))
        return;
    const auto request = decodeRequest(*frame);
    const IpcReply reply = request ? answerIpcRequest(*request) : IpcReply{IpcStatus::BadRequest, 0, 0};
    writeFrame(connection, encodeReply(reply), Deadline(kExchangeTimeout));
}

} // namespace

IpcListener::IpcListener(IpcFolder folder)
    : folder_(std::move(folder)), connections_(std::make_shared<Connections>())
{
}

IpcListener::~IpcListener()
{
    stop();
}

bool IpcListener::start()
{
    if (running())
        return true;
    if (!folder_.prepare())
        return false;
    listening_ = UnixSocket::listenOn(folder_.socketPath(::getpid()));
    int wake[2];
    if (!listening_.valid() || ::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        listening_.close();
        return false;
    }
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    thread_ = std::thread([this] { run(); });
    return true;
}

void IpcListener::stop()
{
    if (!running())
        return;
    const char stopByte = 0;
    [[maybe_unused]] const auto written = ::write(wakeWrite_, &stopByte, 1);
    thread_.join();
    ::unlink(folder_.socketPath(::getpid()).c_str());
    listening_.close();
    ::close(wakeRead_);
    ::close(wakeWrite_);
    wakeRead_ = wakeWrite_ = -1;
    connections_->waitAllLeft();
}

void IpcListener::run()
{
    for (;;) {
        pollfd waiting[2] = {{listening_.fd(), POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        if (::poll(waiting, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (waiting[1].revents != 0)
            return;
        if (waiting[0].revents == 0)
            continue;
        UnixSocket connection = listening_.accept(Deadline(0ms));
        const auto ticket = connection.valid() ? connections_->enter(connection.fd()) : std::nullopt;
        if (!ticket)
            continue;   // dropping the connection closes it
        std::thread([connection = std::move(connection), connections = connections_, ticket = *ticket]() mutable {
            answerConnection(connection, *connections, ticket);
            // Leaves before the connection is closed, so that its descriptor
            // is never hung up on once it may belong to something else.
            connections->leave(ticket);
        }).detach();
    }
}

} // namespace plat
