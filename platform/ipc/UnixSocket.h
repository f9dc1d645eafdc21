// A Unix-domain stream socket owned by one object (closed by the destructor).
// Every socket is non-blocking; each read, write, connect and accept waits at
// most until the deadline it is given, so a hung peer never blocks the caller
// for good. Writes never raise SIGPIPE: a vanished peer is a failed write.
//
// Threads: one socket is used by one thread at a time; different sockets may
// be used from any threads at once.
#pragma once
#include "platform/ipc/Deadline.h"

#include <cstddef>
#include <functional>
#include <sys/types.h>
#include <string>

namespace plat {

class UnixSocket {
public:
    UnixSocket() = default;
    explicit UnixSocket(int fd) : fd_(fd) {}
    ~UnixSocket();
    UnixSocket(UnixSocket&& other) noexcept;
    UnixSocket& operator=(UnixSocket&& other) noexcept;
    UnixSocket(const UnixSocket&) = delete;
    UnixSocket& operator=(const UnixSocket&) = delete;

    // Binds and listens on the path, replacing a file left there. An invalid
    // socket when the path is too long or cannot be bound.
    static UnixSocket listenOn(const std::string& path, int backlog = 16);

    // Connects to a listening socket. On failure returns an invalid socket and
    // stores errno in *error (ENOENT: no such file; ECONNREFUSED: nobody
    // listens; EAGAIN: the listener's queue is full).
    static UnixSocket connectTo(const std::string& path, int* error = nullptr);
    // The same, asking again while the listener's queue is full (a busy
    // listener, not a missing one) until the deadline.
    static UnixSocket connectBefore(const std::string& path, const Deadline& deadline, int* error = nullptr);

    bool valid() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    void close();

    // Takes the next waiting connection; invalid when none came by the deadline.
    UnixSocket accept(const Deadline& deadline);

    // Writes all bytes; false when the peer is gone or the deadline passes.
    bool sendAll(const void* data, std::size_t size, const Deadline& deadline);
    // Reads exactly size bytes; false on end of stream, error or deadline.
    bool receiveAll(void* data, std::size_t size, const Deadline& deadline);
    // True when a read would not block (data waiting, or the peer has closed).
    bool waitReadable(const Deadline& deadline);

private:
    bool waitFor(short events, const Deadline& deadline);
    // Moves all bytes with the given call, waiting for the events between parts.
    bool transferAll(void* data, std::size_t size, short events, const Deadline& deadline,
                     const std::function<ssize_t(void*, std::size_t)>& transfer);
    int fd_ = -1;
};

} // namespace plat
