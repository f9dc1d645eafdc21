// The click-file life cycle of the MDI client: the menu commands, the
// questions to the user (the Save dialog, "Save File ...") and what the
// windows show of the open file (caption, status bar, displays, the "File
// Locked" check mark). What happens to the file itself is the session's
// (session/ClickFileSession.h).
#include "app/SonadexMDIClient.h"

#include "acquisition/OpenWavFile.h"
#include "app/DisplayWindows.h"
#include "app/Navigate.h"
#include "app/SonadexApp.h"
#include "session/ClickIdSettings.h"
#include "model/CommandIds.h"
#include "model/ConfigurationName.h"
#include "model/GpsThing.h"
#include "model/LocalDefaultsFile.h"
#include "model/NoiseThing.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/PlotThing.h"
#include "model/ReadOnlyClickFile.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "model/TimeRoutines.h"
#include "platform/core/Seams.h"
#include "platform/ui/Frame.h"
#include "session/ClickFileLeftovers.h"
#include "session/ClickFileSession.h"
#include "session/ClicksWaitingForRoom.h"
#include "session/EventDatabase.h"
#include "session/OfflineEvent.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace {

constexpr const char* CloseCaption = "Velmora Click - File Close";

// The map's plot modes are offered only while the file is not locked.
void MapFollowsLock()
{
    if (DisplayWindow(DisplayKind::Map))
        displayWindowServices().MapUpdatePlot(false, false);
}

// The Open and Save dialogs of click files: click files only, first in the
// output folder, the Save dialog proposing `fileName`.
plat::FileDialogRequest ClickFileDialogRequest(bool save, const std::string& fileName = {})
{
    plat::FileDialogRequest request;
    request.save = save;
    request.filter = "Click files (*.clk)|*.clk|";
    request.defaultExtension = "CLK";
    request.folder = g_OutputFolder;
    request.fileName = fileName;
    return request;
}

std::string Printf(const char* format, const std::string& a)
{
    std::vector<char> text(std::strlen(format) + a.size() + 1);
    std::snprintf(text.data(), text.size(), format, a.c_str());
    return text.data();
}

std::string WaitingClicksLostText(std::size_t waiting)
{
    return std::to_string(waiting) + (waiting == 1 ? " click" : " clicks") + " could not be written to " +
           g_ClickFilePath + " and would be lost.\nClose the file without them?";
}

} // namespace

void TSonadexMDIClient::InstallFileCommands()
{
    onCommand(CmFileNewId, [this] { CmFileNew(); });
    onCommand(CmFileOpenId, [this] { CmFileOpen(); });
    onCommand(CmFileCloseId, [this] { CmFileClose(); });
    // A Save the user asks for says again what the file still cannot take.
    onCommand(CmFileSaveId, [this] {
        clickFileState().unsavableTold = 0;
        CmFileSave();
    });
    onCommand(CmFileSaveAsId, [this] { CmFileSaveAs(); });
    onCommand(CmFileLockedId, [this] { CmFileLocked(); });
    onCommand(CmNextFileId, [this] { CmNextFile(); });
    onCommand(CmPreviousFileId, [this] { CmPreviousFile(); });
    for (std::uint32_t id : {CmFileCloseId, CmFileSaveId, CmFileSaveAsId, CmFileLockedId})
        onEnable(id, [](plat::CommandEnabler& ce) { ce.enable(g_ClickFile != nullptr); });
    const auto fileWalk = [this](const std::string& neighbour, bool sectionAtEnd) {
        return !neighbour.empty() && app_.GetMode() == 1 && sectionAtEnd;
    };
    onEnable(CmNextFileId, [fileWalk](plat::CommandEnabler& ce) {
        ce.enable(fileWalk(g_NextClickFile, !g_CurrentSection || !SectionNext(g_CurrentSection)));
    });
    onEnable(CmPreviousFileId, [fileWalk](plat::CommandEnabler& ce) {
        ce.enable(fileWalk(g_PreviousClickFile, !g_CurrentSection || !SectionPrev(g_CurrentSection)));
    });
}

void TSonadexMDIClient::CmFileNew()
{
    if (!MakeNewClickFile())
        return;
    OpenDisplays();
    ShowTriggerWindows();
}

bool TSonadexMDIClient::MakeNewClickFile()
{
    if (app_.IsBusy())
        return false;
    if (g_ClickFile && !CloseClickFile())
        return false;
    if (!CreateNewClickFile(handle()))
        return false;
    UpdateCaption();
    CreateStatusBar();
    UnlockFile();
    if (g_FileOptionParams.autoNewFile)
        CmFileSave();
    StartNewClickFile();
    return g_ClickFile != nullptr;
}

void TSonadexMDIClient::MakeDateTimeFileName(const plat::SystemTime& start) { ::MakeDateTimeFileName(start); }

void TSonadexMDIClient::CmFileOpen()
{
    if (app_.IsBusy())
        return;
    if (const auto name = plat::fileDialog(handle(), ClickFileDialogRequest(false)))
        OpenClickFile(*name, true);
}

void TSonadexMDIClient::OpenClickFile(const std::string& path, bool interactive)
{
    if (g_ClickFile) {
        CmFileClose();
        if (g_ClickFile)
            return;
        app_.PumpWaitingMessages();
    }
    if (!HoldOpenedClickFile(handle(), path, interactive))
        return;
    UpdateCaption();
    app_.SetMode(4096);
    const ClickFileScan scan = ScanOpenedClickFile(handle(), path, interactive);
    app_.SetMode(1);
    if (scan != ClickFileScan::Ready) {
        if (scan == ClickFileScan::Refused)
            UpdateCaption();
        return;
    }
    if (!WavInputFileName().empty() && ::FindWavFile())
        OpenWavFile();

    g_CurrentSection = FirstSection();
    app_.ShowSectionCount();
    if (!g_CurrentSection) {
        if (interactive)
            plat::messageBox(handle(), "No data in file", "Warning");
        ReleaseClickFile();
        UpdateCaption();
        return;
    }
    if (SectionCount() >= 2 && interactive)
        Navigate(handle());

    LockFile();
    plat::BoxMessages localSettings;
    LoadLocalSettings(&localSettings);
    plat::messageBoxes(handle(), localSettings);
    if (g_ClickIdSettings)
        g_ClickIdSettings->LoadAll();
    TellClickIdFindings();
    app_.PumpWaitingMessages();
    OpenClickFileStores(handle());

    OpenDisplays();
    if (DisplayWindow(DisplayKind::BearingTime))
        displayWindowServices().BearingUpdateDisplay(2);
    FindNeighbourFiles();
}

void TSonadexMDIClient::OfferLeftoverClickFiles()
{
    std::vector<std::string> left = std::exchange(leftoverClickFiles_, {});
    // The start-up file may be one of them: it is open already.
    std::erase(left, g_ClickFile ? g_ClickFilePath : std::string());
    if (left.empty())
        return;
    std::string text = "Clicks of a run that was cut short, or whose click file could not take its final name, "
                       "are in:";
    for (const std::string& name : left)
        text += "\n" + name;
    if (g_ClickFile) {
        plat::messageBox(handle(), text, MainWindowTitle(), plat::MB_OK | plat::MB_ICONINFORMATION);
        return;
    }
    text += "\nOpen " + (left.size() == 1 ? std::string("it") : left.front()) + " now?";
    if (plat::messageBox(handle(), text, MainWindowTitle(), plat::MB_YESNO | plat::MB_ICONQUESTION) == plat::IDYES)
        OpenClickFile(left.front(), true);
}

void TSonadexMDIClient::CmNextFile()
{
    if (g_ClickFile && !g_NextClickFile.empty())
        OpenClickFile(std::string(g_NextClickFile), true);
}

void TSonadexMDIClient::CmPreviousFile()
{
    if (g_ClickFile && !g_PreviousClickFile.empty())
        OpenClickFile(std::string(g_PreviousClickFile), true);
}

void TSonadexMDIClient::CmFileSave()
{
    if (app_.IsBusy() || !plat::messageBoxes(handle(), ClickFileWritable()))
        return;
    // The user asks to save: an event database that takes nothing says so,
    // even when it said so before.
    TellNextFlushFailure();
    g_AskForFileName = false;
    if (NewFile || !g_FileLocked)
        SaveFile();
    else
        FlushClickStore();
}

void TSonadexMDIClient::CmFileSaveAs()
{
    if (app_.IsBusy() || !plat::messageBoxes(handle(), ClickFileWritable()))
        return;
    TellNextFlushFailure();
    g_AskForFileName = true;
    // A file with its name (opened, or saved before) keeps it: Save As only
    // writes its changes, and says so rather than doing it unseen.
    const bool named = !NewFile;
    if (!SaveFile() || !named)
        return;
    plat::messageBox(handle(),
                     "The click file " + g_ClickFilePath +
                         " has its name already: Save As names only a new click file. Its changes have been "
                         "written to it.",
                     "Save As", plat::MB_OK | plat::MB_ICONINFORMATION);
}

bool TSonadexMDIClient::SaveFile()
{
    if (!g_ClickFile)
        return false;
    std::string target = g_ClickFileFinalName;
    bool confirmed = false;
    if (NewFile && g_AskForFileName) {
        const auto chosen = plat::fileDialog(handle(), ClickFileDialogRequest(true, target));
        if (!chosen)
            return false;
        // The Save dialog asks before it lets an existing name be chosen.
        target = *chosen;
        confirmed = true;
    }
    const bool waited = ClickFileWaitsForRoom();
    SaveClickFile(handle(), target, confirmed);
    UpdateCaption();
    // What waited for room is in the file now: the display reads it back
    // and draws it.
    if (waited && !ClickFileWaitsForRoom() && DisplayWindow(DisplayKind::BearingTime))
        displayWindowServices().BearingRefresh();
    return true;
}

void TSonadexMDIClient::FlushClickStore() { ::FlushClickStore(); }

void TSonadexMDIClient::CmFileClose()
{
    // A file opened for viewing has nothing to save.
    if (!ClickFileReadOnly())
        CmFileSave();
    CloseClickFile();
}

bool TSonadexMDIClient::CloseClickFile()
{
    if (app_.IsBusy() || !g_ClickFile)
        return false;
    // Viewing a file leaves its folder as it was: no local settings there.
    const bool viewed = ClickFileReadOnly();
    ::FlushClickStore();
    // Clicks the file could not take go with it only when the user says so.
    if (const std::size_t waiting = OldClick::WaitingForRoom();
        waiting > 0 && plat::messageBox(handle(), WaitingClicksLostText(waiting), CloseCaption,
                                        plat::MB_YESNO | plat::MB_DEFBUTTON2) != plat::IDYES)
        return false;
    // A section that never reached the file goes with the clicks let go.
    DropSectionsNotInFile();
    if (SectionCount() == 0) {
        // Nothing was recorded into it: it goes without a question.
        DiscardClickFile();
    } else if (NewFile) {
        const int answer = plat::messageBox(handle(), Printf("Save File %s", g_ClickFileFinalName), CloseCaption,
                                            plat::MB_YESNOCANCEL);
        if (answer == plat::IDCANCEL)
            return false;
        if (answer == plat::IDYES) {
            if (!SaveFile())
                return false;
            ReleaseClickFile();
            app_.SaveMruChoice(g_ClickFilePath);
        } else {
            if (plat::messageBox(handle(), Printf("Do you really want to discard the file %s", g_ClickFilePath),
                                 CloseCaption, plat::MB_YESNO) != plat::IDYES)
                return false;
            DiscardClickFile();
        }
    } else {
        KeepClickFile(handle());
        app_.SaveMruChoice(g_ClickFilePath);
    }
    ReleaseClickFile();
    // With no file open nothing is locked: Start follows the input device alone.
    ShowFileLocked(false);
    GPSTHING::DeleteAll();
    PlotThing::DeleteAll();
    DestroyDisplays();
    DeleteAllSections();
    // The panes and the header time spoke of the closed file; the end of
    // its last section stays known.
    {
        std::lock_guard<std::mutex> guard(SettingsLock());
        g_SectionTime.start = GetCurrentTime(static_cast<int>(g_InputDeviceParams.deviceType));
    }
    app_.ShowSectionCount();
    app_.SetGpsInfo(nullptr);
    UpdateCaption();
    OldClick::DeleteAll();
    // The click-file events were those of the closed file's clicks.
    DeleteAllOfflineEvents(EventKindFile);
    NoiseThing::DeleteAll();
    if (!viewed)
        plat::messageBoxes(0, SaveLocalSettings());
    if (g_ClickIdSettings)
        g_ClickIdSettings->SaveAll(!viewed);
    return true;
}

void TSonadexMDIClient::CmFileLocked()
{
    plat::Frame* frame = app_.MainFrame();
    if (app_.IsBusy() || !frame)
        return;
    if (!frame->isCommandChecked(CmFileLockedId))
        LockFile();
    else if (plat::messageBoxes(handle(), ClickFileWritable()))   // detection would write into it
        UnlockFile();
}

void TSonadexMDIClient::LockFile()
{
    ShowFileLocked(true);
    MapFollowsLock();
}

void TSonadexMDIClient::UnlockFile()
{
    if (!g_ClickFile)
        return;
    ShowFileLocked(false);
    CreateStatusBar();
    MapFollowsLock();
}

void TSonadexMDIClient::TellClickIdFindings()
{
    if (g_ClickIdSettings)
        plat::messageBoxes(handle(), g_ClickIdSettings->TakeReadFindings());
}

void TSonadexMDIClient::ShowFileLocked(bool locked)
{
    if (plat::Frame* frame = app_.MainFrame())
        frame->setCommandChecked(CmFileLockedId, locked);
    g_FileLocked = locked;
}

int TSonadexMDIClient::CmOpenWavFile()
{
    if (g_WavFile)
        return 0;
    const auto name = plat::fileDialog(handle(), WavFileDialogRequest());
    if (!name)
        return 1;
    SetWavInputFileName(*name);
    return OpenWavFile();
}

int TSonadexMDIClient::OpenWavFile()
{
    const WavFileOpening opening = OpenWavFileQuietly();
    ShowWavFileRefusal(opening);
    return opening.result;
}

WavFileOpening TSonadexMDIClient::OpenWavFileQuietly()
{
    WavFileOpening opening = ::OpenWavFileQuietly();
    UpdateCaption();
    app_.ShowInputDevice();
    return opening;
}

void TSonadexMDIClient::CloseWavFile()
{
    ::CloseWavFile();
    UpdateCaption();
    app_.ShowInputDevice();
}

bool TSonadexMDIClient::FindWavFile() { return ::FindWavFile(); }
