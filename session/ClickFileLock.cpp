/*
 * Keeps a flock on a descriptor of its own, from acquire until release or destruction.
 */
#include "session/ClickFileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

ClickFileLock::~ClickFileLock() { release(); }

bool ClickFileLock::acquire(const std::string& path, Kind kind)
{
    // The old hold goes first, even when the new one then fails.
    release();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (::flock(fd, (kind == Kind::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
        // close may change errno, which callers read.
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    fd_ = fd;
    return true;
}

void ClickFileLock::release()
{
    if (fd_ < 0)
        return;
    ::close(fd_);   // closing the last descriptor drops the lock
    fd_ = -1;
}
