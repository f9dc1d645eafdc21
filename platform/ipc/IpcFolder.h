// The folder where every process of the user that takes part in messages
// across processes keeps one listening socket, named by its process id
// ("<pid>.sock"): $XDG_RUNTIME_DIR/velmora-ipc, else /tmp/velmora-ipc-<uid>.
// The folder is private to the user (mode 0700); one owned by someone else,
// or that is not a folder, is refused.
//
// Threads: a value type; any thread.
#pragma once
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace plat {

class IpcFolder {
public:
    explicit IpcFolder(std::string path) : path_(std::move(path)) {}

    // The folder for the current environment ($XDG_RUNTIME_DIR is read now).
    static IpcFolder fromEnvironment();

    const std::string& path() const { return path_; }
    std::string socketPath(pid_t pid) const;

    // Creates the folder if needed; false when it cannot be used safely.
    bool prepare() const;

    // Process ids with a socket in the folder, ascending.
    std::vector<pid_t> processes() const;

    // Removes the socket of a process that no longer exists; keeps the
    // socket of a living one. True when it was removed.
    bool removeIfDead(pid_t pid) const;

private:
    std::string path_;
};

} // namespace plat
