#include "session/ClickFileMove.h"

#include "platform/files/Descriptor.h"
#include "session/ClickFileLock.h"
#include "session/ClickFileNames.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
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

// The hidden name a copy is written under beside its final name, until it
// is whole: "." + name + ".part" + mkstemp's six letters or digits.
constexpr std::string_view kPartMark = ".part";
constexpr std::size_t kUniqueLetters = 6;

std::string PartialPattern(const fs::path& target)
{
    std::string hidden = ".";
    hidden += target.filename().string();
    hidden += kPartMark;
    hidden += "XXXXXX";
    return (target.parent_path() / hidden).string();
}

bool IsPartialOfClickFile(const std::string& name)
{
    const std::size_t tail = kPartMark.size() + kUniqueLetters;
    if (name.size() <= tail + 1 || name.front() != '.' ||
        name.compare(name.size() - tail, kPartMark.size(), kPartMark) != 0)
        return false;
    for (std::size_t i = name.size() - kUniqueLetters; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return IsClickFileName(name.substr(1, name.size() - tail - 1));
}

fs::path FolderOf(const std::string& path)
{
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// The copy across file systems; 0 or errno. What it leaves on failure is
// the original, and a file of the target's name (replace) as it was, but
// when the whole copy had taken its place and the folder's flush failed:
// then the name holds nothing.
int CopyAcross(const std::string& oldName, const std::string& target, bool replace)
{
    std::error_code exists;
    if (!replace && fs::exists(fs::symlink_status(target, exists)))
        return EEXIST;
    plat::Descriptor in(::open(oldName.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat original {};
    if (!in.ok() || ::fstat(in.get(), &original) != 0)
        return errno;
    std::string partial = PartialPattern(target);
    plat::Descriptor out(::mkstemp(partial.data()));
    if (!out.ok())
        return errno;
    // Held while it is written, so that no other program's tidying takes
    // it for a copy left unfinished.
    ClickFileLock underWay;
    underWay.acquire(partial);
    int error = CopyBytes(in.get(), out.get());
    if (error == 0 && (::fchmod(out.get(), original.st_mode & 07777) != 0 || ::fsync(out.get()) != 0))
        error = errno;
    if (!out.close() && error == 0)
        error = errno;
    if (error == 0)
        error = SameBytes(oldName, partial);
    if (error == 0)
        error = replace ? RenameReplacing(partial, target) : RenameNoReplace(partial, target);
    if (error != 0) {
        ::unlink(partial.c_str());
        return error;
    }
    // The copy counts once its name has reached the disk too; until then
    // the original is the only copy known to be there, and it stays.
    if (!plat::syncFolder(FolderOf(target))) {
        error = errno;
        ::unlink(target.c_str());
        return error;
    }
    ::unlink(oldName.c_str());
    return 0;
}

} // namespace

ClickFileMove MoveClickFile(const std::string& oldName, const std::string& target, bool replace)
{
    RemoveUnfinishedCopies(FolderOf(target).string());
    ClickFileMove move;
    move.error = replace ? RenameReplacing(oldName, target) : RenameNoReplace(oldName, target);
    if (move.error != EXDEV)
        return move;
    move.copied = true;
    move.error = CopyAcross(oldName, target, replace);
    return move;
}

std::string MoveErrorText(const ClickFileMove& move, const std::string& oldName, const std::string& target)
{
    if (!move.copied || move.error == EEXIST)
        return RenameErrorText(move.error, oldName, target);
    return std::generic_category().message(move.error) + " \n Cannot copy file " + oldName + " to " + target;
}

void RemoveUnfinishedCopies(const std::string& folder)
{
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const fs::path& path = entry->path();
        std::error_code kind;
        if (!IsPartialOfClickFile(path.filename().string()) || !fs::is_regular_file(fs::symlink_status(path, kind)))
            continue;
        ClickFileLock unfinished;
        if (unfinished.acquire(path.string()))
            ::unlink(path.c_str());
    }
}
