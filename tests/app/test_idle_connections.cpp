// Another process of the user opens many connections to the program's
// sockets and sends nothing, or announces the largest message and stops:
// the program, started as a process of its own, keeps its memory and its
// threads within bounds and goes on serving a caller that asks properly.
#include "AppTestSupport.h"

#include "acquisition/AdcMessages.h"
#include "app/DdeLinks.h"
#include "platform/core/MessageCore.h"
#include "platform/dde/DdeLink.h"
#include "platform/dde/DdeServiceSocket.h"
#include "platform/ipc/IpcService.h"
#include "platform/ipc/RegisteredMessage.h"
#include "platform/ipc/RemoteWindow.h"
#include "platform/ipc/UnixSocket.h"
#include "tests/support/ChildProcess.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A number from the process's status file ("Threads", "VmRSS" in kB).
long ProcessStatus(pid_t process, const std::string& key)
{
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key + ":", 0) == 0)
            return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
    return -1;
}

// Connects, waiting while the listener's queue is full.
plat::UnixSocket Connect(const std::string& path)
{
    const plat::Deadline deadline(20s);
    int error = 0;
    plat::UnixSocket socket = plat::UnixSocket::connectTo(path, &error);
    while (!socket.valid() && error == EAGAIN && !deadline.expired()) {
        std::this_thread::sleep_for(5ms);
        socket = plat::UnixSocket::connectTo(path, &error);
    }
    return socket;
}

class IdleConnections : public AppFixture {
protected:
    void StartProgram()
    {
        // An application an earlier test ran in this process may still offer
        // the program's DDE service; the program started here is to offer it.
        EndDde();
        const std::string previousHome = std::getenv("HOME") ? std::getenv("HOME") : "";
        ::setenv("HOME", home_.c_str(), 1);
        program_ = std::make_unique<testsupport::ChildProcess>(std::string(VELMORA_BUILD_DIR) + "/velmoraclick",
                                                               std::vector<std::string>{});
        ::setenv("HOME", previousHome.c_str(), 1);
        const plat::Deadline started(30s);
        while (!(adc_ = plat::findWindowAnyProcess(AdcWindowClass, "")) && !started.expired())
            std::this_thread::sleep_for(20ms);
        ASSERT_TRUE(adc_);
        ASSERT_EQ(adc_->process, program_->pid());
    }
    void TearDown() override
    {
        if (program_ && adc_) {
            plat::sendRemote(*adc_, plat::registerWindowMessage("DetectorCommandMessage"), 4, 0, 20s);
            EXPECT_EQ(program_->waitForExit(plat::Deadline(60s)), 0);
        }
        program_.reset();
        AppFixture::TearDown();
    }

    // A caller that asks properly: the program's mode, through its message socket.
    bool StatusAnswered()
    {
        return plat::sendRemote(*adc_, plat::registerWindowMessage("DetectorStatusMessage"), 4, 0, 10s).has_value();
    }

    // Waits for the program to offer its DDE service.
    bool DdeOffered()
    {
        const plat::Deadline offered(30s);
        while (!plat::UnixSocket::connectTo(DdePath()).valid() && !offered.expired())
            std::this_thread::sleep_for(20ms);
        return DdeAnswered();
    }

    // Opens a conversation with the program's DDE service; true when the topic "System" is accepted.
    bool DdeAnswered()
    {
        plat::UnixSocket socket = Connect(DdePath());
        if (!socket.valid())
            return false;
        const plat::Deadline deadline(20s);
        if (!plat::sendDdeMessage(socket, {plat::DdeWireKind::Connect, false, 1, 0, "System", {}}, deadline))
            return false;
        const auto reply = plat::receiveDdeMessage(socket, deadline);
        return reply && reply->kind == plat::DdeWireKind::Reply && reply->ok;
    }

    std::string DdePath() const { return plat::ddeServiceSocketPath(plat::ipcFolder(), "Velmora"); }

    std::unique_ptr<testsupport::ChildProcess> program_;
    std::optional<plat::RemoteWindow> adc_;
};

// A hundred DDE connections each announcing a 16 MB message and sending no
// more: the program neither sets the memory aside nor keeps a thread for
// each, and a conversation opened after them is answered.
TEST_F(IdleConnections, AnnouncedDdeMessagesHoldNeitherMemoryNorThreads)
{
    StartProgram();
    ASSERT_TRUE(DdeOffered());
    const long threadsBefore = ProcessStatus(program_->pid(), "Threads");
    const long memoryBefore = ProcessStatus(program_->pid(), "VmRSS");

    const std::uint32_t announced = 16u << 20;
    const std::uint8_t count[] = {std::uint8_t(announced), std::uint8_t(announced >> 8),
                                  std::uint8_t(announced >> 16), std::uint8_t(announced >> 24)};
    std::vector<plat::UnixSocket> idle;
    for (int i = 0; i < 100; ++i) {
        plat::UnixSocket socket = Connect(DdePath());
        if (socket.valid() && socket.sendAll(count, sizeof count, plat::Deadline(5s)))
            idle.push_back(std::move(socket));
    }
    EXPECT_EQ(idle.size(), 100u);
    // The service takes its connections in order, so once this one is
    // answered every idle one before it has been taken in.
    ASSERT_TRUE(DdeAnswered());
    const long threadsAfter = ProcessStatus(program_->pid(), "Threads");
    const long memoryAfter = ProcessStatus(program_->pid(), "VmRSS");
    std::cout << "[ MEASURED ] threads " << threadsBefore << " -> " << threadsAfter << ", resident " << memoryBefore / 1024
              << " MB -> " << memoryAfter / 1024 << " MB\n";
    EXPECT_LE(threadsAfter, threadsBefore + 40);
    EXPECT_LE(memoryAfter, memoryBefore + 200 * 1024) << "kB";
    EXPECT_TRUE(StatusAnswered());
}

// A caller that keeps the message socket's places filled with connections
// that ask nothing never shuts out one that asks.
TEST_F(IdleConnections, IdleMessageConnectionsNeverShutOutACaller)
{
    StartProgram();
    ASSERT_TRUE(StatusAnswered());
    const long threadsBefore = ProcessStatus(program_->pid(), "Threads");
    const std::string path = plat::ipcFolder().socketPath(program_->pid());
    std::vector<plat::UnixSocket> idle;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        for (int i = 0; i < 40; ++i) {
            plat::UnixSocket socket = Connect(path);
            if (socket.valid())
                idle.push_back(std::move(socket));
        }
        EXPECT_TRUE(StatusAnswered());
    }
    // The threads of connections hung up on end by themselves, on a loaded
    // machine a moment later.
    long threads = 0;
    EXPECT_TRUE(plat::waitFor([&] {
        threads = ProcessStatus(program_->pid(), "Threads");
        return threads <= threadsBefore + 40;
    }, std::chrono::seconds(30))) << threads << " threads, " << threadsBefore << " before";
}

} // namespace
