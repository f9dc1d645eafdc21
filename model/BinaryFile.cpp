/*
 * Wraps one POSIX file descriptor, with -1 standing for a closed file. Reads and writes share the
 * descriptor's file pointer and go through one loop that copes with partial transfers. Writes also
 * count towards a threshold at which a background sync is started; close, flush and reaching the
 * threshold reset that count.
 */
#include "model/BinaryFile.h"

#include "platform/files/BackgroundSync.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

BinaryFile::BinaryFile(const std::filesystem::path& path, Mode mode) { open(path, mode); }

BinaryFile::~BinaryFile() { close(); }

// The source is left with descriptor -1, so its destructor does not close the file now owned here.
BinaryFile::BinaryFile(BinaryFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), unsynced_(std::exchange(other.unsynced_, 0)),
      writable_(std::exchange(other.writable_, false)), path_(std::move(other.path_))
{
}

BinaryFile& BinaryFile::operator=(BinaryFile&& other) noexcept
{
    // Without this test a self-move would close the file it is meant to keep.
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        unsynced_ = std::exchange(other.unsynced_, 0);
        writable_ = std::exchange(other.writable_, false);
        path_ = std::move(other.path_);
    }
    return *this;
}

bool BinaryFile::open(const std::filesystem::path& path, Mode mode)
{
    // The old file is closed first, so a failed open leaves the object closed, with path_ still
    // naming the earlier file.
    close();
    int flags = O_CLOEXEC;
    switch (mode) {
    case Mode::ReadOnly: flags |= O_RDONLY; break;
    case Mode::ReadWrite: flags |= O_RDWR; break;
    case Mode::OpenAlways: flags |= O_RDWR | O_CREAT; break;
    case Mode::CreateAlways: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    }
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0)
        return false;
    struct stat info {};
    // A directory can be opened for reading, so success of the open call is not enough; anything
    // but a regular file is refused.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        // Set after the close, which could itself change errno.
        errno = EINVAL;
        return false;
    }
    fd_ = fd;
    writable_ = mode != Mode::ReadOnly;
    path_ = path;
    return true;
}

void BinaryFile::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    unsynced_ = 0;
}

namespace {

// Moves bytes until all are done, the end of the file, or an error;
// interrupted calls are repeated.
template <class Buffer, class Transfer>
std::size_t transferAll(int fd, Buffer* buffer, std::size_t bytes, Transfer transfer)
{
    std::size_t done = 0;
    // A closed file moves nothing and reports 0.
    while (fd >= 0 && done < bytes) {
        const ssize_t moved = transfer(fd, buffer + done, bytes - done);
        if (moved < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file when reading; stopping on it also keeps a write without
        // progress from looping forever.
        if (moved <= 0)
            break;
        done += static_cast<std::size_t>(moved);
    }
    return done;
}

} // namespace

std::size_t BinaryFile::read(void* buffer, std::size_t bytes)
{
    return transferAll(fd_, static_cast<char*>(buffer), bytes, ::read);
}

std::size_t BinaryFile::write(const void* buffer, std::size_t bytes)
{
    const std::size_t moved = transferAll(fd_, static_cast<const char*>(buffer), bytes, ::write);
    unsynced_ += moved;
    // The limit is 524288 bytes: two writes of 300000 start one sync, after the second, and
    // counting begins again at 0.
    if (unsynced_ >= WriteBehindBytes) {
        unsynced_ = 0;
        plat::syncInBackground(fd_);
    }
    return moved;
}

std::int64_t BinaryFile::seek(std::int64_t offset, Origin origin)
{
    if (fd_ < 0)
        return -1;
    const int whence = origin == Origin::Begin ? SEEK_SET : (origin == Origin::Current ? SEEK_CUR : SEEK_END);
    return ::lseek(fd_, static_cast<off_t>(offset), whence);
}

std::int64_t BinaryFile::position() const
{
    // Seeking by 0 from the current place reports the position without moving it.
    return fd_ < 0 ? -1 : ::lseek(fd_, 0, SEEK_CUR);
}

std::int64_t BinaryFile::size() const
{
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0)
        return -1;
    return info.st_size;
}

bool BinaryFile::truncate(std::int64_t length)
{
    // The file pointer stays where it was; after shortening, a write beyond the new end would
    // leave a gap that reads as zeros.
    return fd_ >= 0 && ::ftruncate(fd_, static_cast<off_t>(length)) == 0;
}

bool BinaryFile::flush()
{
    unsynced_ = 0;
    return fd_ >= 0 && ::fsync(fd_) == 0;
}
