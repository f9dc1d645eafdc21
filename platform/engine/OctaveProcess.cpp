#include "platform/engine/OctaveProcess.h"

#include "platform/engine/OctaveProgram.h"
#include "platform/engine/OctaveText.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <random>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace engine {
namespace {

constexpr std::size_t kOutputLimit = 1 << 20;

// The settings Octave's line editor gets: no key bindings of the user's
// (every line must arrive as typed) and lines that never wrap.
const char* const kChildSettings[] = {"TERM=dumb", "INPUTRC=/dev/null", "COLUMNS=4096"};

std::vector<std::string> ChildEnvironment()
{
    std::vector<std::string> environment;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string text = *entry;
        const bool replaced = std::any_of(std::begin(kChildSettings), std::end(kChildSettings), [&](const char* setting) {
            const std::string name = std::string(setting).substr(0, std::strchr(setting, '=') - setting + 1);
            return text.rfind(name, 0) == 0;
        });
        if (!replaced)
            environment.push_back(text);
    }
    environment.insert(environment.end(), std::begin(kChildSettings), std::end(kChildSettings));
    return environment;
}

std::string RandomToken()
{
    std::random_device device;
    char text[17];
    std::snprintf(text, sizeof text, "%08x%08x", device(), device());
    return text;
}

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (auto& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Octave's line editor writes back the line it read before anything the
// line makes Octave write: that echo (and the line ends before it) is no
// output of the request.
void DropEcho(std::string& output, const std::string& line)
{
    const std::size_t echo = output.find(line);
    if (echo != std::string::npos && output.find_first_not_of("\r\n") == echo)
        output.erase(0, std::min(output.size(), echo + line.size() + 1));
}

// In the child between fork and exec (only system calls): the socket as its
// standard input, output and error and no other descriptor of the program
// (the click file and its lock, sockets, sound devices); default signal
// handling with nothing blocked; a process group of its own (a terminal's
// interrupt meant for the program does not reach it); and killed as soon as
// the thread that started it ends, with the program too, even by kill -9 and
// while Octave is busy.
[[noreturn]] void ExecOctave(int socket, pid_t parent, const char* file, char* const* arguments,
                             char* const* environment)
{
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent)
        ::_exit(127);
    ::setpgid(0, 0);
    for (int target : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        if (::dup2(socket, target) < 0)
            ::_exit(127);
    ::close_range(STDERR_FILENO + 1, ~0U, 0);
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    for (int signal : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD, SIGALRM, SIGUSR1, SIGUSR2})
        ::sigaction(signal, &defaults, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execve(file, arguments, environment);
    ::_exit(127);
}

int MillisecondsUntil(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<long long>(left.count(), 0, 60'000));
}

} // namespace

std::unique_ptr<OctaveProcess> OctaveProcess::Start(const std::string& program, const std::string& code,
                                                    const std::function<std::string(const std::string&)>& readerCall,
                                                    std::chrono::milliseconds firstAnswer)
{
    const std::optional<std::string> file = ProgramFile(program);
    if (!file)
        return nullptr;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return nullptr;
    // Everything the child needs is made before the fork.
    std::vector<std::string> arguments = {program, "--quiet", "--no-history", "--interactive", "--line-editing"};
    std::vector<std::string> environment = ChildEnvironment();
    const std::vector<char*> argumentPointers = Pointers(arguments), environmentPointers = Pointers(environment);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0)
        ExecOctave(ends[1], parent, file->c_str(), argumentPointers.data(), environmentPointers.data());
    ::close(ends[1]);
    if (pid < 0) {
        ::close(ends[0]);
        return nullptr;
    }
    std::unique_ptr<OctaveProcess> octave(new OctaveProcess(pid, ends[0]));
    if (!octave->Begin(code, readerCall, std::chrono::steady_clock::now() + firstAnswer)) {
        octave->Quit(std::chrono::milliseconds(0));
        return nullptr;
    }
    return octave;
}

bool OctaveProcess::Begin(const std::string& code, const std::function<std::string(const std::string&)>& readerCall,
                          std::chrono::steady_clock::time_point deadline)
{
    // The code runs at Octave's prompt, which then starts the reader; the
    // reader's first request takes along what Octave wrote about that.
    const std::string prompt = MarkedCommand(code, token_, ++requests_) + "\n" + readerCall(token_) + "\n";
    if (!Exchange(prompt, requests_, deadline))
        return false;
    const std::string first = RequestLine("E ");
    return Exchange(first, requests_, deadline).has_value();
}

OctaveProcess::OctaveProcess(pid_t pid, int socket) : pid_(pid), socket_(socket), token_(RandomToken()) {}

OctaveProcess::~OctaveProcess()
{
    Quit(std::chrono::seconds(2));
}

std::optional<RunResult> OctaveProcess::Run(const std::string& request, std::chrono::milliseconds deadline)
{
    const std::string line = RequestLine(request);
    const auto result = Exchange(line, requests_, std::chrono::steady_clock::now() + deadline);
    // Octave is still busy with it, or has gone: either way it serves no more.
    if (!result)
        Quit(std::chrono::milliseconds(0));
    return result;
}

bool OctaveProcess::Running() const
{
    return !lost_;
}

std::string OctaveProcess::RequestLine(const std::string& request)
{
    return std::to_string(++requests_) + " " + request + "\n";
}

std::optional<RunResult> OctaveProcess::Exchange(const std::string& lines, unsigned long request,
                                                 std::chrono::steady_clock::time_point deadline)
{
    if (lost_)
        return std::nullopt;
    const std::string marker = MarkerPrefix(token_, request);
    std::size_t sent = 0;
    RunResult result;
    for (;;) {
        // Output before the marker is the request's; keep only the part
        // that could still be the start of the marker.
        const std::size_t at = pending_.find(marker);
        const std::size_t settled = at != std::string::npos ? at
                                    : pending_.size() > marker.size() ? pending_.size() - marker.size() : 0;
        result.output.append(pending_, 0, std::min(settled, kOutputLimit - std::min(kOutputLimit, result.output.size())));
        pending_.erase(0, settled);
        if (at != std::string::npos) {
            const std::size_t end = pending_.find('\n', marker.size());
            if (end != std::string::npos) {
                result.ran = pending_.compare(marker.size(), end - marker.size(), "0") == 0;
                pending_.erase(0, end + 1);
                DropEcho(result.output, lines.substr(0, lines.find('\n')));
                return result;
            }
        }

        pollfd entry{socket_, static_cast<short>(POLLIN | (sent < lines.size() ? POLLOUT : 0)), 0};
        const int ready = ::poll(&entry, 1, MillisecondsUntil(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            Lose();
            return std::nullopt;
        }
        if (entry.revents & POLLIN) {
            char buffer[65536];
            const ssize_t got = ::read(socket_, buffer, sizeof buffer);
            if (got < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (got <= 0) {
                Lose();
                return std::nullopt;
            }
            pending_.append(buffer, static_cast<std::size_t>(got));
        } else if (entry.revents & POLLOUT) {
            const ssize_t put = ::send(socket_, lines.data() + sent, lines.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (put < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (put < 0) {
                Lose();
                return std::nullopt;
            }
            sent += static_cast<std::size_t>(put);
        } else {
            Lose();
            return std::nullopt;
        }
    }
}

void OctaveProcess::Lose()
{
    lost_ = true;
    pending_.clear();
}

bool OctaveProcess::Reap(bool wait)
{
    if (pid_ <= 0)
        return true;
    int status = 0;
    pid_t done;
    do {
        done = ::waitpid(pid_, &status, wait ? 0 : WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done == 0)
        return false;
    pid_ = -1;
    return true;
}

void OctaveProcess::Quit(std::chrono::milliseconds grace)
{
    if (pid_ <= 0)
        return;
    if (!lost_) {
        // Octave cannot end in a folder that is gone: it leaves it first.
        const std::string exitLine = RequestLine("E cd('/'); exit");
        ::send(socket_, exitLine.data(), exitLine.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    Lose();
    // Octave may still write while it ends: read on so it never blocks.
    const auto deadline = std::chrono::steady_clock::now() + grace;
    while (!Reap(false) && std::chrono::steady_clock::now() < deadline) {
        pollfd entry{socket_, POLLIN, 0};
        if (::poll(&entry, 1, std::min(20, MillisecondsUntil(deadline))) > 0) {
            char buffer[4096];
            if (::read(socket_, buffer, sizeof buffer) <= 0)
                ::usleep(10'000);
        }
    }
    if (pid_ > 0) {
        // Its group: whatever Octave started for the request ends with it.
        ::kill(-pid_, SIGKILL);
        ::kill(pid_, SIGKILL);
        Reap(true);
    }
    if (socket_ >= 0)
        ::close(socket_);
    socket_ = -1;
}

} // namespace engine
