// Named pipes ("\\.\pipe\<name>") between two programs of the user, as
// Unix-domain stream sockets. The socket of a pipe lies in the folder of
// messages across processes (IpcFolder) under "pipe.<name>", so both ends
// find it from the pipe's name alone. The serving program creates the pipe
// and writes; the other end opens it and reads only what is waiting, so a
// read never blocks.
//
// Threads: one object is used by one thread at a time; different objects
// may be used from any threads at once.
#pragma once
#include "platform/ipc/Deadline.h"
#include "platform/ipc/UnixSocket.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace plat {

// The socket path of a pipe: the part of the name after its last '\' (the
// whole name when it has none), with every character other than a letter,
// a digit, '.', '-' or '_' replaced by '_'.
std::string namedPipePath(const std::string& pipeName);

// The reading end of a pipe that another program serves.
class NamedPipeReader {
public:
    // Connects to the pipe; false when no program serves it.
    bool open(const std::string& pipeName);
    void close();
    bool isOpen() const { return socket_.valid(); }
    // The program that served the pipe when it was opened (the path of its
    // executable), "" when it cannot be told.
    const std::string& servingProgram() const { return servingProgram_; }

    // Bytes waiting to be read now; nothing when the pipe is not open or
    // the serving program has gone and nothing is left to read.
    std::optional<std::uint32_t> bytesWaiting() const;
    // Reads up to size of the waiting bytes without waiting for more; the
    // count read (0 when none waits or the pipe is broken).
    std::size_t read(void* data, std::size_t size);

private:
    UnixSocket socket_;
    std::string servingProgram_;
};

// The serving end: creates the pipe, takes one reader at a time and writes to it.
class NamedPipeServer {
public:
    ~NamedPipeServer();
    // Creates the pipe (replacing a socket left behind); false when it cannot.
    bool create(const std::string& pipeName);
    // Removes the pipe and drops the reader.
    void close();
    // Takes the next reader that opens the pipe; false when none came by the deadline.
    bool waitForReader(const Deadline& deadline);
    bool hasReader() const { return reader_.valid(); }
    void dropReader() { reader_.close(); }
    // Writes all bytes to the reader; false when it has gone or the deadline passed.
    bool write(const void* data, std::size_t size, const Deadline& deadline);

private:
    std::string path_;
    UnixSocket listener_;
    UnixSocket reader_;
};

} // namespace plat
