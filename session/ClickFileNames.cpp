/*
 * Makes click file names and renames files to them. The name makers that look for a free name
 * probe the folder one candidate at a time and create nothing, so another program can still take
 * the name before it is used. RenameNoReplace catches that with EEXIST, and the caller can then
 * ask for another name. Both renames hand back errno values, from which RenameErrorText builds its
 * message.
 */
#include "session/ClickFileNames.h"

#include "model/FolderFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fcntl.h>
#include <stdio.h>
#include <strings.h>
#include <unistd.h>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int LetterCount = 26;
constexpr int SuffixCount = LetterCount * LetterCount;

bool Exists(const std::string& path)
{
    std::error_code error;
    // exists follows links, so a link whose target is gone would look free; is_symlink counts that
    // name as taken too.
    return fs::exists(path, error) || fs::is_symlink(path, error);
}

} // namespace

std::string TemporaryClickFileName(const std::string& folder)
{
    for (unsigned n = 0;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "noname%2.2u.clk", n);
        const std::string path = PathInFolder(folder, name);
        if (!Exists(path))
            return path;
    }
}

bool IsTemporaryClickFileName(const std::string& name)
{
    constexpr std::string_view head = "noname", tail = ".clk";
    // The length test demands two digits or more: "noname7.clk" fails, "noname07.clk" passes. The
    // match is case-sensitive, unlike IsClickFileName.
    if (name.size() < head.size() + 2 + tail.size() || !name.starts_with(head) || !name.ends_with(tail))
        return false;
    const auto digits = std::string_view(name).substr(head.size(), name.size() - head.size() - tail.size());
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string SuffixLetters(int n)
{
    // For n = 27, 27 / 26 = 1 and 27 % 26 = 1 give "BB"; 675 gives "ZZ", and 676 would wrap round
    // to "AA".
    return {static_cast<char>('A' + n / LetterCount % LetterCount), static_cast<char>('A' + n % LetterCount)};
}

std::string FreeSuffixedName(const std::string& folder, const std::string& stem, bool bareFirst)
{
    if (bareFirst && !Exists(PathInFolder(folder, stem + ".clk")))
        return PathInFolder(folder, stem + ".clk");
    for (int n = 0; n < SuffixCount; ++n) {
        const std::string path = PathInFolder(folder, stem + SuffixLetters(n) + ".clk");
        if (!Exists(path))
            return path;
    }
    return {};
}

std::string FreeClickFileName(const std::string& path)
{
    if (!Exists(path))
        return path;
    const fs::path p(path);
    // A taken "x/AB240305.CLK" leads to "x/AB240305AA.clk": the ending comes back in lower case.
    return FreeSuffixedName(p.parent_path().string(), p.stem().string(), false);
}

std::string DateStem(const std::string& initials, const plat::SystemTime& date)
{
    char stem[64];
    // Initials AB on 5 March 2024 give "AB240305".
    std::snprintf(stem, sizeof stem, "%s%2.2d%2.2d%2.2d", initials.c_str(), date.year % 100, date.month,
                  date.day);
    return stem;
}

std::string DateTimeFileName(const std::string& folder, const std::string& initials, const plat::SystemTime& time)
{
    char name[80];
    // At 14:07:09 on that day the name is "AB_240305_140709.clk"; it is not probed and may already
    // exist.
    std::snprintf(name, sizeof name, "%s_%2.2d%2.2d%2.2d_%2.2d%2.2d%2.2d.clk", initials.c_str(), time.year % 100,
                  time.month, time.day, time.hour, time.minute, time.second);
    return PathInFolder(folder, name);
}

std::string WavStem(const std::string& wavPath)
{
    const std::size_t slash = wavPath.rfind('/');
    std::string name = slash == std::string::npos ? wavPath : wavPath.substr(slash + 1);
    // The folder is cut off first, so its dots do not count: "/data.1/cell.2.wav" gives "cell".
    const std::size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool IsClickFileName(const std::string& name)
{
    // The size test keeps the pointer from starting before the text.
    return name.size() >= 4 && ::strcasecmp(name.c_str() + name.size() - 4, ".clk") == 0;
}

std::string RenameErrorText(int error, const std::string& oldName, const std::string& target)
{
    const char* reason = "Unknown error";
    if (error == ENOENT)
        reason = "No such file or directory";
    else if (error == EACCES || error == EPERM)
        reason = "Permission Denied";
    else if (error == EXDEV)
        reason = "PNot same device";
    return std::string(reason) + " \n Cannot rename file " + oldName + " to " + target;
}

int RenameNoReplace(const std::string& oldName, const std::string& target)
{
    if (::renameat2(AT_FDCWD, oldName.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    const int error = errno;
    // Other errors go back unchanged: MoveClickFile needs EXDEV to start its copy.
    if (error != EINVAL && error != ENOSYS)
        return error;
    // A file system without the no-replace rename: a hard link never
    // replaces either, then the old name goes.
    if (::link(oldName.c_str(), target.c_str()) != 0)
        return errno;
    ::unlink(oldName.c_str());
    return 0;
}

int RenameReplacing(const std::string& oldName, const std::string& target)
{
    return ::renameat2(AT_FDCWD, oldName.c_str(), AT_FDCWD, target.c_str(), 0) == 0 ? 0 : errno;
}
