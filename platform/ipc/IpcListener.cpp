#include "platform/ipc/IpcListener.h"

#include "platform/ipc/Frame.h"
#include "platform/ipc/IpcProtocol.h"
#include "platform/ipc/IpcRequestHandler.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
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
// Requests answered at once; more connections are closed unanswered.
constexpr int kMaxConnections = 32;

} // namespace

// Counts the connection threads, which are detached so that one stuck in a
// handler cannot hold up stop(); they share this count, not the listener.
struct IpcListener::Connections {
    std::mutex mutex;
    std::condition_variable ended;
    int active = 0;

    bool enter()
    {
        std::lock_guard lock(mutex);
        if (active >= kMaxConnections)
            return false;
        ++active;
        return true;
    }
    void leave()
    {
        std::lock_guard lock(mutex);
        --active;
        ended.notify_all();
    }
    void waitAllLeft()
    {
        std::unique_lock lock(mutex);
        ended.wait_for(lock, kStopGrace, [this] { return active == 0; });
    }
};

namespace {

void answerConnection(UnixSocket connection)
{
    const auto frame = readFrame(connection, kIpcMaxRequestBytes, Deadline(kExchangeTimeout));
    if (!frame)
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
        if (!connection.valid() || !connections_->enter())
            continue;   // dropping the connection closes it
        std::thread([connection = std::move(connection), connections = connections_]() mutable {
            answerConnection(std::move(connection));
            connections->leave();
        }).detach();
    }
}

} // namespace plat
