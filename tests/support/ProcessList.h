// The processes this test process has started and not yet reaped (zombies
// included), read from /proc; and a wait for a process to be gone.
#pragma once
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/types.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testsupport {

// The parent of a process, from its stat line ("pid (name) state ppid ...");
// -1 when it is gone.
inline pid_t ParentOf(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return -1;
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos)
        return -1;
    char state = 0;
    long parent = -1;
    return std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &parent) == 2 ? static_cast<pid_t>(parent) : -1;
}

inline std::vector<pid_t> ChildProcesses(pid_t parent = ::getpid())
{
    std::vector<pid_t> children;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(name));
        if (ParentOf(pid) == parent)
            children.push_back(pid);
    }
    return children;
}

// True once the process no longer exists (a zombie still does) or is a
// zombie of another parent; false after the time.
inline bool WaitUntilGone(pid_t pid, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::filesystem::exists("/proc/" + std::to_string(pid))) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t close = line.rfind(')');
        if (close != std::string::npos && line.size() > close + 2 && line[close + 2] == 'Z')
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace testsupport
