/*
 * Carries bytes one way over a stream socket whose path both ends work out from the pipe's name.
 * The server calls create(), then waitForReader(), then write(); the reader opens the same name
 * and takes bytes that have already arrived.
 */
#include "platform/ipc/NamedPipe.h"

#include "platform/ipc/IpcService.h"

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace plat {

std::string namedPipePath(const std::string& pipeName)
{
    // Without a backslash find_last_of() gives npos, and npos + 1 wraps to 0, which keeps the
    // whole name. "\\.\pipe\My App" becomes "My App" here and "My_App" after the loop.
    std::string name = pipeName.substr(pipeName.find_last_of('\\') + 1);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_')
            c = '_';
    return ipcFolder().path() + "/pipe." + name;
}

namespace {

// The executable of the process at the other end of a connected socket.
std::string PeerProgram(int fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.pid <= 0)
        return {};
    // With an error code the lookup does not throw when the process has ended or its link cannot
    // be read; the result is then empty.
    std::error_code error;
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/" + std::to_string(peer.pid) + "/exe", error);
    return error ? std::string() : program.string();
}

} // namespace

bool NamedPipeReader::open(const std::string& pipeName)
{
    socket_ = UnixSocket::connectTo(namedPipePath(pipeName));
    // Set on failure too, so a failed open() does not leave the name of an earlier pipe's program
    // behind.
    servingProgram_ = socket_.valid() ? PeerProgram(socket_.fd()) : std::string();
    return socket_.valid();
}

void NamedPipeReader::close()
{
    socket_.close();
    servingProgram_.clear();
}

std::optional<std::uint32_t> NamedPipeReader::bytesWaiting() const
{
    if (!socket_.valid())
        return std::nullopt;
    int waiting = 0;
    if (::ioctl(socket_.fd(), FIONREAD, &waiting) != 0 || waiting < 0)
        return std::nullopt;
    if (waiting == 0) {
        // Nothing left: a writer that has gone makes the pipe broken.
        pollfd entry{socket_.fd(), POLLIN, 0};
        if (::poll(&entry, 1, 0) > 0 && (entry.revents & (POLLHUP | POLLERR | POLLIN)))
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(waiting);
}

std::size_t NamedPipeReader::read(void* data, std::size_t size)
{
    if (!socket_.valid() || size == 0)
        return 0;
    for (;;) {
        // MSG_DONTWAIT makes an empty socket fail at once instead of blocking. Only an interrupted
        // call is repeated; end of stream and every other error come out as 0.
        const ssize_t done = ::recv(socket_.fd(), data, size, MSG_DONTWAIT);
        if (done > 0)
            return static_cast<std::size_t>(done);
        if (done < 0 && errno == EINTR)
            continue;
        return 0;
    }
}

NamedPipeServer::~NamedPipeServer()
{
    close();
}

bool NamedPipeServer::create(const std::string& pipeName)
{
    // Must run before path_ changes, since close() removes the earlier pipe's socket file through
    // it.
    close();
    if (!ipcFolder().prepare())
        return false;
    path_ = namedPipePath(pipeName);
    listener_ = UnixSocket::listenOn(path_, 4);
    return listener_.valid();
}

void NamedPipeServer::close()
{
    reader_.close();
    // The file is removed only while this object listens on it, so neither a failed create() nor a
    // second close() deletes a socket at that path.
    if (listener_.valid()) {
        listener_.close();
        ::unlink(path_.c_str());
    }
}

bool NamedPipeServer::waitForReader(const Deadline& deadline)
{
    // Replaces the earlier reader even when nobody came, so after a timeout hasReader() is false.
    reader_ = listener_.accept(deadline);
    return reader_.valid();
}

bool NamedPipeServer::write(const void* data, std::size_t size, const Deadline& deadline)
{
    return reader_.sendAll(data, size, deadline);
}

} // namespace plat
