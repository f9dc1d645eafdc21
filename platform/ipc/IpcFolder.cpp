/*
 * Manages the folder where each socket is named after a process id. socketPath builds the names
 * and pidOfSocketName takes them apart, so both must keep the same form. processes goes by names
 * alone and may list processes that have ended; removeIfDead deletes the socket of one that has.
 */
#include "platform/ipc/IpcFolder.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

constexpr const char* kSocketSuffix = ".sock";

// The process id in a name "<digits>.sock"; 0 for any other name.
pid_t pidOfSocketName(const std::string& name)
{
    const std::string suffix = kSocketSuffix;
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const char* first = name.data();
    const char* last = name.data() + name.size() - suffix.size();
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(first, last, pid);
    // A leading zero is refused because "0123.sock" would give 123, whose socketPath is a
    // different file.
    if (error != std::errc() || end != last || pid <= 0 || *first == '0')
        return 0;
    return pid;
}

} // namespace

IpcFolder IpcFolder::fromEnvironment()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A relative or unset value falls back to a folder under /tmp, with the user id keeping users
    // apart.
    if (runtime && runtime[0] == '/')
        return IpcFolder(std::string(runtime) + "/velmora-ipc");
    return IpcFolder("/tmp/velmora-ipc-" + std::to_string(::getuid()));
}

std::string IpcFolder::socketPath(pid_t pid) const
{
    return path_ + "/" + std::to_string(pid) + kSocketSuffix;
}

bool IpcFolder::prepare() const
{
    if (::mkdir(path_.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info;
    // EEXIST does not say what exists. lstat does not follow links, so a symbolic link fails the
    // directory test; mode 0700 passes and 0755 does not.
    return ::lstat(path_.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()
        && (info.st_mode & 0077) == 0;
}

std::vector<pid_t> IpcFolder::processes() const
{
    std::vector<pid_t> pids;
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(path_.c_str()), ::closedir);
    if (!folder)
        return pids;
    while (const dirent* entry = ::readdir(folder.get())) {
        if (const pid_t pid = pidOfSocketName(entry->d_name))
            pids.push_back(pid);
    }
    std::sort(pids.begin(), pids.end());
    return pids;
}

bool IpcFolder::removeIfDead(pid_t pid) const
{
    // Signal 0 only tests for the process. Errors other than ESRCH, such as EPERM for another
    // user's process, keep the file.
    if (::kill(pid, 0) == 0 || errno != ESRCH)
        return false;
    return ::unlink(socketPath(pid).c_str()) == 0;
}

} // namespace plat
