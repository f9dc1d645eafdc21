// Messages and windows across processes, against the ipc_peer program. Each
// test gets a runtime folder of its own, so tests running side by side never
// see each other's processes.
#include "platform/core/MessageCore.h"
#include "platform/ipc/Frame.h"
#include "platform/ipc/IpcProtocol.h"
#include "platform/ipc/IpcService.h"
#include "platform/ipc/RegisteredMessage.h"
#include "platform/ipc/RemoteAccess.h"
#include "platform/ipc/RemoteWindow.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using plat::Deadline;
using plat::LParam;
using plat::LResult;
using plat::RemoteWindow;
using plat::WParam;

constexpr auto kPeerTimeout = 20s;

// The peer program, started with its standard output on a pipe.
class PeerProcess : public testsupport::ChildProcess {
public:
    explicit PeerProcess(std::vector<std::string> args)
        : ChildProcess(VELMORA_BUILD_DIR "/tools/ipc_peer/ipc_peer", std::move(args)) {}
};

struct PeerRun {
    int exitCode = -1;
    std::string output;
};

// Runs the peer to its end and returns what it printed (without the line end).
PeerRun runPeer(std::vector<std::string> args)
{
    PeerProcess peer(std::move(args));
    const Deadline deadline(kPeerTimeout);
    std::string output = peer.readAll(deadline);
    if (!output.empty() && output.back() == '\n')
        output.pop_back();
    return {peer.waitForExit(deadline).value_or(-1), output};
}

// Sets up an empty runtime folder of the test's own and this process's
// listener in it.
class IpcAcrossProcesses : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/velmora-ipc-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        runtimeDir_ = pattern;
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            oldRuntimeDir_ = old;
        ::setenv("XDG_RUNTIME_DIR", runtimeDir_.c_str(), 1);
        // The messages the peer posts and sends to our windows.
        plat::acceptFromOtherProcesses(plat::WM_USER, plat::WM_USER + 0x1FF);
        ASSERT_TRUE(plat::startIpc());
    }

    void TearDown() override
    {
        plat::stopIpc();
        if (oldRuntimeDir_)
            ::setenv("XDG_RUNTIME_DIR", oldRuntimeDir_->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        std::filesystem::remove_all(runtimeDir_);
    }

    std::string runtimeDir_;
    std::optional<std::string> oldRuntimeDir_;
};

// Answers every message with wParam * 7 + lParam and keeps a log of them.
class LoggingWindow : public plat::MessageWindow {
public:
    LResult handleMessage(std::uint32_t id, WParam wParam, LParam lParam) override
    {
        if (id == plat::WM_CLOSE) {
            plat::postQuitMessage(0);
            return 0;
        }
        {
            std::lock_guard lock(mutex_);
            log_.push_back({handle(), id, wParam, lParam});
        }
        arrived_.notify_all();
        return static_cast<LResult>(wParam) * 7 + lParam;
    }

    bool received(std::uint32_t id)
    {
        std::lock_guard lock(mutex_);
        return std::any_of(log_.begin(), log_.end(), [id](const plat::Message& m) { return m.id == id; });
    }

    // True once a message with these values has arrived.
    bool waitForMessage(std::uint32_t id, WParam wParam, LParam lParam)
    {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, kPeerTimeout, [&] {
            for (const plat::Message& m : log_) {
                if (m.id == id && m.wParam == wParam && m.lParam == lParam)
                    return true;
            }
            return false;
        });
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<plat::Message> log_;
};

// A LoggingWindow owned by a worker thread running its message loop.
class WindowThread {
public:
    WindowThread(const std::string& title, const std::string& className)
    {
        std::promise<plat::WindowHandle> created;
        auto handle = created.get_future();
        thread_.start([&] {
            window_.create(title, className);
            created.set_value(window_.handle());
            plat::runMessageLoop();
            window_.destroy();
        });
        handle_ = handle.get();
    }
    ~WindowThread()
    {
        plat::postMessage(handle_, plat::WM_CLOSE);
        thread_.join();
    }
    LoggingWindow& window() { return window_; }

private:
    LoggingWindow window_;
    plat::WindowHandle handle_ = 0;
    plat::Thread thread_;
};

TEST_F(IpcAcrossProcesses, RegisteredNumbersAgreeWithAnotherProcess)
{
    for (const char* name : {"DetectorStatusMessage", "DetectorCommandMessage", "PipeMsgNewSettings"}) {
        const PeerRun peer = runPeer({"register", name});
        EXPECT_EQ(peer.exitCode, 0) << name;
        EXPECT_EQ(peer.output, std::to_string(plat::registerWindowMessage(name))) << name;
    }
    EXPECT_EQ(runPeer({"register", "DETECTORSTATUSMESSAGE"}).output,
              std::to_string(plat::registerWindowMessage("detectorstatusmessage")));
}

TEST_F(IpcAcrossProcesses, PeerFindsPostsAndSendsToOurWindow)
{
    WindowThread ours("Test Window", "TestClass");
    struct Lookup {
        const char* className;
        const char* title;
    };
    const std::uint32_t posted = plat::WM_USER + 1;
    for (const Lookup& by : {Lookup{"-", "Test Window"}, Lookup{"TestClass", "-"}, Lookup{"TestClass", "Test Window"}}) {
        SCOPED_TRACE(std::string(by.className) + " / " + by.title);
        const WParam wParam = std::strlen(by.className);   // a different message per lookup
        const PeerRun post = runPeer({"post", by.className, by.title, std::to_string(posted), std::to_string(wParam), "-7"});
        EXPECT_EQ(post.output, "posted");
        EXPECT_TRUE(ours.window().waitForMessage(posted, wParam, -7));

        const PeerRun send = runPeer({"send", by.className, by.title, std::to_string(plat::WM_USER + 2), "3", "-5"});
        EXPECT_EQ(send.output, "result 16");
        EXPECT_EQ(send.exitCode, 0);
    }
    for (const auto& command : {"post", "send"}) {
        const PeerRun missing = runPeer({command, "-", "No Such Window", "1025", "0", "0"});
        EXPECT_EQ(missing.output, "not found") << command;
        EXPECT_EQ(missing.exitCode, 1) << command;
    }
}

TEST_F(IpcAcrossProcesses, WeFindSendToAndPostToPeerWindow)
{
    PeerProcess peer({"serve", "PeerClass", "Peer Window"});
    ASSERT_EQ(peer.readLine(Deadline(kPeerTimeout)).rfind("ready ", 0), 0u);

    const auto byTitle = plat::findWindowAnyProcess("", "Peer Window");
    ASSERT_TRUE(byTitle);
    EXPECT_EQ(byTitle->process, peer.pid());
    EXPECT_EQ(plat::findWindowAnyProcess("PeerClass", ""), byTitle);
    EXPECT_FALSE(plat::findWindowAnyProcess("PeerClass", "Another Title"));

    EXPECT_EQ(plat::sendRemote(*byTitle, plat::WM_USER + 3, 12, -4), 11996);
    EXPECT_EQ(plat::sendRemote(*byTitle, plat::registerWindowMessage("PeerQuery"), 0, -1), -1);
    EXPECT_FALSE(plat::sendRemote(RemoteWindow{byTitle->process, byTitle->window + 1000}, plat::WM_USER, 1, 1));

    // The peer closes its window and ends on WM_CLOSE; its socket goes with it.
    EXPECT_TRUE(plat::postRemote(*byTitle, plat::WM_CLOSE));
    EXPECT_EQ(peer.waitForExit(Deadline(kPeerTimeout)), 0);
    EXPECT_FALSE(std::filesystem::exists(plat::ipcFolder().socketPath(peer.pid())));
    EXPECT_FALSE(plat::findWindowAnyProcess("", "Peer Window"));
    EXPECT_FALSE(plat::sendRemote(*byTitle, plat::WM_USER + 3, 1, 1));
    EXPECT_FALSE(plat::postRemote(*byTitle, plat::WM_USER + 3, 1, 1));
}

// Processes that ended without removing their socket, and one that accepts
// connections but never answers, give "not found" within the timeout.
TEST_F(IpcAcrossProcesses, DeadAndHungProcessesGiveNotFound)
{
    const plat::IpcFolder folder = plat::ipcFolder();
    const pid_t dead = 999999999;   // above any process id Linux hands out
    plat::UnixSocket::listenOn(folder.socketPath(dead));   // closed at once; the file stays
    ASSERT_TRUE(std::filesystem::exists(folder.socketPath(dead)));
    const pid_t hung = ::getppid();   // alive; its socket is ours and never accepts
    const plat::UnixSocket hungSocket = plat::UnixSocket::listenOn(folder.socketPath(hung));
    ASSERT_TRUE(hungSocket.valid());

    EXPECT_FALSE(plat::findWindowAnyProcess("", "Nobody", 200ms));
    EXPECT_FALSE(std::filesystem::exists(folder.socketPath(dead)));
    EXPECT_TRUE(std::filesystem::exists(folder.socketPath(hung)));

    for (const pid_t process : {dead, hung}) {
        EXPECT_FALSE(plat::sendRemote(RemoteWindow{process, 1}, plat::WM_USER, 0, 0, 200ms)) << process;
        EXPECT_FALSE(plat::postRemote(RemoteWindow{process, 1}, plat::WM_USER, 0, 0, 200ms)) << process;
    }
}

// While it waits for a peer's answer, the sending thread still handles what
// is sent to its own windows: here, by the peer's handler, before it answers.
TEST_F(IpcAcrossProcesses, PeerHandlerMaySendBackToTheWaitingThread)
{
    LoggingWindow callback;
    callback.create("", "CallbackClass");
    PeerProcess peer({"serve", "PeerClass", "Peer Window", "CallbackClass"});
    ASSERT_EQ(peer.readLine(Deadline(kPeerTimeout)).rfind("ready ", 0), 0u);
    const auto window = plat::findWindowAnyProcess("PeerClass", "");
    ASSERT_TRUE(window);

    // The peer forwards "ask back" to our window, whose answer 5 * 7 + 6 it returns.
    const std::uint32_t askBack = plat::registerWindowMessage("IpcPeerAskBack");
    EXPECT_EQ(plat::sendRemote(*window, askBack, 5, 6, kPeerTimeout), 41);
    EXPECT_TRUE(callback.waitForMessage(plat::WM_USER + 0x101, 5, 6));
    EXPECT_TRUE(plat::postRemote(*window, plat::WM_CLOSE));
    EXPECT_EQ(peer.waitForExit(Deadline(kPeerTimeout)), 0);
}

// Whatever a caller writes, the listener answers BadRequest or hangs up, and
// goes on answering good requests.
TEST_F(IpcAcrossProcesses, ListenerRefusesBadRequests)
{
    LoggingWindow target;
    target.create("Target Window", "TargetClass");

    plat::IpcRequest find;
    find.className = "TargetClass";
    const std::vector<std::uint8_t> good = *plat::encodeRequest(find);
    auto withByte = [&good](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> bytes = good;
        bytes[at] = value;
        return bytes;
    };
    auto framed = [](std::vector<std::uint8_t> payload) {
        const auto size = static_cast<std::uint32_t>(payload.size());
        payload.insert(payload.begin(), {std::uint8_t(size), std::uint8_t(size >> 8), std::uint8_t(size >> 16),
                                         std::uint8_t(size >> 24)});
        return payload;
    };
    std::vector<std::uint8_t> longer = good;
    longer.push_back('x');

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;   // as written on the socket
        bool answered;                     // a BadRequest reply, else a hang-up
    };
    const std::size_t kindAt = offsetof(plat::IpcRequestHeader, kind);
    const std::size_t versionAt = offsetof(plat::IpcRequestHeader, version);
    const std::size_t classBytesAt = offsetof(plat::IpcRequestHeader, classBytes);
    const Case cases[] = {
        {"huge count", {0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3}, false},
        {"count beyond the bytes", {40, 0, 0, 0, 1, 2, 3}, false},
        {"half a count", {40, 0}, false},
        {"shorter than a header", framed({1, 2, 3}), true},
        {"wrong magic", framed(withByte(0, 'X')), true},
        {"unknown version", framed(withByte(versionAt, 9)), true},
        {"unknown kind", framed(withByte(kindAt, 0)), true},
        {"name longer than the frame", framed(withByte(classBytesAt, 200)), true},
        {"bytes after the names", framed(longer), true},
    };
    const std::string path = plat::ipcFolder().socketPath(::getpid());
    auto exchange = [&path](const std::vector<std::uint8_t>& bytes) {
        plat::UnixSocket socket = plat::UnixSocket::connectTo(path);
        EXPECT_TRUE(socket.valid());
        EXPECT_TRUE(socket.sendAll(bytes.data(), bytes.size(), Deadline(5s)));
        ::shutdown(socket.fd(), SHUT_WR);
        return plat::readFrame(socket, 64, Deadline(kPeerTimeout));
    };
    for (const Case& c : cases) {
        const auto reply = exchange(c.bytes);
        ASSERT_EQ(reply.has_value(), c.answered) << c.what;
        if (reply) {
            EXPECT_EQ(plat::decodeReply(*reply).value_or(plat::IpcReply{}).status, plat::IpcStatus::BadRequest) << c.what;
        }
    }

    const auto reply = exchange(framed(good));
    ASSERT_TRUE(reply);
    const auto decoded = plat::decodeReply(*reply);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->status, plat::IpcStatus::Ok);
    EXPECT_EQ(decoded->window, target.handle());
}

// Another process reaches our windows only with the messages this process
// takes from others: any other is refused unseen, whatever its parameters,
// and the listener goes on delivering the ones it takes.
TEST_F(IpcAcrossProcesses, MessagesNotTakenFromOthersAreRefused)
{
    WindowThread ours("Test Window", "TestClass");
    const std::uint32_t taken = plat::WM_USER + 5;
    const std::uint32_t refused[] = {plat::WM_CLOSE, plat::WM_COMMAND, plat::WM_TIMER, plat::WM_USER + 0x200,
                                     plat::registerWindowMessage("NotForOthers")};
    for (const std::uint32_t message : refused) {
        SCOPED_TRACE(message);
        const std::string number = std::to_string(message);
        EXPECT_EQ(runPeer({"post", "TestClass", "-", number, "1", "1094795585"}).exitCode, 1);
        EXPECT_EQ(runPeer({"send", "TestClass", "-", number, "1", "1094795585"}).output, "no answer");
    }
    EXPECT_EQ(runPeer({"post", "TestClass", "-", std::to_string(taken), "2", "3"}).output, "posted");
    EXPECT_TRUE(ours.window().waitForMessage(taken, 2, 3));
    for (const std::uint32_t message : refused)
        EXPECT_FALSE(ours.window().received(message)) << message;
}

} // namespace
