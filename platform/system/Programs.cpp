#include "platform/system/Programs.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace plat {

namespace {

// Starts a program; 0 when it cannot be started.
pid_t Spawn(const std::vector<std::string>& command)
{
    std::vector<char*> argv;
    for (const auto& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    return ::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? child : 0;
}

// Waits until the program has ended.
void Reap(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

// Whether the program started what it was asked to: it ended well, or it
// still runs at the deadline (an editor the opener waits for). Reaps it in
// any case.
bool Started(pid_t child)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kEditorStartSeconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (ended < 0 && errno != EINTR)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Reap(child);
    return true;
}

// The editor of $VISUAL, else of $EDITOR (a command with its options).
std::string TerminalEditor()
{
    for (const char* variable : {"VISUAL", "EDITOR"})
        if (const char* editor = std::getenv(variable); editor && *editor)
            return editor;
    return {};
}

} // namespace

bool startProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<std::string> command{program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const pid_t child = Spawn(command);
    if (child == 0)
        return false;
    // Nobody waits for the program, so a helper reaps it when it ends.
    std::thread([child] { Reap(child); }).detach();
    return true;
}

bool shellOpen(const std::string& target)
{
    return startProgram("xdg-open", {target});
}

void editFile(const std::string& path, std::function<void()> noneStarted)
{
    std::vector<std::vector<std::string>> tries{{"xdg-open", path}};
    // The shell splits the editor's command into its words; the file goes
    // as one word whatever it holds.
    if (const std::string editor = TerminalEditor(); !editor.empty())
        tries.push_back({"x-terminal-emulator", "-e", "/bin/sh", "-c", editor + " \"$1\"", "sh", path});
    std::thread([tries = std::move(tries), noneStarted = std::move(noneStarted)] {
        for (const auto& command : tries)
            if (const pid_t child = Spawn(command); child != 0 && Started(child))
                return;
        if (noneStarted)
            noneStarted();
    }).detach();
}

} // namespace plat
