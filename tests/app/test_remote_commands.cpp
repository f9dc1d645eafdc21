// What another program asks through "DetectorCommandMessage" (start, stop,
// restore, quit) and "DetectorStatusMessage", sent from a process of its
// own to the acquisition thread's hidden window; the quit keeps every click
// of a running new file and ends the program with exit code 0.
#include "AppTestSupport.h"
#include "WaitingClicks.h"
#include "test_end_to_end_recording.h"

#include "../platform_audio/SoundTestSupport.h"
#include "acquisition/AdcMessages.h"
#include "acquisition/AdcThread.h"
#include "acquisition/DetectionMessages.h"
#include "app/MainMessages.h"
#include "app/RunControl.h"
#include "app/SonadexMDIClient.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "platform/audio/WaveMessages.h"
#include "platform/ipc/RegisteredMessage.h"
#include "platform/ipc/RemoteWindow.h"
#include "platform/ui/Frame.h"
#include "platform/ui/FrameShow.h"
#include "tests/support/ChildProcess.h"

#include <cstdlib>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

enum : plat::WParam { RemoteStart = 1, RemoteStop = 2, RemoteRestore = 3, RemoteQuit = 4 };

const std::uint32_t CommandMessage = plat::registerWindowMessage("DetectorCommandMessage");
const std::uint32_t StatusMessage = plat::registerWindowMessage("DetectorStatusMessage");

// The answer another process gets for a message to the acquisition window.
std::string FromPeer(std::uint32_t message, plat::WParam wParam)
{
    testsupport::ChildProcess peer(std::string(VELMORA_BUILD_DIR) + "/tools/ipc_peer/ipc_peer",
                                   {"send", AdcWindowClass, "-", std::to_string(message), std::to_string(wParam), "0"});
    return peer.readLine(plat::Deadline(60s));
}

class RemoteCommands : public AppFixture {
protected:
    void SetUp() override
    {
        soundtest::SoundConfig::get();
        AppFixture::SetUp();
        folder_ = (home_ / "clicks").string();
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        ResetAllSettings();
        AppFixture::TearDown();
    }
    // Direct input of a generated recording long enough to be still running
    // when the commands arrive.
    void UseLongRecording(TSonadexMDIClient& client)
    {
        recording_ = e2e::PlanRecording(44100, 120 * 44100, 400, 13001);
        e2e::WriteWav(home_ / "long.wav", recording_);
        e2e::UseDirectWavInput(home_ / "long.wav", folder_);
        ASSERT_EQ(client.OpenWavFile(), 0);
        answers_->clear();
    }

    e2e::Recording recording_;
    std::string folder_;
};

TEST_F(RemoteCommands, OnlyTheFourCommandsAreAnswered)
{
    auto app = StartApp();
    const plat::WindowHandle client = app->MDIClient()->handle();
    for (plat::WParam unknown : {0, 5, 51})
        EXPECT_EQ(plat::sendMessage(client, MainMsgDetectorCommand, unknown), 0) << unknown;
    for (plat::WParam known : {RemoteStop, RemoteRestore})
        EXPECT_EQ(plat::sendMessage(client, MainMsgDetectorCommand, known), 1) << known;
    EXPECT_EQ(plat::sendMessage(client, MainMsgDetectorStatus), 1);
    app->SetMode(4096);
    EXPECT_EQ(plat::sendMessage(client, MainMsgDetectorStatus), 4096);
}

// Start and stop from another program, the status it reads while the run
// goes on, and the restore of a minimised main window.
TEST_F(RemoteCommands, AnotherProgramStartsStopsAndRestores)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    UseLongRecording(client);
    // Detection keeps at most five clicks ahead of this thread, so that the
    // run still goes on while the other program asks for the status.
    const WaitingClicks closeBehind(MaxPendingClicks - 4);

    EXPECT_EQ(FromPeer(CommandMessage, RemoteStart), "result 1");
    ASSERT_TRUE(RunUntil(*app, [&] { return g_DetectionThread && app->GetMode() == 2; }));
    EXPECT_EQ(FromPeer(StatusMessage, 0), "result 2");
    EXPECT_EQ(FromPeer(CommandMessage, RemoteStop), "result 1");
    ASSERT_TRUE(RunUntil(*app, [&] { return !g_DetectionThread && app->GetMode() == 1; }));
    EXPECT_EQ(FromPeer(StatusMessage, 0), "result 1");
    EXPECT_EQ(FromPeer(CommandMessage, 9), "result 1") << "the acquisition window answers every command";

    plat::Frame& frame = *app->MainFrame();
    frame.show(plat::ShowCommand::Maximized);
    frame.show(plat::ShowCommand::Minimized);
    ASSERT_TRUE(RunUntil(*app, [&] { return plat::isFrameMinimised(frame); }));
    EXPECT_EQ(FromPeer(CommandMessage, RemoteRestore), "result 1");
    ASSERT_TRUE(RunUntil(*app, [&] { return !plat::isFrameMinimised(frame); }));

    EXPECT_TRUE(DiscardClickFile(client));
}

// A quit during the run of a new file stops the run, stores the clicks
// still on their way, saves the file under its final name without a
// question, and ends the acquisition thread.
TEST_F(RemoteCommands, QuitDuringARunKeepsTheNewFileWhole)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    UseLongRecording(client);
    // Detection keeps at most five clicks ahead of this thread, so that the
    // run still goes on when the quit comes.
    const WaitingClicks closeBehind(MaxPendingClicks - 4);
    client.CmStart();
    ASSERT_TRUE(g_DetectionThread);
    ASSERT_TRUE(client.NewFile);
    const std::string temporary = g_ClickFilePath;
    const fs::path stored = fs::path(folder_) / "long.clk";
    // Some clicks first, so that there is something on its way.
    ASSERT_TRUE(RunUntil(*app, [] { return g_FileClickCount >= 3; }, 30s));

    EXPECT_EQ(FromPeer(CommandMessage, RemoteQuit), "result 1");
    ASSERT_TRUE(RunUntil(*app, [] { return !g_AdcThreadHandle; }, 30s));
    EXPECT_FALSE(g_DetectionThread);
    EXPECT_FALSE(g_ClickFile);
    EXPECT_TRUE(answers_->shown().empty()) << Shown().front();
    EXPECT_FALSE(fs::exists(temporary));
    ASSERT_TRUE(fs::exists(stored));

    // One section, ended by the stop, with every click the detector found
    // before it, numbered without a gap.
    std::vector<ClickHeader> clicks;
    int sections = 0;
    for (const auto& record : e2e::ReadRecords(stored)) {
        sections += record.header.KindOf() == RecordKind::Settings;
        if (record.header.KindOf() == RecordKind::Click)
            clicks.push_back(record.header);
    }
    EXPECT_EQ(sections, 1);
    ASSERT_GE(clicks.size(), 3u);
    ASSERT_LT(clicks.size(), recording_.clicks.size());
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        const std::uint32_t number = clicks[i].ClickNumber, start = clicks[i].StartSample;
        EXPECT_EQ(number, i + 1);
        EXPECT_EQ(start, recording_.clicks[i].ExpectedStart()) << i;
    }
    const std::uint16_t reason = g_SectionTime.endReason;
    EXPECT_EQ(reason, 2) << "(User Stop)";
}

// The real program, started as a process of its own, starts a run from the
// sound card (ALSA's null device) on a remote start into a new file, and a
// remote quit ends it with exit code 0: no file is left under a temporary
// name, and a file that got a section keeps it under its final name.
TEST_F(RemoteCommands, ProgramQuitsWithExitCodeZero)
{
    const std::string previousHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", home_.c_str(), 1);   // the program's click folder: $HOME/clicks
    testsupport::ChildProcess program(std::string(VELMORA_BUILD_DIR) + "/velmoraclick", {});
    ::setenv("HOME", previousHome.c_str(), 1);

    std::optional<plat::RemoteWindow> adc;
    const plat::Deadline started(30s);
    while (!(adc = plat::findWindowAnyProcess(AdcWindowClass, "")) && !started.expired())
        std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(adc);
    EXPECT_EQ(plat::sendRemote(*adc, CommandMessage, RemoteStart), 1);
    // Preparing (8) or analysing (2): the run has begun. The silent sound
    // card of the tests may fill the buffer and restart the run, which is
    // idle for a moment: once begun is enough.
    const auto busy = [&] { return plat::sendRemote(*adc, StatusMessage).value_or(0) >= 2; };
    const plat::Deadline running(30s);
    bool begun = false;
    while (!(begun = busy()) && !running.expired())
        std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(begun);
    std::this_thread::sleep_for(500ms);

    EXPECT_EQ(plat::sendRemote(*adc, CommandMessage, RemoteQuit), 1);
    EXPECT_EQ(program.waitForExit(plat::Deadline(60s)), 0);
    for (const auto& entry : fs::directory_iterator(folder_)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.rfind("noname", 0), std::string::npos) << name;
        if (entry.path().extension() == ".clk") {
            EXPECT_GT(fs::file_size(entry.path()), 18u) << name << " holds a section";
        }
    }
}

// The real program, started as a process of its own, takes from other
// processes only the messages meant for other programs. Every other number
// it uses inside itself (many carry an address in lParam) is refused from
// the socket, posted or sent, to the acquisition window and to the main
// window alike; the program goes on answering and quits when told.
TEST_F(RemoteCommands, ProgramRefusesItsOwnMessagesFromAnotherProcess)
{
    const std::string previousHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", home_.c_str(), 1);
    testsupport::ChildProcess program(std::string(VELMORA_BUILD_DIR) + "/velmoraclick", {});
    ::setenv("HOME", previousHome.c_str(), 1);

    std::optional<plat::RemoteWindow> adc, client;
    const plat::Deadline started(30s);
    while (!(adc = plat::findWindowAnyProcess(AdcWindowClass, "")) && !started.expired())
        std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(adc);
    client = plat::findWindowAnyProcess("MdiClient", "");
    ASSERT_TRUE(client);
    ASSERT_EQ(client->process, adc->process);

    struct Own {
        const char* name;
        std::uint32_t number;
    };
    const Own own[] = {
        {"WM_CLOSE", plat::WM_CLOSE}, {"WM_QUIT", plat::WM_QUIT}, {"WM_COMMAND", plat::WM_COMMAND},
        {"WM_TIMER", plat::WM_TIMER}, {"MM_WOM_DONE", plat::MM_WOM_DONE}, {"MM_WIM_DATA", plat::MM_WIM_DATA},
        {"AnalMsgNewClick", AnalMsgNewClick}, {"AnalMsgState", AnalMsgState}, {"AnalMsgStatus", AnalMsgStatus},
        {"AnalMsgLevel", AnalMsgLevel}, {"AdcMsgStart", AdcMsgStart}, {"AdcMsgStop", AdcMsgStop},
        {"AdcMsgQuit", AdcMsgQuit}, {"AdcMsgQuery", AdcMsgQuery}, {"AdcMsgGetBuffer", AdcMsgGetBuffer},
        {"AdcMsgRelease", AdcMsgRelease}, {"AdcMsgReadAhead", AdcMsgReadAhead}, {"AdcMsgNiDaqRead", AdcMsgNiDaqRead},
        {"AdcMsgWindow", AdcMsgWindow}, {"AdcMsgStatus", AdcMsgStatus}, {"AdcMsgBuffer", AdcMsgBuffer},
        {"AdcMsgError", AdcMsgError}, {"MainMsgPipeSection", MainMsgPipeSection},
        {"MainMsgDetectorCommand", MainMsgDetectorCommand}, {"MainMsgDetectorStatus", MainMsgDetectorStatus},
        {"MainMsgOpenStartupFile", MainMsgOpenStartupFile}, {"MainMsgGpsData", MainMsgGpsData},
        {"MainMsgDbStatus", MainMsgDbStatus}, {"MainMsgFileRollover", MainMsgFileRollover},
        {"MainMsgRestart", MainMsgRestart}, {"MainMsgOpenEvent", MainMsgOpenEvent},
        {"MainMsgBulkAnalysis", MainMsgBulkAnalysis}, {"MainMsgEndSignal", MainMsgEndSignal},
        {"MRUFILEMESSAGE", plat::registerWindowMessage("MRUFILEMESSAGE")},
    };
    constexpr plat::LParam kWildAddress = 1094795585;   // "AAAA"
    for (const plat::RemoteWindow& window : {*adc, *client}) {
        for (const Own& message : own) {
            SCOPED_TRACE(message.name);
            EXPECT_FALSE(plat::postRemote(window, message.number, 0, kWildAddress, 5s));
            EXPECT_FALSE(plat::sendRemote(window, message.number, 0, kWildAddress, 5s));
        }
        EXPECT_EQ(plat::sendRemote(*adc, StatusMessage, 4, 0, 20s), 1) << "the program still answers";
    }
    EXPECT_EQ(plat::sendRemote(*adc, CommandMessage, RemoteQuit, 0, 20s), 1);
    EXPECT_EQ(program.waitForExit(plat::Deadline(60s)), 0);
}

} // namespace
