// What the DDE link tests share: the stand-in programs started with their
// output on a pipe (killed when the object goes), and a fixture with a
// settings folder of its own, a runtime folder per process, scripted message boxes, a clock
// that the links' one-second waits only move, generous waits for the
// stand-ins' replies (they may be scheduled late on a busy machine), and a
// window that records what the links post.
#pragma once
#include "app/DdeLinks.h"
#include "app/MainMessages.h"
#include "model/GpsThing.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageCore.h"
#include "platform/core/Seams.h"
#include "platform/ipc/IpcService.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace dde_test {

inline std::string ToolPath(const std::string& name)
{
    return std::string(VELMORA_BUILD_DIR) + "/tools/" + name + "/" + name;
}

// A stand-in program that says "ready" on its first line once it serves;
// ended with SIGTERM so that it takes down what it published.
class ToolProcess {
public:
    ToolProcess(const std::string& name, std::vector<std::string> args)
        : process_(ToolPath(name), std::move(args)),
          ready_(process_.readLine(plat::Deadline(std::chrono::seconds(60))).rfind("ready", 0) == 0) {}
    ~ToolProcess() { Stop(); }

    bool Ready() const { return ready_; }
    void Stop() { process_.stop(SIGTERM); }

private:
    testsupport::ChildProcess process_;
    bool ready_ = false;
};

inline std::vector<std::string> Lines(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

inline std::vector<std::uint8_t> FromHex(const std::string& hex)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

class DdeLinkTest : public ::testing::Test {
public:
    // Handles the test thread's messages until done() holds or a minute
    // passed (a generous limit for a busy machine).
    static bool PumpUntil(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < end) {
            plat::pumpWaitingMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

protected:
    static constexpr std::chrono::milliseconds kReplyWait = std::chrono::seconds(30);

    void SetUp() override
    {
        char pattern[] = "/tmp/velmora_dde_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
        std::filesystem::create_directory(folder_ / "home", error_);
        // Windows across processes are found in one folder for the life of
        // the process (see platform/ipc), so the tests of one process share
        // it, also with other fixtures that started the listener first.
        static const std::string runtime = [] {
            if (plat::ipcRunning())
                return std::filesystem::path(plat::ipcFolder().path()).parent_path().string();
            char runPattern[] = "/tmp/velmora_dde_run_XXXXXX";
            return std::string(::mkdtemp(runPattern));
        }();
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        // An instance left by an earlier test may use another folder.
        EndDde();
        ::setenv("VELMORA_HOME", (folder_ / "home").c_str(), 1);
        answers_ = std::make_shared<plat::ScriptedAnswers>();
        plat::installUiServices(answers_);
        clock_ = std::make_shared<plat::ManualClock>();
        plat::installClock(clock_);
        SetNmeaWaits({kReplyWait, kReplyWait});
        recorder_.create("recorder");
        g_NmeaStatusWindow = recorder_.handle();
    }

    void TearDown() override
    {
        EndDde();
        SetNmeaWaits({});
        g_NmeaStatusWindow = 0;
        recorder_.destroy();
        GPSTHING::DeleteAll();
        plat::installClock(nullptr);
        plat::installUiServices(nullptr);
        std::filesystem::remove_all(folder_, error_);
    }

    std::vector<std::string> Shown() const
    {
        std::vector<std::string> shown;
        for (const auto& box : answers_->shown())
            shown.push_back(box.caption + "|" + box.text);
        return shown;
    }

    struct Recorder : plat::MessageWindow {
        plat::LResult handleMessage(std::uint32_t id, plat::WParam wParam, plat::LParam) override
        {
            if (id == AppMsgNmeaStatus)
                statuses.push_back(static_cast<std::uint32_t>(wParam));
            if (id == MainMsgGpsData)
                fixes.push_back(reinterpret_cast<GPSTHING*>(wParam));
            return 0;
        }
        std::vector<std::uint32_t> statuses;
        std::vector<GPSTHING*> fixes;
    };

    std::filesystem::path folder_;
    std::error_code error_;
    std::shared_ptr<plat::ScriptedAnswers> answers_;
    std::shared_ptr<plat::ManualClock> clock_;
    Recorder recorder_;
};

} // namespace dde_test
