// The click-file life cycle of the MDI client: new files under a temporary
// name that get their final name when saved, opening (held exclusively,
// converted and scanned), saving, closing with the user's consent, the
// neighbouring files of the folder, the "File Locked" state and the WAV
// file that goes with a click file or serves as input.
//
// No file is ever replaced or deleted unless the user agreed: a save whose
// name is taken without the user having confirmed it in the Save dialog
// takes the next free letter suffix instead. Files without a section are
// the exception, as they hold nothing.
#include "app/SonadexMDIClient.h"

#include "acquisition/OpenWavFile.h"
#include "app/ClickFileLock.h"
#include "app/ClickFileNames.h"
#include "app/DisplayWindows.h"
#include "app/Navigate.h"
#include "app/SonadexApp.h"
#include "session/ClickIdSettings.h"
#include "model/ClickFileRecords.h"
#include "model/ClickFileScan.h"
#include "model/CommandIds.h"
#include "model/ConfigurationName.h"
#include "model/FilePathParts.h"
#include "model/FixedText.h"
#include "model/GpsThing.h"
#include "model/LocalDefaultsFile.h"
#include "model/NoiseThing.h"
#include "model/OldClick.h"
#include "model/OldClickServices.h"
#include "model/OpenFileState.h"
#include "model/PlotThing.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "model/TimeRoutines.h"
#include "model/WavFileInfo.h"
#include "platform/core/Seams.h"
#include "platform/ui/Frame.h"
#include "session/EventDatabase.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>

namespace fs = std::filesystem;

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

// The open click file and the lock that keeps other programs out of it.
struct OpenClickFileHold {
    std::unique_ptr<ClickFileStream> stream;
    ClickFileLock lock;
};
OpenClickFileHold g_Hold;

std::string Printf(const char* format, const std::string& a, const std::string& b = {})
{
    std::vector<char> text(std::strlen(format) + a.size() + b.size() + 1);
    std::snprintf(text.data(), text.size(), format, a.c_str(), b.c_str());
    return text.data();
}

// Opens path as the click file, held exclusively; false leaves none open.
bool HoldClickFile(const std::string& path, BinaryFile::Mode mode)
{
    auto stream = std::make_unique<ClickFileStream>();
    if (!stream->open(path, mode))
        return false;
    if (!g_Hold.lock.acquire(path))
        return false;
    g_Hold.stream = std::move(stream);
    g_ClickFile = g_Hold.stream.get();
    ++g_ClickFileSerial;
    return true;
}

void ReleaseClickFile()
{
    g_ClickFile = nullptr;
    g_Hold.stream.reset();
    g_Hold.lock.release();
}

// True when folder exists or could be made.
bool MakeFolder(const std::string& folder)
{
    std::error_code error;
    if (!fs::is_directory(folder, error))
        fs::create_directories(folder, error);
    return fs::is_directory(folder, error);
}

bool RemoveFile(const std::string& path)
{
    std::error_code error;
    return fs::remove(path, error);
}

// The smallest name above and the largest below the open file's name among
// the click files of its folder, compared byte by byte.
void FindNeighbours(const std::string& folder, const std::string& ownName)
{
    std::string next, previous;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!IsClickFileName(name))
            continue;
        if (name > ownName && (next.empty() || name < next))
            next = name;
        if (name < ownName && (previous.empty() || name > previous))
            previous = name;
    }
    g_NextClickFile = next.empty() ? std::string() : folder + "/" + next;
    g_PreviousClickFile = previous.empty() ? std::string() : folder + "/" + previous;
}

std::string WavName()
{
    return FixedText(g_WavInputName.name);
}

void SetWavName(const std::string& path)
{
    g_WavInputName.Clear();
    std::snprintf(g_WavInputName.name, sizeof g_WavInputName.name, "%s", path.c_str());
}

} // namespace

void TSonadexMDIClient::InstallFileCommands()
{
    onCommand(CmFileNewId, [this] { CmFileNew(); });
    onCommand(CmFileOpenId, [this] { CmFileOpen(); });
    onCommand(CmFileCloseId, [this] { CmFileClose(); });
    onCommand(CmFileSaveId, [this] { CmFileSave(); });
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
    if (app_.IsBusy())
        return;
    if (g_ClickFile && !CloseClickFile())
        return;
    // The folders of the final and of the temporary name are made when
    // missing; the temporary file goes to the system's folder when either
    // cannot be made.
    const std::string folder = FixedText(g_FileOptionParams.folder);
    for (const std::string& needed : {folder, g_OutputFolder}) {
        if (needed.empty() || MakeFolder(needed))
            continue;
        plat::messageBox(handle(), "Unable to create directory", needed);
        std::error_code error;
        g_OutputFolder = fs::temp_directory_path(error).string();
        break;
    }
    std::error_code error;
    fs::current_path(folder, error);
    MakeFileNames();
    if (!CreateClickFile(g_ClickFilePath))
        return;
    NewFile = true;
    g_AskForFileName = true;
    UpdateCaption();
    CreateStatusBar();
    UnlockFile();
    if (g_FileOptionParams.autoNewFile)
        CmFileSave();
    OpenDisplays();
    ShowTriggerWindows();
    g_FileClickCount = 0;
    const ClickFileHeader header = g_ClickFileHeader;
    if (g_ClickFile)
        g_ClickFile->writeAt(0, &header, sizeof header);
}

void TSonadexMDIClient::MakeFileNames()
{
    g_ClickFilePath = TemporaryClickFileName(g_OutputFolder);
    const plat::SystemTime date = GetCurrentTime(static_cast<int>(g_InputDeviceParams.deviceType));
    const std::string folder = FixedText(g_FileOptionParams.folder);
    const std::string initials = FixedText(g_FileOptionParams.initials);
    if (g_WavFile)
        g_ClickFileFinalName = FreeSuffixedName(folder, WavStem(WavName()), true);
    else if (g_FileOptionParams.timeInName)
        MakeDateTimeFileName(date);
    else
        g_ClickFileFinalName = FreeSuffixedName(folder, DateStem(initials, date), false);
}

void TSonadexMDIClient::MakeDateTimeFileName(const plat::SystemTime& start)
{
    const std::string initials = FixedText(g_FileOptionParams.initials);
    g_ClickFileFinalName = DateTimeFileName(FixedText(g_FileOptionParams.folder), initials, start);
}

bool TSonadexMDIClient::CreateClickFile(const std::string& path)
{
    if (!HoldClickFile(path, BinaryFile::Mode::OpenAlways)) {
        plat::messageBox(handle(), Printf("Error opening file %s", path), "File Open");
        return false;
    }
    SetFileDirectory(path);
    return true;
}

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
    g_ClickFilePath = path;
    g_ClickFileFinalName = path;
    if (!HoldClickFile(path, BinaryFile::Mode::ReadWrite)) {
        if (interactive)
            plat::messageBox(handle(), Printf("Error opening file %s. \nIt is possibly locked by another program.", path),
                             "File Open");
        return;
    }
    NewFile = false;
    g_AskForFileName = false;
    SetFileDirectory(path);
    UpdateCaption();
    app_.SetMode(4096);
    g_WavInputName.Clear();

    if (!AnalyseClickFile(plat::boxesOver(handle()), interactive)) {
        ReleaseClickFile();
        app_.SetMode(1);
        UpdateCaption();
        return;
    }
    // A converted file is a new file under the old name: hold that one.
    if (g_ClickFile && !g_Hold.lock.acquire(path)) {
        ReleaseClickFile();
        app_.SetMode(1);
        return;
    }
    app_.SetMode(1);
    if (!WavName().empty() && FindWavFile())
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
    LoadLocalSettings();
    if (g_ClickIdSettings)
        g_ClickIdSettings->LoadAll();
    app_.PumpWaitingMessages();

    // The event database the ini file beside the click file names; when it
    // cannot be opened, events stay in the click file.
    if (g_EventStorageParams.databaseEnabled && !OpenEventDatabase(handle())) {
        g_EventStorageParams.databaseEnabled = 0;
        g_EventStorageParams.storage = 1;
    }
    app_.SetStorageButtons(static_cast<int>(g_EventStorageParams.storage));
    if (g_InputWaveFormat.samplesPerSec <= 96000)
        g_PlaybackParams.rate = g_InputWaveFormat.samplesPerSec;

    OpenDisplays();
    if (DisplayWindow(DisplayKind::BearingTime))
        displayWindowServices().BearingUpdateDisplay(2);

    const auto parts = SplitFilePath(g_ClickFilePath);
    if (!parts)
        return;
    std::error_code error;
    fs::current_path(parts->folder.empty() ? "." : parts->folder, error);
    g_NextClickFile.clear();
    g_PreviousClickFile.clear();
    FindNeighbours(parts->folder.empty() ? "." : parts->folder, parts->name + "." + parts->extension);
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

void TSonadexMDIClient::SetFileDirectory(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        FileFolder.clear();
        return;
    }
    FileFolder = slash == 0 ? "/" : path.substr(0, slash);
    std::error_code error;
    fs::current_path(FileFolder, error);
}

void TSonadexMDIClient::CmFileSave()
{
    if (app_.IsBusy())
        return;
    g_AskForFileName = false;
    if (NewFile || !g_FileLocked)
        SaveFile();
    else
        FlushClickStore();
}

void TSonadexMDIClient::CmFileSaveAs()
{
    if (app_.IsBusy())
        return;
    g_AskForFileName = true;
    SaveFile();
}

bool TSonadexMDIClient::SaveFile()
{
    if (!g_ClickFile)
        return false;
    if (!NewFile) {
        FlushClickStore();
    } else {
        std::string target = g_ClickFileFinalName;
        bool confirmed = false;
        if (g_AskForFileName) {
            const auto chosen = plat::fileDialog(handle(), ClickFileDialogRequest(true, target));
            if (!chosen)
                return false;
            // The Save dialog asks before it lets an existing name be chosen.
            target = *chosen;
            confirmed = true;
        }
        if (target != g_ClickFilePath)
            RenameNewFile(target, confirmed);
        SetFileDirectory(g_ClickFilePath);
    }
    NewFile = false;
    g_AskForFileName = false;
    UpdateCaption();
    return true;
}

void TSonadexMDIClient::RenameNewFile(std::string target, bool replaceConfirmed)
{
    if (replaceConfirmed)
        RemoveFile(target);
    FlushClickStore();
    g_ClickFile->flush();
    g_ClickFile->close();
    int error = RenameNoReplace(g_ClickFilePath, target);
    if (error == EEXIST && !replaceConfirmed) {
        // Taken since the name was made: the next free suffix instead.
        const std::string free = FreeClickFileName(target);
        error = free.empty() ? EEXIST : RenameNoReplace(g_ClickFilePath, free);
        if (!free.empty())
            target = free;
    }
    if (error == 0) {
        g_ClickFilePath = target;
        g_ClickFileFinalName = target;
    } else {
        plat::messageBox(handle(), RenameErrorText(error, g_ClickFilePath, target), "File error");
    }
    if (g_ClickFile->open(g_ClickFilePath, BinaryFile::Mode::OpenAlways))
        g_ClickFile->seek(0, BinaryFile::Origin::End);
}

void TSonadexMDIClient::FlushClickStore()
{
    plat::messageBoxes(0, OldClick::SaveAllHeaders());
    if (g_EventStorageParams.databaseEnabled)
        oldClickServices().FlushDatabase();
}

void TSonadexMDIClient::CmFileClose()
{
    CmFileSave();
    CloseClickFile();
}

bool TSonadexMDIClient::CloseClickFile()
{
    if (app_.IsBusy() || !g_ClickFile)
        return false;
    FlushClickStore();
    if (SectionCount() == 0) {
        // Nothing was recorded into it: it goes without a question.
        ReleaseClickFile();
        RemoveFile(g_ClickFilePath);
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
            ReleaseClickFile();
            RemoveFile(g_ClickFilePath);
        }
    } else {
        ReleaseClickFile();
        if (g_FileOptionParams.timeInName && g_ClickFilePath != g_ClickFileFinalName) {
            const std::string target = FreeClickFileName(g_ClickFileFinalName);
            if (target.empty() || RenameNoReplace(g_ClickFilePath, target) != 0)
                plat::messageBox(handle(), g_ClickFileFinalName, "Problem saving file", plat::MB_ICONSTOP);
            else
                g_ClickFilePath = target;
        }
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
    NoiseThing::DeleteAll();
    plat::messageBoxes(0, SaveLocalSettings());
    if (g_ClickIdSettings)
        g_ClickIdSettings->SaveAll();
    return true;
}

void TSonadexMDIClient::CmFileLocked()
{
    plat::Frame* frame = app_.MainFrame();
    if (app_.IsBusy() || !frame)
        return;
    if (frame->isCommandChecked(CmFileLockedId))
        UnlockFile();
    else
        LockFile();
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
    SetWavName(*name);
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

bool TSonadexMDIClient::FindWavFile()
{
    const std::string name = WavName();
    std::error_code error;
    if (fs::exists(name, error))
        return true;
    if (!g_WavFileInfo.search)
        return false;
    return SearchWavFile(g_WavFileInfo.alternateLocation, fs::path(name).filename().string());
}

bool TSonadexMDIClient::SearchWavFile(const std::string& folder, const std::string& name)
{
    std::error_code error;
    const fs::path candidate = fs::path(folder) / name;
    if (fs::exists(candidate, error)) {
        SetWavName(candidate.string());
        return true;
    }
    if (!g_WavFileInfo.searchSubFolders)
        return false;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string sub = entry.path().filename().string();
        if (sub.empty() || sub[0] == '.' || !entry.is_directory(error))
            continue;
        if (SearchWavFile(entry.path().string(), name))
            return true;
    }
    return false;
}
