/*
 * Prepares the new contents under a temporary name and swaps them in by rename only once the
 * write, the flush and the close have all succeeded. The first failure is kept as the result, and
 * the temporary file is then removed.
 */
#include "platform/files/AtomicWrite.h"

#include "platform/files/Descriptor.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

bool writeFileAtomically(const std::filesystem::path& path, std::string_view contents)
{
    std::error_code error;
    std::filesystem::path target = path;
    if (std::filesystem::is_symlink(path, error)) {
        // A rename onto the link would replace the link itself, so its target is resolved first.
        const auto resolved = std::filesystem::weakly_canonical(path, error);
        if (!error)
            target = resolved;
    }
    // Keep the permissions of the file being replaced.
    mode_t mode = 0644;
    struct stat existing {};
    const bool replacing = ::stat(target.c_str(), &existing) == 0;
    if (replacing)
        mode = existing.st_mode & 07777;

    static std::atomic<unsigned> serial{0};
    std::filesystem::path temporary = target;
    // Process id and serial keep concurrent writers apart, and O_EXCL refuses a name that already
    // exists.
    temporary += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);

    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (!fd.ok())
        return false;
    if (replacing)
        (void)::fchmod(fd.get(), mode);   // the umask must not narrow them
    const bool written = writeAll(fd.get(), contents.data(), contents.size()) && ::fsync(fd.get()) == 0;
    // Saved at once, because the close and unlink below may change errno.
    int failure = written ? 0 : errno;
    const bool closed = fd.close();
    if (written && !closed)
        failure = errno;
    if (failure == 0 && ::rename(temporary.c_str(), target.c_str()) != 0)
        failure = errno;
    if (failure != 0) {
        ::unlink(temporary.c_str());
        errno = failure;
        return false;
    }
    syncFolder(target.parent_path());
    return true;
}

} // namespace plat
