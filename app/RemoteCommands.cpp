// What other programs ask of the main window through the acquisition
// thread's hidden window ("DetectorCommandMessage" becomes
// MainMsgDetectorCommand: start, stop, restore, quit), the application
// mode for MainMsgDetectorStatus, and the effort database's state
// (MainMsgDbStatus) in the frame's message bar.
#include "acquisition/AdcThread.h"
#include "app/DatabaseStatusText.h"
#include "app/MainMessages.h"
#include "app/RunControl.h"
#include "app/SonadexApp.h"
#include "app/SonadexMDIClient.h"
#include "model/CommandIds.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "platform/core/Clock.h"
#include "platform/ui/FrameShow.h"
#include "platform/ui/StatusBar.h"
#include "session/EffortDatabase.h"
#include "session/EventDatabase.h"

#include <chrono>

namespace {

enum RemoteCommand : plat::WParam { RemoteStart = 1, RemoteStop = 2, RemoteRestore = 3, RemoteQuit = 4 };

// How long the quit waits for the run's last messages.
constexpr auto QuitRunEndLimit = std::chrono::seconds(10);
// Turns of the message queue after the run has ended, for what its last
// messages posted in turn (the save of a directly read WAV file's clicks).
constexpr int QuitSettleTurns = 3;
constexpr std::uint32_t QuitTurnMs = 10;

} // namespace

plat::LResult TSonadexMDIClient::EvRemoteCommand(plat::WParam command, plat::LParam)
{
    switch (command) {
    case RemoteStart:
        plat::postMessage(handle(), plat::WM_COMMAND, CmStartId);
        return 1;
    case RemoteStop:
        plat::postMessage(handle(), plat::WM_COMMAND, CmStopId);
        return 1;
    case RemoteRestore:
        if (plat::Frame* frame = app_.MainFrame()) {
            if (plat::isFrameMinimised(*frame))
                plat::restoreFrame(*frame);
            plat::bringFrameToFront(*frame);
        }
        return 1;
    case RemoteQuit:
        QuitInOrder();
        return 1;
    default:
        return 0;
    }
}

plat::LResult TSonadexMDIClient::EvRemoteStatus(plat::WParam, plat::LParam) { return app_.GetMode(); }

plat::LResult TSonadexMDIClient::EvDatabaseStatus(plat::WParam code, plat::LParam)
{
    if (plat::Frame* frame = app_.MainFrame())
        frame->statusBar().setMessage(DatabaseStatusText(code));
    return 0;
}

void TSonadexMDIClient::QuitInOrder()
{
    // Nothing starts a run any more: the restarts that a run's last messages
    // ask for (a stalled device, a full buffer, the pipe program) are dropped.
    const auto ignore = [](plat::WParam, plat::LParam) { return plat::LResult{0}; };
    for (std::uint32_t message : {MainMsgRestart, MainMsgPipeSection})
        onMessage(message, ignore);
    onCommand(CmStartId, [] {});

    // The run ends, and its last clicks and its section end are stored.
    const auto limit = std::chrono::steady_clock::now() + QuitRunEndLimit;
    do {
        StopDetection(true, false);
        app_.PumpWaitingMessages();
        if (g_DetectionThread || app_.IsBusy())
            plat::sleepMs(QuitTurnMs);
    } while ((g_DetectionThread || app_.IsBusy()) && std::chrono::steady_clock::now() < limit);
    for (int turn = 0; turn < QuitSettleTurns; ++turn)
        app_.PumpWaitingMessages();

    // Everything waiting reaches the file. A new file that holds sections
    // keeps them under its final name (a name taken meanwhile gets the next
    // free suffix); one without sections goes, as Close does. No question
    // is asked.
    if (g_ClickFile) {
        FlushClickStore();
        if (NewFile && SectionCount() > 0) {
            g_AskForFileName = false;
            SaveFile();
        }
        CloseClickFile();
    }
    CloseOfflineDatabase();
    CloseEffortDatabase();
    AdcEndThread();
    adcWindow_ = 0;
    plat::postQuitMessage(0);
}
