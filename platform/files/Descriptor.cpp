/*
 * Holds the calls where a POSIX result needs care: closing exactly once, finishing short writes
 * and flushing a folder.
 */
#include "platform/files/Descriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace plat {

Descriptor::~Descriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool Descriptor::close()
{
    const int fd = fd_;
    // Cleared first, so the destructor cannot close the number again after another open has reused
    // it.
    fd_ = -1;
    return ::close(fd) == 0;
}

bool writeAll(int fd, const void* data, std::size_t count)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (count > 0) {
        const ssize_t written = ::write(fd, bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write that took nothing would loop for ever.
            if (written == 0)
                errno = EIO;
            return false;
        }
        // A short write goes on where it stopped: 4 of 10 bytes taken leaves 6, from offset 4.
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

bool syncFolder(const std::filesystem::path& folder)
{
    const Descriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.ok() && (::fsync(fd.get()) == 0 || errno == EINVAL);
}

} // namespace plat
