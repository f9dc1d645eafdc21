#include "session/ClickFileSession.h"

#include "model/ClickFileConvert.h"
#include "model/ClickFileRecords.h"
#include "model/ClickFileScan.h"
#include "model/FilePathParts.h"
#include "model/FixedText.h"
#include "model/OldClick.h"
#include "model/OldClickServices.h"
#include "model/OpenFileState.h"
#include "model/ReadOnlyClickFile.h"
#include "model/SettingsBlocks.h"
#include "model/TimeRoutines.h"
#include "model/WavFileInfo.h"
#include "platform/core/Seams.h"
#include "session/ClickFileLock.h"
#include "session/ClickFileMove.h"
#include "session/ClickFileNames.h"
#include "session/ClicksWaitingForRoom.h"
#include "session/EventDatabase.h"
#include "session/SessionListener.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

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

int Tell(plat::WindowHandle owner, const std::string& text, const std::string& caption, unsigned style = plat::MB_OK)
{
    return sessionListener().Message(owner, text, caption, style);
}

// Why opening a file for writing failed when the file may still be read:
// no write permission, a read-only file system or medium, an immutable file.
bool MayOnlyBeRead(int error) { return error == EACCES || error == EROFS || error == EPERM; }

ClickFileLock::Kind LockKindOf(const BinaryFile& file)
{
    return file.writable() ? ClickFileLock::Kind::Exclusive : ClickFileLock::Kind::Shared;
}

// Opens path as the click file and holds it: 0, or the errno value of the
// failure, which leaves none open. An existing file that may only be read
// is opened for viewing.
int HoldClickFile(const std::string& path, BinaryFile::Mode mode)
{
    auto stream = std::make_unique<ClickFileStream>();
    if (!stream->open(path, mode) &&
        (mode != BinaryFile::Mode::ReadWrite || !MayOnlyBeRead(errno) ||
         !stream->open(path, BinaryFile::Mode::ReadOnly)))
        return errno;
    if (!g_Hold.lock.acquire(path, LockKindOf(*stream)))
        return errno;
    g_Hold.stream = std::move(stream);
    g_ClickFile = g_Hold.stream.get();
    ++g_ClickFileSerial;
    return 0;
}

// Why the click file at path cannot be opened: held by another program (its
// lock is taken), or the system's reason (no such file, no permission, ...).
std::string OpenFailureText(const std::string& path, int error)
{
    if (error == 0 || error == EWOULDBLOCK)
        return Printf("Error opening file %s. \nIt is possibly locked by another program.", path);
    return Printf("Error opening file %s. \n%s.", path, std::generic_category().message(error));
}

// The format version of the open click file when it is one that must be
// converted to be read and the file may only be read.
std::optional<int> UnconvertibleVersion()
{
    ClickFileHeader header;
    if (!ClickFileReadOnly() || !g_ClickFile->readExactAt(0, &header, sizeof header))
        return std::nullopt;
    const int version = header.formatVersion;
    if (HandlingOfFormatVersion(version) != FormatVersionHandling::Convert)
        return std::nullopt;
    return version;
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

// The folder of path becomes the open file's folder and the working folder.
void SetFileFolder(const std::string& path)
{
    std::string& folder = clickFileState().folder;
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        folder.clear();
        return;
    }
    folder = slash == 0 ? "/" : path.substr(0, slash);
    std::error_code error;
    fs::current_path(folder, error);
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

// Holds path as a new click file; false, after its box, when it cannot.
bool CreateClickFile(plat::WindowHandle owner, const std::string& path)
{
    if (HoldClickFile(path, BinaryFile::Mode::OpenAlways) != 0) {
        Tell(owner, Printf("Error opening file %s", path), "File Open");
        return false;
    }
    SetFileFolder(path);
    return true;
}

// The new file takes the name target; see SaveClickFile.
void RenameNewFile(plat::WindowHandle owner, std::string target, bool replaceConfirmed)
{
    FlushClickStore();
    g_ClickFile->flush();
    g_ClickFile->close();
    // A file the user agreed to lose goes only when the whole new file
    // takes its place.
    ClickFileMove move = MoveClickFile(g_ClickFilePath, target, replaceConfirmed);
    if (move.error == EEXIST && !replaceConfirmed) {
        // Taken since the name was made: the next free suffix instead.
        const std::string free = FreeClickFileName(target);
        if (!free.empty()) {
            move = MoveClickFile(g_ClickFilePath, free);
            target = free;
        }
    }
    ClickFileState& state = clickFileState();
    state.moveFailure.clear();
    if (move.error == 0) {
        g_ClickFilePath = target;
        g_ClickFileFinalName = target;
    } else if (state.keepMoveFailure) {
        state.moveFailure = MoveErrorText(move, g_ClickFilePath, target);
    } else {
        Tell(owner, MoveErrorText(move, g_ClickFilePath, target), "File error");
    }
    if (g_ClickFile->open(g_ClickFilePath, BinaryFile::Mode::OpenAlways))
        g_ClickFile->seek(0, BinaryFile::Origin::End);
    // A copy across file systems is a new file: it is held in its turn.
    if (move.error == 0 && move.copied)
        g_Hold.lock.acquire(g_ClickFilePath, LockKindOf(*g_ClickFile));
}

bool SearchWavFile(const std::string& folder, const std::string& name)
{
    std::error_code error;
    const fs::path candidate = fs::path(folder) / name;
    if (fs::exists(candidate, error)) {
        SetWavInputFileName(candidate.string());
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

} // namespace

ClickFileState& clickFileState()
{
    static ClickFileState state;
    return state;
}

bool CreateNewClickFile(plat::WindowHandle owner)
{
    // The folders of the final and of the temporary name are made when
    // missing; the temporary file goes to the system's folder when either
    // cannot be made.
    const std::string folder = FixedText(g_FileOptionParams.folder);
    for (const std::string& needed : {folder, g_OutputFolder}) {
        if (needed.empty() || MakeFolder(needed))
            continue;
        Tell(owner, "Unable to create directory", needed);
        std::error_code error;
        g_OutputFolder = fs::temp_directory_path(error).string();
        break;
    }
    std::error_code error;
    fs::current_path(folder, error);
    MakeClickFileNames();
    if (!CreateClickFile(owner, g_ClickFilePath))
        return false;
    clickFileState().newFile = true;
    g_AskForFileName = true;
    return true;
}

void StartNewClickFile()
{
    g_FileClickCount = 0;
    // A file that cannot take its header yet gets it before its first section.
    StoreClickFileHeader();
}

void MakeClickFileNames()
{
    g_ClickFilePath = TemporaryClickFileName(g_OutputFolder);
    const plat::SystemTime date = GetCurrentTime(static_cast<int>(g_InputDeviceParams.deviceType));
    const std::string folder = FixedText(g_FileOptionParams.folder);
    const std::string initials = FixedText(g_FileOptionParams.initials);
    if (g_WavFile)
        g_ClickFileFinalName = FreeSuffixedName(folder, WavStem(WavInputFileName()), true);
    else if (g_FileOptionParams.timeInName)
        MakeDateTimeFileName(date);
    else
        g_ClickFileFinalName = FreeSuffixedName(folder, DateStem(initials, date), false);
    // Every suffix of that name taken: the date and time name the file.
    if (g_ClickFileFinalName.empty())
        g_ClickFileFinalName = FreeClickFileName(DateTimeFileName(folder, initials, date));
}

void MakeDateTimeFileName(const plat::SystemTime& start)
{
    const std::string initials = FixedText(g_FileOptionParams.initials);
    g_ClickFileFinalName = DateTimeFileName(FixedText(g_FileOptionParams.folder), initials, start);
}

bool HoldOpenedClickFile(plat::WindowHandle owner, const std::string& path, bool interactive)
{
    g_ClickFilePath = path;
    g_ClickFileFinalName = path;
    if (const int error = HoldClickFile(path, BinaryFile::Mode::ReadWrite)) {
        if (interactive)
            Tell(owner, OpenFailureText(path, error), "File Open");
        return false;
    }
    clickFileState().newFile = false;
    g_AskForFileName = false;
    SetFileFolder(path);
    return true;
}

ClickFileScan ScanOpenedClickFile(plat::WindowHandle owner, const std::string& path, bool interactive)
{
    g_WavInputName.Clear();
    const plat::BoxAsker ask = [owner](const plat::BoxMessage& box) {
        return Tell(owner, box.text, box.caption, box.style);
    };
    // An old format is read only after converting the file into a new one.
    if (const std::optional<int> version = UnconvertibleVersion()) {
        if (interactive)
            Tell(owner, "Old file format " + std::to_string(*version) + ": the click file " + path +
                            " is read-only and cannot be converted.", "File Open");
        ReleaseClickFile();
        return ClickFileScan::Refused;
    }
    if (!AnalyseClickFile(ask, interactive)) {
        ReleaseClickFile();
        return ClickFileScan::Refused;
    }
    // A converted file is a new file under the old name: hold that one.
    if (g_ClickFile && !g_Hold.lock.acquire(path, LockKindOf(*g_ClickFile))) {
        ReleaseClickFile();
        return ClickFileScan::Unheld;
    }
    return ClickFileScan::Ready;
}

void OpenClickFileStores(plat::WindowHandle owner)
{
    if (g_EventStorageParams.databaseEnabled && !OpenEventDatabase(owner)) {
        g_EventStorageParams.databaseEnabled = 0;
        g_EventStorageParams.storage = 1;
    }
    sessionListener().StorageChanged(g_EventStorageParams.storage);
    if (g_InputWaveFormat.samplesPerSec <= 96000)
        g_PlaybackParams.rate = g_InputWaveFormat.samplesPerSec;
}

void FindNeighbourFiles()
{
    const auto parts = SplitFilePath(g_ClickFilePath);
    if (!parts)
        return;
    const std::string folder = parts->folder.empty() ? "." : parts->folder;
    std::error_code error;
    fs::current_path(folder, error);
    g_NextClickFile.clear();
    g_PreviousClickFile.clear();
    FindNeighbours(folder, parts->name + "." + parts->extension);
}

void FlushClickStore()
{
    // A file opened for viewing takes nothing: the commands that would
    // change it are refused.
    if (!ClickFileReadOnly()) {
        plat::BoxMessages notStored = StoreClicksWaitingForRoom();
        const plat::BoxMessages unsavable = OldClick::SaveAllHeaders().boxes;
        notStored.insert(notStored.end(), unsavable.begin(), unsavable.end());
        std::size_t& told = clickFileState().unsavableTold;
        const std::size_t count = RecordsWaitingForRoom() + unsavable.size();
        if (count > told)
            tellBoxes(0, notStored);
        told = count;
    }
    // The rows the event database waits for are written even once events
    // are no longer stored there.
    if (g_EventStorageParams.databaseEnabled)
        oldClickServices().FlushDatabase();
    else
        OldClick::WriteWaitingDatabaseRows();
}

void SaveClickFile(plat::WindowHandle owner, const std::string& target, bool replaceConfirmed)
{
    ClickFileState& state = clickFileState();
    if (!state.newFile) {
        FlushClickStore();
    } else {
        if (target != g_ClickFilePath)
            RenameNewFile(owner, target, replaceConfirmed);
        SetFileFolder(g_ClickFilePath);
    }
    state.newFile = false;
    g_AskForFileName = false;
}

void ReleaseClickFile()
{
    clickFileState().unsavableTold = 0;
    g_ClickFile = nullptr;
    g_Hold.stream.reset();
    g_Hold.lock.release();
}

void DiscardClickFile()
{
    ReleaseClickFile();
    RemoveFile(g_ClickFilePath);
}

void KeepClickFile(plat::WindowHandle owner)
{
    ReleaseClickFile();
    if (g_FileOptionParams.timeInName && g_ClickFilePath != g_ClickFileFinalName) {
        const std::string target = FreeClickFileName(g_ClickFileFinalName);
        if (target.empty() || MoveClickFile(g_ClickFilePath, target).error != 0)
            Tell(owner, g_ClickFileFinalName, "Problem saving file", plat::MB_ICONSTOP);
        else
            g_ClickFilePath = target;
    }
}

std::string WavInputFileName() { return FixedText(g_WavInputName.name); }

void SetWavInputFileName(const std::string& path)
{
    g_WavInputName.Clear();
    std::snprintf(g_WavInputName.name, sizeof g_WavInputName.name, "%s", path.c_str());
}

bool FindWavFile()
{
    const std::string name = WavInputFileName();
    std::error_code error;
    if (fs::exists(name, error))
        return true;
    if (!g_WavFileInfo.search)
        return false;
    return SearchWavFile(g_WavFileInfo.alternateLocation, fs::path(name).filename().string());
}
