/*
 * Sets up, connects and accepts non-blocking Unix-domain stream sockets and moves whole buffers
 * over them within a deadline. Sending and receiving share one loop, transferAll(), which tries
 * the system call first and sleeps in waitFor() only when the call would block. An accept works
 * the same way, so work that is ready at once succeeds without a look at the deadline.
 */
#include "platform/ipc/UnixSocket.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace plat {

namespace {

// Fills a socket address; false when the path does not fit.
bool makeAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // A path as long as sun_path is refused too, so that the zeroed array still ends in a zero
    // byte: with 108 bytes, 107 characters fit.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

int newSocket()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

} // namespace

UnixSocket::~UnixSocket()
{
    close();
}

UnixSocket::UnixSocket(UnixSocket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

UnixSocket& UnixSocket::operator=(UnixSocket&& other) noexcept
{
    if (this != &other) {
        // The descriptor held so far is closed first, or it would leak when fd_ is overwritten.
        close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void UnixSocket::close()
{
    // fd_ becomes -1 as it is closed, so a second close(), or the destructor after one, does
    // nothing.
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
}

UnixSocket UnixSocket::listenOn(const std::string& path, int backlog)
{
    sockaddr_un address;
    if (!makeAddress(path, address))
        return {};
    // Made before the unlink, so a failure here leaves the file at the path alone.
    UnixSocket socket(newSocket());
    if (!socket.valid())
        return {};
    ::unlink(path.c_str());
    // bind() fails on a path that exists, hence the unlink before it. On failure the local
    // socket's destructor closes the descriptor.
    if (::bind(socket.fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::listen(socket.fd_, backlog) != 0)
        return {};
    return socket;
}

UnixSocket UnixSocket::connectTo(const std::string& path, int* error)
{
    int failure = 0;
    sockaddr_un address;
    UnixSocket socket;
    if (!makeAddress(path, address)) {
        // An empty path ends up here too and gets the same error.
        failure = ENAMETOOLONG;
    } else {
        socket = UnixSocket(newSocket());
        // A Unix-domain connect never waits: it succeeds, or fails at once
        // (EAGAIN when the listener's queue is full).
        if (!socket.valid()
            || ::connect(socket.fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            // Saved before close(), which may change errno.
            failure = errno;
            socket.close();
        }
    }
    if (error)
        *error = failure;
    return socket;
}

UnixSocket UnixSocket::connectBefore(const std::string& path, const Deadline& deadline, int* error)
{
    int failure = 0;
    UnixSocket socket = connectTo(path, &failure);
    // Only a full queue is worth another try; other errors return at once. One attempt is made
    // even when the deadline has already passed.
    while (!socket.valid() && failure == EAGAIN && !deadline.expired()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        socket = connectTo(path, &failure);
    }
    if (error)
        *error = failure;
    return socket;
}

UnixSocket UnixSocket::accept(const Deadline& deadline)
{
    for (;;) {
        const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0)
            return UnixSocket(fd);
        // A signal, or a client that gave up while queued, says nothing about the next connection.
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno != EAGAIN || !waitFor(POLLIN, deadline))
            return {};
    }
}

bool UnixSocket::sendAll(const void* data, std::size_t size, const Deadline& deadline)
{
    return transferAll(const_cast<void*>(data), size, POLLOUT, deadline, [this](void* bytes, std::size_t count) {
        return ::send(fd_, bytes, count, MSG_NOSIGNAL | MSG_DONTWAIT);
    });
}

bool UnixSocket::receiveAll(void* data, std::size_t size, const Deadline& deadline)
{
    return transferAll(data, size, POLLIN, deadline, [this](void* bytes, std::size_t count) {
        return ::recv(fd_, bytes, count, MSG_DONTWAIT);
    });
}

bool UnixSocket::transferAll(void* data, std::size_t size, short events, const Deadline& deadline,
                             const std::function<ssize_t(void*, std::size_t)>& transfer)
{
    // After a failure part of the data may already have moved, and the caller isn't told how much.
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t done = transfer(bytes, size);
        if (done > 0) {
            // A call may move only a part: of 10 bytes with 6 taken, the next round starts at byte
            // 6 with 4 left.
            bytes += done;
            size -= static_cast<std::size_t>(done);
        } else if (done < 0 && errno == EINTR) {
            continue;
        } else if (done < 0 && errno == EAGAIN) {
            if (!waitFor(events, deadline))
                return false;
        } else {
            return false;   // end of stream, or a real error
        }
    }
    return true;
}

bool UnixSocket::waitReadable(const Deadline& deadline)
{
    return waitFor(POLLIN, deadline);
}

bool UnixSocket::waitFor(short events, const Deadline& deadline)
{
    if (fd_ < 0)
        return false;
    for (;;) {
        pollfd entry{fd_, events, 0};
        // The remaining time is asked for anew after each signal, so interruptions don't restart
        // the full wait.
        const int ready = ::poll(&entry, 1, deadline.remainingMs());
        if (ready > 0)
            return true;   // the event, or hang-up/error, which the next call reports
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace plat
