#include "session/ClickFileMove.h"

#include "platform/files/Descriptor.h"
#include "session/ClickFileNames.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kPiece = std::size_t{1} << 20;

// Reads up to count bytes; fewer only at the end of the file; -1 on error.
ssize_t ReadSome(int fd, unsigned char* buffer, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(fd, buffer + done, count - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

// Copies every byte of in to out; 0 or errno.
int CopyBytes(int in, int out)
{
    std::vector<unsigned char> piece(kPiece);
    for (;;) {
        const ssize_t got = ReadSome(in, piece.data(), piece.size());
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        if (!plat::writeAll(out, piece.data(), static_cast<std::size_t>(got)))
            return errno;
    }
}

// Whether the two files hold the same bytes, read back from their starts.
int SameBytes(const std::string& a, const std::string& b)
{
    plat::Descriptor first(::open(a.c_str(), O_RDONLY | O_CLOEXEC));
    plat::Descriptor second(::open(b.c_str(), O_RDONLY | O_CLOEXEC));
    if (!first.ok() || !second.ok())
        return errno;
    std::vector<unsigned char> one(kPiece), two(kPiece);
    for (;;) {
        const ssize_t got = ReadSome(first.get(), one.data(), one.size());
        const ssize_t other = ReadSome(second.get(), two.data(), two.size());
        if (got < 0 || other < 0)
            return errno;
        if (got != other || std::memcmp(one.data(), two.data(), static_cast<std::size_t>(got)) != 0)
            return EIO;
        if (got == 0)
            return 0;
    }
}

// The copy across file systems; 0 or errno. What it leaves on failure is
// the original alone.
int CopyAcross(const std::string& oldName, const std::string& target)
{
    std::error_code exists;
    if (fs::exists(fs::symlink_status(target, exists)))
        return EEXIST;
    plat::Descriptor in(::open(oldName.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat original {};
    if (!in.ok() || ::fstat(in.get(), &original) != 0)
        return errno;
    // A hidden name that no listing of click files takes for one.
    const fs::path final(target);
    std::string hidden = ".";
    hidden += final.filename().string();
    hidden += ".partXXXXXX";
    std::string partial = (final.parent_path() / hidden).string();
    plat::Descriptor out(::mkstemp(partial.data()));
    if (!out.ok())
        return errno;
    int error = CopyBytes(in.get(), out.get());
    if (error == 0 && (::fchmod(out.get(), original.st_mode & 07777) != 0 || ::fsync(out.get()) != 0))
        error = errno;
    if (!out.close() && error == 0)
        error = errno;
    if (error == 0)
        error = SameBytes(oldName, partial);
    if (error == 0)
        error = RenameNoReplace(partial, target);
    if (error != 0) {
        ::unlink(partial.c_str());
        return error;
    }
    plat::syncFolder(final.parent_path());
    ::unlink(oldName.c_str());
    return 0;
}

} // namespace

ClickFileMove MoveClickFile(const std::string& oldName, const std::string& target)
{
    ClickFileMove move;
    move.error = RenameNoReplace(oldName, target);
    if (move.error != EXDEV)
        return move;
    move.copied = true;
    move.error = CopyAcross(oldName, target);
    return move;
}

std::string MoveErrorText(const ClickFileMove& move, const std::string& oldName, const std::string& target)
{
    if (!move.copied || move.error == EEXIST)
        return RenameErrorText(move.error, oldName, target);
    return std::generic_category().message(move.error) + " \n Cannot copy file " + oldName + " to " + target;
}
