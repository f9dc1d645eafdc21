// The detector's and the acquisition's messages on the GUI side: every new
// click tested, numbered, listed and appended to its section; sections
// started and ended with their records; noise records; the trigger's
// thresholds into the settings with each report; the detection status
// bar; the application mode from the detector; acquisition errors; the
// clicks a run cut at the maximum length.
#include "app/DetectorMessages.h"

#include "acquisition/AdcMessages.h"
#include "acquisition/AdcStatus.h"
#include "acquisition/CbLibrary.h"
#include "acquisition/DetectionCommand.h"
#include "acquisition/DetectionMessages.h"
#include "acquisition/OpenWavFile.h"
#include "acquisition/TriggerRoom.h"
#include "acquisition/windows/RealTimeAnal.h"
#include "acquisition/windows/T2Display.h"
#include "app/DetectionStatusBar.h"
#include "app/DisplayWindows.h"
#include "app/ExternalControl.h"
#include "app/MainMessages.h"
#include "app/QuorvexPokes.h"
#include "app/SonadexApp.h"
#include "app/SonadexMDIClient.h"
#include "identification/AutoIdWindow.h"
#include "session/ClickIdSettings.h"
#include "session/ClicksWaitingForRoom.h"
#include "model/ClickFileRecords.h"
#include "model/CommandIds.h"
#include "model/ConfigurationName.h"
#include "model/NoiseThing.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SecondLevelTests.h"
#include "model/SectionPoint.h"
#include "model/SectionSettings.h"
#include "model/SettingsAccessors.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "model/TimeRoutines.h"
#include "model/WavHeader.h"
#include "platform/audio/WaveError.h"
#include "platform/core/Clock.h"
#include "platform/core/Seams.h"
#include "platform/ui/StatusBar.h"

#include <mutex>

std::uint32_t g_FileStartTick = 0;

namespace {

// The blocks of every section start, and the WAV name in the first section
// of WAV input.
constexpr std::uint32_t SectionSettingsMask = 0x2A807B;
constexpr std::uint32_t WavInputNameMask = 0x4000;
constexpr std::uint32_t SectionTimeMask = 0x40;

constexpr std::uint16_t EndFileEnd = 5;

bool IsWavDevice(std::uint32_t device) { return device == AdcWavPlay || device == AdcWavDirect; }

// A section end that finishes the WAV file of a run: every directly read
// file, and a file played through the sound card for the bulk-analysis form
// once it has played to its end.
bool FinishesWavFile(std::uint32_t device, const SectionEndRecord* end)
{
    if (device == AdcWavDirect)
        return true;
    return device == AdcWavPlay && BulkRunActive() && end && end->reason == EndFileEnd;
}

// The acquisition state, and while the input delivers nothing, that too.
std::string WithNoData(const std::string& state, const std::string& noData)
{
    return noData.empty() ? state : state + ": " + noData;
}

void ShowGadget(std::uint32_t id, const std::string& text)
{
    if (g_DetectionStatusBar)
        g_DetectionStatusBar->setText(id, text);
}

// Once a run has ended the bar shows no run: an empty buffer, no triggers,
// and no noise level (the last one measured is not the present one).
void ShowNoRun()
{
    ShowGadget(BufferGadget, BufferText(0));
    ShowGadget(TriggerRateGadget, TriggerRateText(0));
    ShowGadget(NoiseGadget, {});
}

// Hands a status message to the first-level trigger window at once, with the
// record it carries (which that window then owns). Posted on instead, it
// would queue behind the run's end on a fast run and find detection over,
// and the window would drop the run's last pictures.
void ForwardToTriggerWindow(std::uint32_t code, plat::LParam value, plat::PayloadDeleter freeRecord = {})
{
    if (g_TriggerWindow)
        plat::sendMessage(g_TriggerWindow->handle(), AnalMsgStatus, code, value);
    else if (freeRecord)
        freeRecord();
}

// The file cannot take what the run finds: the run stops as a Stop would
// stop it, the detector at once. True when the user is to be told here; a
// bulk run's form tells it with the end of its batch.
bool StopRunForRoom()
{
    RequestDetection(DetectionStop);
    if (g_MainWindow)
        plat::postMessage(g_MainWindow->handle(), plat::WM_COMMAND, CmStopId);
    return !BulkRunActive();
}

} // namespace

bool StoreNewClick(std::unique_ptr<OldClick> click)
{
    if (!click)
        return false;
    if (!g_CurrentSection) {
        plat::messageBox(g_MainWindow ? g_MainWindow->handle() : 0, "No section", MainWindowTitle());
        return false;
    }
    if (!SecondLevelTrigger(*click, g_FastStore.load() != 0))
        return false;
    if (g_SecondLevelWindow)
        g_SecondLevelWindow->CountPassed(true);

    SectionPoint& section = *g_CurrentSection;
    // Clicks that wait for room are the section's newest: they count.
    const std::uint32_t n = section.clicks + static_cast<std::uint32_t>(OldClick::WaitingForRoom());
    // The detector measured into header set 1, whatever the application mode
    // is by the time the click arrives; the event database's copy starts
    // from it, so that the click is whole in either storage once the run
    // has ended.
    ClickHeader& measured = click->HeaderSet(1);
    measured.ClickNumber = static_cast<std::uint16_t>(n + 1);
    click->SetNumber(static_cast<std::int32_t>(n + 1));
    click->HeaderSet(2) = measured.WithoutLabels();
    const bool unprocessed = (measured.Flags & ClickFlagUnprocessed) != 0;
    OldClick& stored = *click.release();   // the click list owns it from here
    stored.LinkAsNewest();
    // Clicks stored unprocessed during a backlog skip the identification.
    if (!unprocessed)
        AutoIdNewClick(stored);
    if (!stored.StoreInSection(&section)) {
        // The file cannot grow: the click waits in memory for room, shown
        // nowhere. The first of a run stops the run and tells the user why.
        if (FirstClickWaitingForRoom() && StopRunForRoom())
            TellRunStoppedForRoom(g_MainWindow ? g_MainWindow->handle() : 0);
        return true;
    }

    const bool classify = g_TriggerParams.classifyNewClicks != 0;
    if (!classify || !g_ClickIdSettings || g_ClickIdSettings->GetPlotFlag(stored.Header().Type)) {
        displayWindowServices().ShowNewClick(stored);
        if (DisplayWindow(DisplayKind::BearingTime))
            displayWindowServices().BearingNewClick(stored);
    }
    return true;
}

void TSonadexMDIClient::InstallDetectorMessages()
{
    onMessage(AnalMsgNewClick, [this](plat::WParam w, plat::LParam l) { return EvNewClick(w, l); });
    onMessage(AdcMsgStatus, [this](plat::WParam w, plat::LParam l) { return EvAdcState(w, l); });
    onMessage(AdcMsgBuffer, [this](plat::WParam w, plat::LParam l) { return EvAdcIgnored(w, l); });
    onMessage(AnalMsgState, [this](plat::WParam w, plat::LParam l) { return EvDetectorMode(w, l); });
    onMessage(AnalMsgStatus, [this](plat::WParam w, plat::LParam l) { return EvDetectorStatus(w, l); });
    onMessage(AdcMsgError, [this](plat::WParam w, plat::LParam l) { return EvAdcError(w, l); });
    onMessage(AnalMsgLevel, [this](plat::WParam w, plat::LParam l) { return EvNoise(w, l); });
}

plat::LResult TSonadexMDIClient::EvNewClick(plat::WParam, plat::LParam click)
{
    StoreNewClick(TakeNewClick(click));
    return 0;
}

plat::LResult TSonadexMDIClient::EvAdcIgnored(plat::WParam, plat::LParam) { return 0; }

plat::LResult TSonadexMDIClient::EvDetectorMode(plat::WParam mode, plat::LParam)
{
    app_.SetMode(static_cast<std::int32_t>(mode));
    return 0;
}

plat::LResult TSonadexMDIClient::EvDetectorStatus(plat::WParam code, plat::LParam value)
{
    const std::uint32_t device = g_InputDeviceParams.deviceType;
    switch (code) {
    case StatusSectionStart:
        StartSection();
        ::ShowAutoIdWindow();
        if (g_CurrentSection && g_CurrentSection->number == 1 && g_FileOptionParams.timeInName) {
            MakeDateTimeFileName(g_SectionTime.start);
            UpdateCaption();
        }
        break;
    case StatusSectionEnd: {
        std::unique_ptr<SectionEndRecord> end = TakeSectionEnd(value);
        // The windows take the section's last clicks before it ends; they and
        // the whole bearing/time display (which follows its last clicks first,
        // to draw them with the rest) reach the screen with the next frame.
        if (DisplayWindow(DisplayKind::BearingTime))
            displayWindowServices().BearingRedrawAtFrame();
        displayWindowServices().ShowWaitingClicks();
        if (end)
            EndSection(*end);
        AutoIdStop();
        // A WAV file that ends before its header says is told once it has
        // been read to its end (not in a bulk run, which no box may hold).
        const std::string shortFile =
            end && end->reason == SectionEndReason::EndFileEnd && IsWavDevice(device) && !BulkRunActive() ? ShortWavFileText() : "";
        if (FinishesWavFile(device, end.get())) {
            StopDetection(true, false);
            app_.PumpWaitingMessages();
            plat::postMessage(handle(), MainMsgBulkAnalysis, BulkFileFinished, g_ClickFileSerial);
        }
        if (!shortFile.empty())
            plat::messageBox(handle(), shortFile, "Wav File Error");
        break;
    }
    case StatusHistograms: {
        HistogramReport* report = TakeHistogramReport(value).release();
        // The thresholds first: the trigger window shows them with the snapshots.
        if (report)
            StoreReportedThresholds(*report);
        ForwardToTriggerWindow(code, reinterpret_cast<plat::LParam>(report), [report] { delete report; });
        break;
    }
    case StatusBufferFull:
        StopDetection(true, false);
        app_.PumpWaitingMessages();
        if (device != AdcWavDirect)
            plat::postMessage(handle(), plat::WM_COMMAND, CmStartId);
        break;
    case StatusRecord:
        ShowBufferStatus(TakeStatusRecord(value));
        break;
    case StatusLoopStart:
        SetFileLengthTimer(true);
        break;
    case StatusLoopEnd:
        SetFileLengthTimer(false);
        ShowNoRun();
        break;
    case StatusAdcStopped:
        plat::sendMessage(adcWindow_, AdcMsgRelease);
        if (device != AdcPipeDriven)
            plat::postMessage(handle(), MainMsgRestart);
        break;
    case StatusSectionLength:
        if (g_CurrentSection)
            g_CurrentSection->duration = static_cast<std::uint32_t>(value);
        if (DisplayWindow(DisplayKind::BearingTime))
            displayWindowServices().BearingAutoScroll(static_cast<std::uint32_t>(value));
        break;
    case StatusThresholdsChanged:
        RequestDetection(DetectionReload);
        break;
    case StatusVeto:
        ForwardToTriggerWindow(code, value);
        if (value != 0)
            DdeSeismicToMonProg(static_cast<float>(value), 0);
        break;
    case StatusBlockMaxima:
        ForwardToTriggerWindow(code, value);
        if (!noDataText_.empty()) {
            noDataText_.clear();
            ShowGadget(AdcStateGadget, AdcStateText(g_AdcStatus));
        }
        break;
    case StatusCrowdedClicks:
        // Once a run, as it ends. A batch goes on without a box: its form
        // names the recording with the count when the batch ends.
        if (!KeepCrowdedClicksForBatch(CrowdedCount(value)))
            plat::messageBox(handle(), CrowdedClicksNotice(value, TakeDetectionSettings()),
                             MainWindowTitle());
        break;
    case StatusNoData:
        noDataText_ = "no data from the input for " + std::to_string(value / 1000) + " s";
        ShowGadget(AdcStateGadget, WithNoData(AdcStateText(g_AdcStatus), noDataText_));
        break;
    default:
        break;
    }
    return 0;
}

void TSonadexMDIClient::StartSection()
{
    // The clicks in memory belong to the section before, and leave memory
    // for the new one: what the event database waits for of them is
    // written while theirs is still the current section.
    OldClick::WriteWaitingDatabaseRows();
    const std::uint32_t device = g_InputDeviceParams.deviceType;
    plat::SystemTime start = GetCurrentTime(static_cast<int>(device));
    plat::SystemTime wavStart;
    if (GetWavStartTime(wavStart))
        start = wavStart;
    {
        std::lock_guard<std::mutex> guard(SettingsLock());
        g_SectionTime.start = start;
        g_SectionTime.durationSamples = 0;
        g_SectionTime.endReason = 0;
    }
    if (!g_CurrentSection)
        g_FileStartTick = plat::tickCount();
    const std::int64_t end = g_ClickFile ? g_ClickFile->size() : 0;
    auto* section = new SectionPoint(static_cast<std::uint64_t>(end > 0 ? end : 0), start, 0, 0);
    g_CurrentSection = section;
    app_.ShowSectionCount();

    std::uint32_t mask = SectionSettingsMask;
    if (section->number == 1 && IsWavInput(device))
        mask |= WavInputNameMask;
    if (!g_ClickFile) {
        plat::messageBox(handle(), "Error Writing Control Structures to File", "File Error");
    } else if (!AppendSectionStart(*section, mask)) {
        // The section cannot begin in the file: it waits in memory for room
        // with the clicks the run finds before it has stopped.
        if (StopRunForRoom())
            TellSectionStartWaiting(handle());
    }
    if (DisplayWindow(DisplayKind::BearingTime))
        displayWindowServices().BearingResetForNewFile();
}

bool TSonadexMDIClient::GetWavStartTime(plat::SystemTime& time)
{
    return plat::messageBoxes(0, ::GetWavStartTime(g_WavHeader, static_cast<int>(g_InputDeviceParams.deviceType), time));
}

void TSonadexMDIClient::EndSection(const SectionEndRecord& end)
{
    const std::uint32_t length = end.length;
    const std::uint16_t reason = end.reason;
    if (g_CurrentSection)
        g_CurrentSection->SetEnd(length, reason);
    {
        std::lock_guard<std::mutex> guard(SettingsLock());
        g_SectionTime.durationSamples = length;
        g_SectionTime.endReason = reason;
    }
    if (g_CurrentSection)
        plat::messageBoxes(0, UpdateSectionSettings(SectionTimeMask));
}

void TSonadexMDIClient::ShowBufferStatus(std::unique_ptr<DetectorStatusRecord> record)
{
    if (!record)
        return;
    const std::int32_t fill = record->bufferFill;
    const std::int32_t rate = record->clicks;
    ShowGadget(BufferGadget, BufferText(fill));
    ShowGadget(TriggerRateGadget, TriggerRateText(rate));
    ForwardToTriggerWindow(StatusClickRate, rate);
    record.reset();
    if (g_DetectionStatusBar && g_ClickFile) {
        const std::int64_t size = g_ClickFile->size();
        ShowGadget(FileSizeGadget, FileSizeText(size > 0 ? static_cast<std::uint64_t>(size) : 0));
    }
}

plat::LResult TSonadexMDIClient::EvNoise(plat::WParam sample, plat::LParam level)
{
    const auto value = static_cast<float>(static_cast<std::int32_t>(level));
    auto* noise = new NoiseThing(static_cast<std::uint32_t>(sample), value);   // the noise list owns it
    // Nothing goes into the file ahead of a section start that waits for room.
    if (g_ClickFile && !ClickFileWaitsForRoom())
        AppendNoiseRecord(*g_ClickFile, noise->Header());
    const bool power = (g_ThresholdParams.flags & 4) != 0;   // "Use true dB levels"
    ShowGadget(NoiseGadget, NoiseText(value, g_InputDeviceParams.BitsPerSample(), power));
    return 0;
}

plat::LResult TSonadexMDIClient::EvAdcState(plat::WParam, plat::LParam status)
{
    const std::string text = AdcStateText(static_cast<std::uint32_t>(status));
    if (!text.empty())
        ShowGadget(AdcStateGadget, WithNoData(text, noDataText_));
    return 0;
}

plat::LResult TSonadexMDIClient::EvAdcError(plat::WParam code, plat::LParam flags)
{
    const auto error = static_cast<std::uint32_t>(code);
    std::string caption, message, status;
    switch (g_InputDeviceParams.deviceType) {
    case AdcSoundCard:
        caption = "Sound Card Error";
        message = plat::waveErrorText(error).substr(0, 256);
        status = "SoundCard Error : " + std::to_string(error);
        break;
    case AdcCbBoard:
        caption = "ComputerBoards Error";
        if (CbwLoaded()) {
            message = CbErrorText(static_cast<int>(error));
            status = "ComputerBoards Error : " + std::to_string(error);
        } else {
            message = status = "No computerboards DLL";
        }
        break;
    default:
        return 0;   // the other drivers report no errors this way
    }
    if ((flags & 2) && g_DetectionStatusBar)
        ShowGadget(AdcStateGadget, status);
    if (flags & 1)
        plat::messageBox(handle(), message, caption);
    return 0;
}
