// Requests of the bulk sound-file analysis form to the main window.
#include "app/ExternalControl.h"

#include "app/EventJump.h"
#include "app/MainMessages.h"
#include "acquisition/OpenWavFile.h"
#include "app/RunControl.h"
#include "app/SonadexApp.h"
#include "app/SonadexMDIClient.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "model/WavHeader.h"
#include "session/ClickFileSession.h"
#include "session/ClicksWaitingForRoom.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <mutex>

plat::WindowHandle g_BulkFormWindow = 0;

namespace {

bool g_BulkRun = false;
std::string g_SkipReason;
BulkStopCause g_Stop;
// From the start of a recording's run until the form is told it is over:
// a stop ends the run after g_BulkRun is cleared, and what the run tells
// as it ends is still the recording's.
bool g_RecordingInHand = false;
std::uint32_t g_CrowdedClicks = 0;

void TellForm(BulkFileResult result)
{
    g_RecordingInHand = false;
    if (g_BulkFormWindow)
        plat::postMessage(g_BulkFormWindow, MainMsgBulkAnalysis, BulkFileFinished, result);
}

// The batch stops, and its form tells why. Nothing is asked, so that no
// question comes back with every file of the batch.
plat::LResult StopBatch(BulkStopCause cause)
{
    g_Stop = std::move(cause);
    TellForm(BulkDiskFull);
    return 0;
}

// The open click file cannot take what waits for it: it stays open with
// the clicks for a save with room.
plat::LResult StopBatchForRoom(bool fileInHandAnalysed)
{
    return StopBatch({WhatWaitsForRoom().text, fileInHandAnalysed});
}

// The file is passed over: nothing was recorded from it.
plat::LResult SkipFile(std::string reason = {})
{
    g_SkipReason = std::move(reason);
    TellForm(BulkFileSkipped);
    return 0;
}

void SetInputDevice(std::uint32_t device)
{
    std::lock_guard<std::mutex> guard(SettingsLock());
    g_InputDeviceParams.deviceType = device;
}

// The text on one line, for the list of skipped files.
std::string OneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Copies path into WavInputName; false when it does not fit with its end.
bool SetWavInputName(const char* path)
{
    if (!path || std::strlen(path) >= sizeof g_WavInputName.name)
        return false;
    g_WavInputName.Clear();
    std::snprintf(g_WavInputName.name, sizeof g_WavInputName.name, "%s", path);
    return true;
}

} // namespace

bool BulkRunActive() { return g_BulkRun; }

std::string BulkSkipReason() { return g_SkipReason; }

const BulkStopCause& BulkStopReason() { return g_Stop; }

bool KeepCrowdedClicksForBatch(std::uint32_t count)
{
    if (!g_RecordingInHand)
        return false;
    g_CrowdedClicks += count;
    return true;
}

std::uint32_t BulkCrowdedClicks() { return g_CrowdedClicks; }

std::int64_t TenthsOfSeconds(std::uint32_t samples, std::uint32_t rate)
{
    return rate ? static_cast<std::int64_t>(samples) * 10 / rate : 0;
}

plat::LResult TSonadexMDIClient::EvExternalControl(plat::WParam code, plat::LParam argument)
{
    switch (code) {
    case BulkStop:
        g_BulkRun = false;
        StopDetection(true, false);
        app_.PumpWaitingMessages();
        TellForm(BulkFileSaved);
        return 0;
    case BulkAnalyseFast:
    case BulkAnalysePlaying:
        return BulkAnalyseFile(code == BulkAnalyseFast ? 4 : 2, reinterpret_cast<const char*>(argument));
    case BulkFileFinished: {
        // The run's end is taken for the file it ended, once: by the time it
        // arrives another file may be open (the user's next run, or a bulk
        // run's next file), which must be neither saved for it nor answered.
        if (static_cast<std::uint32_t>(argument) != g_ClickFileSerial)
            return 0;
        // Only a file the form started is answered: a direct run of the
        // user's own ends here too.
        const bool forTheForm = std::exchange(g_BulkRun, false);
        ClickFileState& state = clickFileState();
        state.keepMoveFailure = forTheForm;
        CmFileSave();
        state.keepMoveFailure = false;
        // A click file that cannot take its final name (the output folder's
        // disk is full) stops the batch as a full click file does.
        if (forTheForm && !state.moveFailure.empty())
            return StopBatch({std::exchange(state.moveFailure, {}), true});
        if (forTheForm && ClickFileWaitsForRoom())
            return StopBatchForRoom(true);
        if (forTheForm)
            TellForm(BulkFileSaved);
        return 0;
    }
    case BulkRegister:
        g_BulkFormWindow = static_cast<plat::WindowHandle>(argument);
        return 0;
    case BulkPosition:
        if (!g_CurrentSection)
            return 0;
        return TenthsOfSeconds(g_CurrentSection->duration, g_InputWaveFormat.samplesPerSec);
    default:
        return 0;
    }
}

plat::LResult TSonadexMDIClient::BulkAnalyseFile(std::uint32_t device, const char* path)
{
    g_BulkRun = false;
    g_SkipReason.clear();
    g_CrowdedClicks = 0;
    // What the open file could not take keeps it open: the batch cannot go on.
    if (ClickFileWaitsForRoom()) {
        StoreClicksWaitingForRoom();
        if (ClickFileWaitsForRoom())
            return StopBatchForRoom(false);
    }
    SetInputDevice(device);
    // A file that cannot be read is skipped before anything is made for it,
    // with the reason for the form to show.
    if (!SetWavInputName(path))
        return SkipFile("its path is too long");
    if (const WavFileOpening opening = OpenWavFileQuietly(); opening.result != WavFileOpened)
        return SkipFile(opening.reason);
    const std::uint32_t bytesPerSecond = g_WavHeader.avgBytesPerSec;
    const std::uint32_t dataBytes = g_WavHeader.dataSize;
    if (bytesPerSecond == 0)
        return SkipFile("its header gives no bytes per second");
    // A start the settings refuse for this file is known before a click
    // file is made for it.
    if (const std::string refusal = DetectionStartRefusal(); !refusal.empty())
        return SkipFile(OneLine(refusal));
    g_PlaybackParams.rate = g_WavHeader.samplesPerSec;
    const std::uint32_t openBefore = g_ClickFileSerial;
    CmFileNew();
    if (!g_ClickFile || g_ClickFileSerial == openBefore)
        return SkipFile();   // nowhere to store the clicks: the new file has said why
    startFailure_.emplace();
    CmStart();
    const std::string failure = std::exchange(startFailure_, std::nullopt).value_or("");
    g_AskForFileName = false;
    if (!g_DetectionThread)
        return SkipFile(OneLine(failure));
    g_BulkRun = g_RecordingInHand = true;
    return dataBytes / bytesPerSecond;
}

void TSonadexMDIClient::InstallExternalControl()
{
    onMessage(MainMsgBulkAnalysis, [this](plat::WParam w, plat::LParam l) { return EvExternalControl(w, l); });
    onMessage(MainMsgOpenEvent, [this](plat::WParam w, plat::LParam l) { return EvOpenEventFile(w, l); });
    onMessage(MainMsgOpenEventAgain, [this](plat::WParam w, plat::LParam l) { return EvOpenEventAgain(w, l); });
    onMessage(MainMsgDetectorCommand, [this](plat::WParam w, plat::LParam l) { return EvRemoteCommand(w, l); });
    onMessage(MainMsgDetectorStatus, [this](plat::WParam w, plat::LParam l) { return EvRemoteStatus(w, l); });
    onMessage(MainMsgDbStatus, [this](plat::WParam w, plat::LParam l) { return EvDatabaseStatus(w, l); });
}
