// Ending the program without questions and without losing data, when
// another program asks ("DetectorCommandMessage" quit) or the system does
// (SIGTERM at logout or shutdown, SIGHUP when the terminal goes, SIGINT for
// Ctrl+C): a run is stopped with its last clicks and its section's end
// stored, a new file with sections is saved under its final name, and then
// the program closes as File > Exit does (the click file and its labels,
// the databases, the settings files, the acquisition thread, Octave). A
// display that goes away ends the program the same way, at once.
#include "app/MainMessages.h"
#include "app/RunControl.h"
#include "app/SonadexApp.h"
#include "app/SonadexMDIClient.h"
#include "model/ApplicationMode.h"
#include "model/CommandIds.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "platform/core/Clock.h"
#include "platform/ui/Frame.h"

#include <chrono>

namespace {

// How long the end waits for the run's last messages.
constexpr auto RunEndLimit = std::chrono::seconds(10);
// Turns of the message queue after the run has ended, for what its last
// messages posted in turn (the save of a directly read WAV file's clicks).
constexpr int SettleTurns = 3;
constexpr std::uint32_t TurnMs = 10;
// While the end has to wait (a modal window closing, a long operation
// finishing) it is tried again this often.
constexpr std::uint32_t RetryMs = 50;

// A run, which the end stops itself; any other busy mode is an operation
// the end waits for, as Exit would refuse during it.
bool BusyOtherThanARun(std::int32_t mode)
{
    return IsBusyMode(mode) && mode != ModeAnalysingRawData && mode != ModePreparing;
}

} // namespace

void TSonadexMDIClient::InstallOrderlyEnd()
{
    onMessage(MainMsgEndSignal, [this](plat::WParam signal, plat::LParam) {
        EndWhenPossible(128 + static_cast<int>(signal));
        return plat::LResult{0};
    });
}

void TSonadexMDIClient::EndWhenPossible(int exitCode)
{
    if (!endExitCode_)
        endExitCode_ = exitCode;
    // An end under way (this asked again from one of its own pumps) or
    // done goes on as it is.
    if (ending_)
        return;
    // Not from inside a modal window, a menu or another handler's pump,
    // whose code would go on with the program gone under it: those windows
    // are closed as their close buttons would, and the end comes once the
    // GUI thread is back in its own loop.
    if (!app_.atTopLevel() || BusyOtherThanARun(app_.GetMode())) {
        app_.closeModalWindows();
        plat::setTimer(handle(), TimerEndRetry, RetryMs);
        return;
    }
    plat::killTimer(handle(), TimerEndRetry);
    ending_ = true;
    ending_ = EndInOrder(*endExitCode_);
    if (!ending_)
        plat::setTimer(handle(), TimerEndRetry, RetryMs);
}

bool TSonadexMDIClient::EndWithoutDisplay(int exitCode)
{
    // Modal windows and pumps under way are never gone back to: the end
    // does not wait for them. Only a long operation other than a run, whose
    // file closing refuses, is left as it is.
    plat::killTimer(handle(), TimerEndRetry);
    endExitCode_ = exitCode;
    ending_ = true;
    return EndInOrder(exitCode);
}

bool TSonadexMDIClient::EndInOrder(int exitCode)
{
    // Nobody may be there to answer (the session is going): a message on
    // the way out does not hold the end.
    app_.answerBoxesUnattended();
    // Nothing starts a run any more: the restarts that a run's last messages
    // ask for (a stalled device, a full buffer, the pipe program) are dropped.
    const auto ignore = [](plat::WParam, plat::LParam) { return plat::LResult{0}; };
    for (std::uint32_t message : {MainMsgRestart, MainMsgPipeSection})
        onMessage(message, ignore);
    onCommand(CmStartId, [] {});

    // The run ends, and its last clicks and its section end are stored.
    const auto limit = std::chrono::steady_clock::now() + RunEndLimit;
    do {
        StopDetection(true, false);
        app_.PumpWaitingMessages();
        if (g_DetectionThread || app_.IsBusy())
            plat::sleepMs(TurnMs);
    } while ((g_DetectionThread || app_.IsBusy()) && std::chrono::steady_clock::now() < limit);
    for (int turn = 0; turn < SettleTurns; ++turn)
        app_.PumpWaitingMessages();

    // A new file that holds sections keeps them under its final name (a
    // name taken meanwhile gets the next free suffix), so that closing asks
    // nothing; one without sections goes, as Close does.
    if (g_ClickFile && NewFile && SectionCount() > 0) {
        g_AskForFileName = false;
        SaveFile();
    }
    plat::Frame* frame = app_.MainFrame();
    return frame && frame->closeWindow(exitCode);
}
