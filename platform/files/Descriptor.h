// A POSIX file descriptor owned (closed when it goes), and the two writes
// that keep a file whole on disk: every byte of a buffer written, and a
// folder's entries flushed after a file was created or renamed in it.
//
// Threads: any.
#pragma once
#include <cstddef>
#include <filesystem>

namespace plat {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Closes now; false (errno set) when the close reported a failed write.
    bool close();

private:
    int fd_;
};

// Writes all count bytes, again after an interrupted write; false, errno
// telling why, when a write fails.
bool writeAll(int fd, const void* data, std::size_t count);

// Flushes the folder's entries to disk; false, errno telling why, when
// they may not have reached it. A file system that cannot flush a folder
// at all (EINVAL) has nothing more to wait for: true.
bool syncFolder(const std::filesystem::path& folder);

} // namespace plat
