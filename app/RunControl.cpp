// Run control of the MDI client: Start and Stop with the acquisition
// handshake, the detection thread of each run, the remote start of the pipe
// program, the timers, the automatic new file and the GPS records.
#include "app/RunControl.h"

#include "acquisition/AdcMessages.h"
#include "acquisition/AdcPipeProgram.h"
#include "acquisition/AdcStatus.h"
#include "acquisition/AdcThread.h"
#include "acquisition/DetectionCommand.h"
#include "acquisition/DetectionSettings.h"
#include "acquisition/DetectionStartChecks.h"
#include "acquisition/DetectionThread.h"
#include "acquisition/PipeSettings.h"
#include "acquisition/WavFormatCheck.h"
#include "model/ApplicationMode.h"
#include "app/DdeLinks.h"
#include "app/DetectorMessages.h"
#include "app/DisplayWindows.h"
#include "app/MainMessages.h"
#include "app/SonadexApp.h"
#include "app/SonadexMDIClient.h"
#include "display/MapMessages.h"
#include "identification/ClickClassifier.h"
#include "model/ClickFileRecords.h"
#include "model/CommandIds.h"
#include "model/ConfigurationName.h"
#include "model/GpsThing.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsAccessors.h"
#include "model/SettingsBlocks.h"
#include "model/TimeRoutines.h"
#include "platform/core/Clock.h"
#include "platform/core/Seams.h"
#include "platform/system/MessageBeep.h"
#include "platform/ui/MdiChild.h"
#include "session/ClicksWaitingForRoom.h"
#include "session/EffortDatabase.h"

#include <cstdio>
#include <vector>

std::unique_ptr<plat::Thread> g_DetectionThread;
plat::ThreadId g_DetectionThreadId = 0;

namespace {

enum : std::uint32_t {
    // Posted to itself by the remote start once the sender is released.
    MainMsgRemoteStartPoll = 1052,
    // Posted to itself when the application leaves detection.
    MainMsgRunEnded = 1054,
};

constexpr std::uint32_t StartPollMs = StartPolls::Ms;
constexpr int FirstPassPolls = StartPolls::FirstPass;
constexpr int SecondPassPolls = StartPolls::SecondPass;
// A stopping device is asked again every few milliseconds, 5.5 s in all:
// the Stop returns as soon as it is idle, not half a second later.
constexpr std::uint32_t StopPollMs = 10;
constexpr int StopPolls = 550;
constexpr std::uint32_t TimerFileLengthMs = 2000;
constexpr std::uint32_t TimerEffortStatusMs = 8000;

// Threads told to stop without being waited for; joined before the next run.
std::vector<std::unique_ptr<plat::Thread>> g_StoppingThreads;

void JoinStoppingThreads()
{
    for (auto& thread : g_StoppingThreads)
        thread->join();
    g_StoppingThreads.clear();
}

// Ends the effort log of a run that records nothing more (its start failed,
// or the device reached the end of its data): the status rows stop and,
// when they were running, the run's "Start" row gets its "Stop".
void EndEffortLog(plat::WindowHandle client)
{
    if (StatusDbEnabled(g_StatusDbParams) && plat::killTimer(client, TimerEffortStatus))
        LogEffort(2);
}

} // namespace

bool WaitForAdcRunning(const AdcHandshake& adc, bool postStart, plat::WindowHandle owner)
{
    const auto failures = [&adc] { return adc.failures ? adc.failures() : 0u; };
    const std::uint32_t failuresBefore = failures();
    std::uint32_t status = 0;
    // Queries the status; true when the device is idle again and its driver
    // has shown the user why.
    const auto gaveUp = [&] {
        status = adc.query();
        return status == 0 && failures() != failuresBefore;
    };
    if (postStart)
        adc.start();
    for (int poll = 0; poll < FirstPassPolls; ++poll) {
        if (gaveUp()) {
            adc.stop();
            return false;
        }
        if (status == 1)
            return true;
        adc.sleep(StartPollMs);
    }
    for (;;) {
        if (postStart)
            adc.start();
        bool restart = false;
        for (int poll = 0; poll < SecondPassPolls && !restart; ++poll) {
            if (gaveUp()) {
                adc.stop();
                return false;
            }
            if (status == 1) {
                status = adc.query();
                if (status == 1)
                    return true;
                restart = true;   // it fell back: the second pass begins again
            } else {
                adc.sleep(StartPollMs);
            }
        }
        if (!restart)
            break;
    }
    adc.stop();
    char text[80];
    std::snprintf(text, sizeof text, "Can't start click detection since ADC is in mode %u", status);
    if (adc.tell)
        adc.tell(text);
    else
        plat::messageBox(owner, text, MainWindowTitle());
    return false;
}

bool WaitForAdcIdle(const AdcHandshake& adc, plat::WindowHandle owner)
{
    for (int poll = 0; poll < StopPolls; ++poll) {
        if (adc.query() == 0)
            return true;
        adc.sleep(StopPollMs);
    }
    if (adc.query() == 0)
        return true;
    plat::messageBox(owner, "Can't stop sound card", MainWindowTitle());
    return false;
}

std::uint32_t RolloverMs(float hours)
{
    const auto seconds = static_cast<std::uint32_t>(static_cast<double>(hours) * 3600.0);
    return seconds * 1000u;
}

AdcHandshake TSonadexMDIClient::Acquisition()
{
    const plat::WindowHandle window = adcWindow_;
    return {
        [window] { return static_cast<std::uint32_t>(plat::sendMessage(window, AdcMsgQuery, 0, 0)); },
        [] { plat::postThreadMessage(g_AdcThreadId.load(), AdcMsgStart); },
        [] { plat::postThreadMessage(g_AdcThreadId.load(), AdcMsgStop); },
        [](std::uint32_t ms) { plat::sleepMs(ms); },
        [] { return g_AdcFailuresShown.load(); },
        [this](const std::string& text) { TellStartFailure(text); },
    };
}

void TSonadexMDIClient::InstallRunControl()
{
    onCommand(CmStartId, [this] { CmStart(); });
    onCommand(CmStopId, [this] { CmStop(); });
    onEnable(CmStartId, [](plat::CommandEnabler& ce) {
        ce.enable(g_InputDeviceParams.deviceType != 9 && !g_FileLocked);
    });
    onMessage(plat::WM_TIMER, [this](plat::WParam id, plat::LParam) {
        EvTimer(static_cast<std::uint32_t>(id));
        return plat::LResult{0};
    });
    onMessage(MainMsgRestart, [this](plat::WParam w, plat::LParam l) { return EvRestartDetection(w, l); });
    onMessage(MainMsgFileRollover, [this](plat::WParam w, plat::LParam l) { return EvFileRollover(w, l); });
    onMessage(MainMsgGpsData, [this](plat::WParam w, plat::LParam l) { return EvGpsData(w, l); });
    onMessage(MainMsgPipeSection, [this](plat::WParam w, plat::LParam l) { return EvRemoteStart(w, l); });
    onMessage(MainMsgRemoteStartPoll, [this](plat::WParam, plat::LParam) {
        if (WaitForAdcRunning(Acquisition(), false, handle()))
            StartDetectionThread();
        return plat::LResult{0};
    });
    onMessage(MainMsgRunEnded, [this](plat::WParam, plat::LParam) {
        // The display followed the run click by click and let go of what it
        // scrolled past: its update reads the section back from the file,
        // as File > Open loads one, so that every click of it is there to
        // scroll to, select, label, play and copy. A run started again
        // meanwhile records on and is left alone.
        if (!app_.IsBusy() && DisplayWindow(DisplayKind::BearingTime))
            displayWindowServices().BearingRunEnded();
        return plat::LResult{0};
    });
}

void TSonadexMDIClient::RunEnded()
{
    plat::postMessage(handle(), MainMsgRunEnded);
}

std::string DetectionStartRefusal()
{
    const std::uint32_t device = g_InputDeviceParams.deviceType;
    // WAV input, through the sound card or read directly, needs its file.
    if ((device == AdcWavPlay || device == AdcWavDirect) && !g_WavFile)
        return "No Wav file";
    const DetectionSettings settings = TakeDetectionSettings();
    const std::uint32_t rate = settings.format.samplesPerSec;
    if (rate < LowestSampleRate || rate > HighestSampleRate)
        return "Sample Rate must be between 500 Hz and 1000 kHz";
    return DetectionSettingsRefusal(settings);
}

void TSonadexMDIClient::TellStartFailure(const std::string& text)
{
    if (!startFailure_)
        plat::messageBox(handle(), text, MainWindowTitle());
    else if (startFailure_->empty())
        *startFailure_ = text;
}

void TSonadexMDIClient::CmStart()
{
    // Refused before a file or the detection status bar is made for the
    // run, so that nothing is left behind.
    const std::uint32_t device = g_InputDeviceParams.deviceType;
    if (!g_FileLocked) {
        if (const std::string refusal = DetectionStartRefusal(); !refusal.empty()) {
            TellStartFailure(refusal);
            return;
        }
    }
    const bool madeFile = !g_ClickFile;
    // Clicks the file could not take belong to the section before a new one:
    // they go first, or nothing starts.
    if (!madeFile && !g_FileLocked && !StoreClicksBeforeNewSection(handle()))
        return;
    if (madeFile && !MakeNewClickFile())
        return;   // no run without a file to store its clicks in
    CreateStatusBar();   // a file opened from disk has none yet
    // A new file's windows are made once its run has started: the detector
    // reads the file's first frames meanwhile, and what it finds waits for
    // them in this window's queue. A file already open has its windows.
    if (!madeFile)
        ShowRunWindows(false);
    if (g_TriggerParams.classifyNewClicks)
        PrepareClickId(handle());
    if (g_FileLocked) {
        plat::messageBeep();   // a locked file never records (the item is greyed too)
        return;
    }
    // A file made for a run that did not start held nothing: it goes again.
    if (!StartAcquisition(device) && madeFile && SectionCount() == 0) {
        CloseClickFile();
        return;
    }
    if (madeFile)
        ShowRunWindows(true);
}

void TSonadexMDIClient::ShowRunWindows(bool newFile)
{
    if (newFile)
        OpenDisplays();
    ShowTriggerWindows();
    ShowAutoIdWindow();
    CmArrangeWindows();
}

bool TSonadexMDIClient::StartAcquisition(std::uint32_t device)
{
    if (g_TrackingParams.trackingMode == 1) {
        StartNmeaLink(handle());
        StartGpsTimer(g_TrackingParams.gpsInterval);
        RequestGprmc();
    } else {
        EndGpsTracking();
    }
    if (device == 6 && !FindOrStartAdcPipe(g_PipeSettings))
        return false;
    if (StatusDbEnabled(g_StatusDbParams)) {
        LogEffort(1);
        WriteVelmoraStatus();
        plat::setTimer(handle(), TimerEffortStatus, TimerEffortStatusMs);
    }
    if (!adcWindow_) {
        TellStartFailure("No thread window handle");
        EndEffortLog(handle());
        return false;
    }
    if (!g_AdcThreadHandle) {
        TellStartFailure("No ADC thread");
        EndEffortLog(handle());
        return false;
    }
    const AdcHandshake adc = Acquisition();
    if (adc.query() != 0) {
        // Already acquiring: while analysing, the detector ends the section
        // and starts the next one; otherwise the device is busy starting or
        // stopping and nothing happens.
        if (app_.GetMode() == ModeAnalysingRawData)
            RequestDetection(DetectionNewSection);
        return true;
    }
    if (!WaitForAdcRunning(adc, true, handle())) {
        EndEffortLog(handle());
        return false;
    }
    StartDetectionThread();
    return true;
}

void TSonadexMDIClient::StartDetectionThread()
{
    JoinStoppingThreads();
    if (g_DetectionThread) {
        // A thread of an earlier run that nobody stopped: it ends now.
        RequestDetection(DetectionStop);
        g_DetectionThread->join();
        g_DetectionThread.reset();
    }
    // A request left over from before the run must not reach it; one
    // raised from here on is kept.
    ClearDetectionCommand();
    g_DetectionThread = std::make_unique<plat::Thread>();
    ::StartDetectionThread(*g_DetectionThread, adcWindow_, handle());
    g_DetectionThreadId = g_DetectionThread->id();
}

void TSonadexMDIClient::CmStop()
{
    StopDetection(true, true);
    app_.PumpWaitingMessages();
}

void TSonadexMDIClient::StopDetection(bool wait, bool refresh)
{
    RequestDetection(DetectionStop);
    if (g_DetectionThread) {
        if (wait)
            g_DetectionThread->join();
        else
            g_StoppingThreads.push_back(std::move(g_DetectionThread));
        g_DetectionThread.reset();
        g_DetectionThreadId = 0;
    }
    if (g_InputDeviceParams.deviceType != 9 && adcWindow_) {
        const AdcHandshake adc = Acquisition();
        if (adc.query() != 1) {
            // Not running (idle, starting, stopping or at the end of its
            // data): the detector's own end messages set the mode, but
            // the effort log of the run ends here.
            adc.stop();
            EndEffortLog(handle());
            return;
        }
        adc.stop();
        if (!WaitForAdcIdle(adc, handle()))
            return;
    }
    app_.SetMode(ModeIdle);
    if (StatusDbEnabled(g_StatusDbParams)) {
        plat::killTimer(handle(), TimerEffortStatus);
        LogEffort(2);
    }
    if (refresh && DisplayWindow(DisplayKind::BearingTime))
        displayWindowServices().BearingRefresh();
}

void TSonadexMDIClient::EndDetectionForShutDown()
{
    RequestDetection(DetectionStop);
    if (g_DetectionThread)
        g_DetectionThread->join();
    g_DetectionThread.reset();
    g_DetectionThreadId = 0;
    JoinStoppingThreads();
}

plat::LResult TSonadexMDIClient::EvRestartDetection(plat::WParam, plat::LParam)
{
    plat::postMessage(handle(), plat::WM_COMMAND, CmStartId);
    return 0;
}

plat::LResult TSonadexMDIClient::EvRemoteStart(plat::WParam low, plat::LParam high)
{
    const double days = MakeDoubleFromWords(static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(high));
    SetSimulatedStartTime(DaysToSystemTime(days));
    g_SectionTime.start = GetCurrentTime(static_cast<int>(g_InputDeviceParams.deviceType), 0.0);
    if (!g_ClickFile)
        CmFileNew();
    ShowTriggerWindows();
    ShowAutoIdWindow();
    CmArrangeWindows();
    // The acquisition thread sent this and must be free to answer the
    // queries: the polling goes on once this handler has returned.
    plat::postMessage(handle(), MainMsgRemoteStartPoll);
    return 0;
}

void TSonadexMDIClient::EvTimer(std::uint32_t id)
{
    switch (id) {
    case TimerEffortStatus:
        if (g_StatusDbParams.loggingOn)
            WriteVelmoraStatus();
        break;
    case TimerFileLength:
        CheckFileLength();
        break;
    case TimerGpsPoll:
        RequestGprmc();
        break;
    case TimerEndRetry:
        if (endExitCode_)
            EndWhenPossible(*endExitCode_);
        break;
    default:
        break;
    }
}

void TSonadexMDIClient::SetFileLengthTimer(bool on)
{
    if (on)
        plat::setTimer(handle(), TimerFileLength, TimerFileLengthMs);
    else
        plat::killTimer(handle(), TimerFileLength);
}

void TSonadexMDIClient::CheckFileLength()
{
    if (!g_CurrentSection || app_.GetMode() != ModeAnalysingRawData || !g_FileOptionParams.autoNewFile)
        return;
    const std::uint32_t elapsed = plat::tickCount() - g_FileStartTick;
    if (elapsed < RolloverMs(g_FileOptionParams.fileHours))
        return;
    StopDetection(true, false);
    app_.PumpWaitingMessages();
    CmFileSave();
    if (!g_FileOptionParams.oneFileOnly)
        plat::postMessage(handle(), MainMsgFileRollover, 1);
}

plat::LResult TSonadexMDIClient::EvFileRollover(plat::WParam step, plat::LParam)
{
    if (step == 1) {
        plat::postMessage(handle(), plat::WM_COMMAND, CmFileCloseId);
        plat::postMessage(handle(), MainMsgFileRollover, 2);
    } else if (step == 2) {
        plat::postMessage(handle(), plat::WM_COMMAND, CmStartId);
    }
    return 0;
}

plat::LResult TSonadexMDIClient::EvGpsData(plat::WParam fixAddress, plat::LParam)
{
    auto* fix = reinterpret_cast<GPSTHING*>(fixAddress);
    if (!fix || app_.GetMode() != ModeAnalysingRawData)
        return 0;   // kept in the list, not stored
    if (!fix->section) {
        delete fix;
        return 0;
    }
    app_.SetGpsInfo(&fix->fix);
    WriteGpsRecord(*fix);
    if (plat::MdiChild* map = DisplayWindow(DisplayKind::Map))
        plat::postMessage(map->handle(), MapMsgNewFix, fixAddress);
    return 0;
}

void TSonadexMDIClient::WriteGpsRecord(const GPSTHING& fix)
{
    // Nothing goes into the file ahead of what waits there for room.
    if (g_ClickFile && !ClickFileWaitsForRoom())
        AppendGpsRecord(*g_ClickFile, fix.fix);
}

void TSonadexMDIClient::StartGpsTimer(unsigned seconds) { plat::setTimer(handle(), TimerGpsPoll, seconds * 1000u); }

void TSonadexMDIClient::EndGpsTracking()
{
    // A run without tracking neither polls nor shows what an earlier link said.
    plat::killTimer(handle(), TimerGpsPoll);
    if (NmeaLinkUp())
        EndNmeaLink();
    app_.SetGpsInfo(nullptr);
}
