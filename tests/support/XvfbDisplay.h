// An X display for a test that needs one: when $DISPLAY is not set, or
// when the test asks for a server of its own, a virtual server (Xvfb) is
// started on a free display number and $DISPLAY names it until the object
// goes; the server is then stopped. A test may stop its own server earlier,
// as when the X server of a session ends.
#pragma once
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

class XvfbDisplay {
public:
    explicit XvfbDisplay(bool ownServer = false)
    {
        if (const char* display = std::getenv("DISPLAY"); display && *display) {
            if (!ownServer) {
                ready_ = true;
                return;
            }
            previous_ = display;
        }
        int number[2];
        if (::pipe2(number, O_CLOEXEC) != 0)
            return;
        // The server writes the display number it took to descriptor 3.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, number[1], 3);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        char* argv[] = {const_cast<char*>("Xvfb"), const_cast<char*>("-displayfd"), const_cast<char*>("3"),
                        const_cast<char*>("-screen"), const_cast<char*>("0"), const_cast<char*>("1280x1024x24"),
                        const_cast<char*>("-nolisten"), const_cast<char*>("tcp"), nullptr};
        if (::posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv, environ) != 0)
            server_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(number[1]);
        std::string text;
        pollfd entry{number[0], POLLIN, 0};
        char c;
        while (server_ > 0 && ::poll(&entry, 1, 10000) > 0 && ::read(number[0], &c, 1) == 1 && c != '\n')
            text += c;
        ::close(number[0]);
        if (text.empty())
            return;
        name_ = ":" + text;
        ::setenv("DISPLAY", name_.c_str(), 1);
        ready_ = true;
    }
    ~XvfbDisplay()
    {
        Stop();
        if (name_.empty())
            return;
        if (previous_)
            ::setenv("DISPLAY", previous_->c_str(), 1);
        else
            ::unsetenv("DISPLAY");
    }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool Ready() const { return ready_; }
    // The display's name (":N") of a server of its own.
    const std::string& Name() const { return name_; }
    // Ends a server of its own at once.
    void Stop()
    {
        if (server_ > 0) {
            ::kill(server_, SIGKILL);
            ::waitpid(server_, nullptr, 0);
            server_ = -1;
        }
    }

private:
    pid_t server_ = -1;
    bool ready_ = false;
    std::string name_;
    std::optional<std::string> previous_;   // $DISPLAY before a server of its own
};

} // namespace testsupport
