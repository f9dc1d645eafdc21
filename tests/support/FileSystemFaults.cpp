/*
 * Takes the place of the C library's renameat2() and fsync() for this program: each call either
 * meets a fault made on purpose or is passed on to the real function. Atomic flags choose the
 * fault, switched on by an object's constructor and off by its destructor. The flags do not count,
 * so of two nested objects of one class the first destroyed ends the fault for both.
 */
#include "tests/support/FileSystemFaults.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <dlfcn.h>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

std::atomic<bool> g_RenamesCrossDevices{false};
std::atomic<bool> g_FolderFlushesFail{false};
std::atomic<bool> g_FlushesHang{false};
// Written before g_FlushesHang is set and after it is cleared.
std::string g_HangMark;
std::filesystem::path g_HangReached;

// The name of the file the descriptor is open on.
std::string NameOf(int fd)
{
    char name[PATH_MAX] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), name, sizeof name - 1);
    return length > 0 ? std::filesystem::path(std::string(name, static_cast<std::size_t>(length))).filename().string()
                      : std::string();
}

} // namespace

extern "C" int renameat2(int oldDir, const char* oldPath, int newDir, const char* newPath, unsigned flags) __THROW
{
    using Rename = int (*)(int, const char*, int, const char*, unsigned);
    // RTLD_NEXT finds the definition after this one; a plain call by name would come back here.
    static const auto real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "renameat2"));
    // Only the texts of the parent paths are compared: "/a/x" to "/a/y" passes, "/a/x" to "/b/x"
    // fails.
    if (g_RenamesCrossDevices &&
        std::filesystem::path(oldPath).parent_path() != std::filesystem::path(newPath).parent_path()) {
        errno = EXDEV;
        return -1;
    }
    return real(oldDir, oldPath, newDir, newPath, flags);
}

extern "C" int fsync(int fd)
{
    using Flush = int (*)(int);
    static const auto real = reinterpret_cast<Flush>(::dlsym(RTLD_NEXT, "fsync"));
    struct stat file {};
    if (g_FolderFlushesFail && ::fstat(fd, &file) == 0 && S_ISDIR(file.st_mode)) {
        errno = EIO;
        return -1;
    }
    if (g_FlushesHang && NameOf(fd).find(g_HangMark) != std::string::npos) {
        // The temporary stream closes at the end of this statement, so the file is there before
        // the wait begins.
        std::ofstream(g_HangReached).put('\n');
        // pause() returns after a handled signal, hence the loop. The flag is not read again, so
        // destroying the object frees no thread caught here.
        for (;;)
            ::pause();
    }
    return real(fd);
}

CrossDeviceRenames::CrossDeviceRenames() { g_RenamesCrossDevices = true; }
CrossDeviceRenames::~CrossDeviceRenames() { g_RenamesCrossDevices = false; }

FailingFolderFlushes::FailingFolderFlushes() { g_FolderFlushesFail = true; }
FailingFolderFlushes::~FailingFolderFlushes() { g_FolderFlushesFail = false; }

FlushesThatNeverEnd::FlushesThatNeverEnd(std::string nameMark, std::filesystem::path reached)
{
    g_HangMark = std::move(nameMark);
    g_HangReached = std::move(reached);
    // Set last, so a thread that sees the flag also sees both values.
    g_FlushesHang = true;
}
FlushesThatNeverEnd::~FlushesThatNeverEnd() { g_FlushesHang = false; }
