// Which file a path names: its device and inode. A program that keeps a
// file open notes the identity when it opens it and compares it later to
// learn that the file was deleted (no identity) or replaced (another one)
// behind its back, when the open handle goes on writing into a file that
// nobody will read. Any thread.
#pragma once
#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>

namespace plat {

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file the path names now; none when there is none.
inline std::optional<FileIdentity> fileIdentity(const std::string& path)
{
    struct stat status {};
    if (path.empty() || ::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

} // namespace plat
