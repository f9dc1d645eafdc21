// A program a test starts, with its standard output on a pipe the test
// reads; stopped with SIGKILL if still running when the object goes.
// Used by the one test thread that made it.
#pragma once
#include "platform/ipc/Deadline.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testsupport {

// Where a program starts: its working folder (the test's own when empty) and
// variables ("NAME=value") set on top of the test's environment.
struct StartPlace {
    std::string folder;
    std::vector<std::string> variables;
};

class ChildProcess {
public:
    ChildProcess(const std::string& program, std::vector<std::string> args, StartPlace place = {})
    {
        args.insert(args.begin(), program);
        std::vector<char*> argv = Pointers(args);
        std::vector<std::string> environment = Environment(place.variables);
        std::vector<char*> envp = Pointers(environment);

        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        if (!place.folder.empty())
            posix_spawn_file_actions_addchdir_np(&actions, place.folder.c_str());
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        output_ = out[0];
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    ~ChildProcess()
    {
        stop(SIGKILL);
        if (output_ >= 0)
            ::close(output_);
    }

    pid_t pid() const { return pid_; }

    // Sends the signal and waits for the program to end, unless it has already.
    void stop(int signal)
    {
        if (pid_ > 0 && !exitCode_) {
            ::kill(pid_, signal);
            ::waitpid(pid_, nullptr, 0);
            exitCode_ = -1;
        }
    }

    // Output up to and without the next line end (or the end of the output).
    std::string readLine(const plat::Deadline& deadline)
    {
        std::string line;
        char c;
        while (readByte(c, deadline) && c != '\n')
            line += c;
        return line;
    }

    std::string readAll(const plat::Deadline& deadline)
    {
        std::string all;
        char c;
        while (readByte(c, deadline))
            all += c;
        return all;
    }

    // The exit code once the program has ended; nothing if it did not in time.
    std::optional<int> waitForExit(const plat::Deadline& deadline)
    {
        while (!exitCode_ && pid_ > 0) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_)
                exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            else if (deadline.expired())
                break;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return exitCode_;
    }

private:
    static std::vector<char*> Pointers(std::vector<std::string>& texts)
    {
        std::vector<char*> pointers;
        for (std::string& text : texts)
            pointers.push_back(text.data());
        pointers.push_back(nullptr);
        return pointers;
    }

    // The test's environment with the given variables set (replaced where
    // the test has them too).
    static std::vector<std::string> Environment(const std::vector<std::string>& variables)
    {
        const auto name = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry) {
            const std::string text = *entry;
            if (std::none_of(variables.begin(), variables.end(),
                             [&](const std::string& variable) { return name(variable) == name(text); }))
                environment.push_back(text);
        }
        environment.insert(environment.end(), variables.begin(), variables.end());
        return environment;
    }

    bool readByte(char& c, const plat::Deadline& deadline)
    {
        pollfd entry{output_, POLLIN, 0};
        return output_ >= 0 && ::poll(&entry, 1, deadline.remainingMs()) > 0 && ::read(output_, &c, 1) == 1;
    }

    pid_t pid_ = -1;
    int output_ = -1;
    std::optional<int> exitCode_;
};

} // namespace testsupport
