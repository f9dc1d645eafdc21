#include "identification/BulkSoundFiles.h"

#include "model/ApplicationMode.h"
#include "app/ExternalControl.h"
#include "model/FolderFiles.h"
#include "app/MainMessages.h"
#include "model/FixedText.h"
#include "model/PageValidation.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "platform/system/MessageBeep.h"
#include "platform/ui/ProgressBar.h"
#include "resources/ReAnalysisTemplates.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

BulkSoundFileChoices g_BulkSoundFileChoices;

namespace {

// The output folder goes into the 260-byte folder field of FileOptionParams
// with its terminating zero.
constexpr std::size_t kLongestFolder = 258;
constexpr std::uint32_t kPauseMs = 1000;

std::unique_ptr<TBulkSoundFiles> g_BulkForm;

void AddFolder(std::vector<std::string>& files, const std::string& folder, bool subFolders)
{
    for (const char* pattern : {"*.wav", "*.aif"})
        for (const std::string& name : MatchingFileNames(folder, pattern))
            files.push_back(PathInFolder(folder, name));
    if (subFolders)
        for (const std::string& name : SortedSubFolders(folder))
            AddFolder(files, PathInFolder(folder, name), true);
}

void SetClickFolder(const std::string& folder)
{
    std::snprintf(g_FileOptionParams.folder, sizeof g_FileOptionParams.folder, "%s", folder.c_str());
}

std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

bool ProgramBusy() { return IsBusyMode(plat::applicationMode()); }

} // namespace

std::vector<std::string> ListSoundFiles(const std::string& folder, bool subFolders)
{
    std::vector<std::string> files;
    AddFolder(files, folder, subFolders);
    return files;
}

std::string HoursMinutesSeconds(std::int64_t seconds)
{
    if (seconds < 0)
        seconds = 0;
    return CFormat("%2.2lld:%2.2lld:%2.2lld", static_cast<long long>(seconds / 3600),
                   static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
}

TBulkSoundFiles::TBulkSoundFiles(plat::WindowHandle owner) : plat::Dialog(res::BulkSoundFilesTemplate(), owner)
{
    onCommand(buttonStart, [this] { buttonStartClick(); });
    onCommand(buttonStop, [this] { buttonStopClick(); });
    onCommand(buttonClose, [this] { buttonCloseClick(); });
    onCommand(selectSoundDir, [this] { selectSoundDirClick(); });
    onCommand(selectClickDir, [this] { selectClickDirClick(); });
    onCommand(playback, [this] { playbackClick(); });
    onCommand(noplayback, [this] { playbackClick(); });
    onMessage(plat::WM_TIMER, [this](plat::WParam id, plat::LParam) -> plat::LResult {
        if (id == progressTimer) {
            progressTimerTimer();
        } else if (id == pauseTimer) {
            plat::killTimer(handle(), pauseTimer);
            pausing_ = false;
            StartNextFile();
        }
        return 0;
    });
    onMessage(MainMsgBulkAnalysis, [this](plat::WParam code, plat::LParam result) -> plat::LResult {
        if (code == BulkFileFinished)
            FileFinished(result == BulkFileSkipped);
        return 0;
    });
}

TBulkSoundFiles::~TBulkSoundFiles()
{
    plat::killTimer(handle(), progressTimer);
    plat::killTimer(handle(), pauseTimer);
    if (g_BulkFormWindow == handle())
        g_BulkFormWindow = 0;
}

plat::LResult TBulkSoundFiles::Send(plat::WParam code, plat::LParam argument) const
{
    return target_ ? plat::sendMessage(target_, MainMsgBulkAnalysis, code, argument) : 0;
}

void TBulkSoundFiles::FormCreate()
{
    BulkSoundFileChoices& choices = g_BulkSoundFileChoices;
    if (choices.firstUse) {
        std::error_code error;
        choices.inputFolder = std::filesystem::current_path(error).string();
        choices.outputFolder = FixedText(g_FileOptionParams.folder);
        choices.firstUse = false;
    }
    setText(soundDir, choices.inputFolder);
    setText(clickDir, choices.outputFolder);
    setCheck(playback, choices.playback ? 1 : 0);
    setCheck(noplayback, choices.playback ? 0 : 1);
    setText(currentFile, "Current File");
    running_ = false;
    EnableControls();
}

void TBulkSoundFiles::EnableControls()
{
    enable(buttonStop, running_);
    for (int id : {soundDir, selectSoundDir, clickDir, selectClickDir, includeSubFolders, buttonStart, buttonClose})
        enable(id, !running_);
}

void TBulkSoundFiles::buttonStartClick()
{
    if (running_)
        return;
    if (ProgramBusy()) {
        plat::messageBeep();
        return;
    }
    Send(BulkRegister, static_cast<plat::LParam>(handle()));
    g_BulkSoundFileChoices.inputFolder = text(soundDir);
    g_BulkSoundFileChoices.outputFolder = text(clickDir);
    if (g_BulkSoundFileChoices.outputFolder.size() > kLongestFolder) {
        plat::messageBox(handle(), "Directory name for output files is too long", "Error ...");
        return;
    }
    SetClickFolder(g_BulkSoundFileChoices.outputFolder);
    if (BuildFileList(g_BulkSoundFileChoices.inputFolder, check(includeSubFolders) == 1) == 0)
        return;
    running_ = true;
    plat::setTimer(handle(), progressTimer, 1000);
    next_ = 0;
    skipped_.clear();
    skippedNotes_.clear();
    setText(skippedText, "");
    plat::ProgressBar(*this, overallProgress).setRange(0, static_cast<int>(files_.size()));
    plat::ProgressBar(*this, overallProgress).setPosition(0);
    continue_ = true;
    StartNextFile();
    EnableControls();
}

int TBulkSoundFiles::BuildFileList(const std::string& folder, bool subFolders)
{
    files_ = ListSoundFiles(folder, subFolders);
    return static_cast<int>(files_.size());
}

void TBulkSoundFiles::StartNextFile()
{
    plat::ProgressBar(*this, overallProgress).setPosition(next_);
    g_BulkSoundFileChoices.playback = check(playback) == 1;
    if (next_ < static_cast<int>(files_.size()) && continue_) {
        const std::string& path = files_[static_cast<std::size_t>(next_)];
        playing_ = g_BulkSoundFileChoices.playback;
        const int code = playing_ ? BulkAnalysePlaying : BulkAnalyseFast;
        const plat::LResult seconds = Send(code, reinterpret_cast<plat::LParam>(path.c_str()));
        plat::ProgressBar bar(*this, fileProgress);
        // A file of no length (or one skipped at once) keeps a range of a
        // second: an empty range would show the bar as busy for good.
        bar.setRange(0, std::max(1, static_cast<int>(seconds)));
        bar.setPosition(0);
        setText(fileLength, HoursMinutesSeconds(seconds));
        // Each file is read from its start: the previous file's position
        // and speed do not belong to it.
        setText(currentPos, HoursMinutesSeconds(0));
        setText(speedText, "");
        g_BulkSoundFileChoices.lastPosition = 0;
        setText(currentFile, FileNameOf(path));
        setText(overallText, CFormat("Analysing file %d/%d", next_ + 1, static_cast<int>(files_.size())));
        ++next_;
    } else {
        running_ = false;
        EnableControls();
    }
}

void TBulkSoundFiles::FileFinished(bool skipped)
{
    // One answer per file: a second one for the same file (a stop that
    // crosses the file's own end) and one after the run are not a new file.
    if (!running_ || pausing_)
        return;
    if (skipped && next_ > 0) {
        skipped_.push_back(FileNameOf(files_[static_cast<std::size_t>(next_ - 1)]));
        const std::string reason = BulkSkipReason();
        skippedNotes_.push_back(reason.empty() ? skipped_.back() : skipped_.back() + " (" + reason + ")");
        std::string notes;
        for (const std::string& note : skippedNotes_)
            notes += (notes.empty() ? "" : ", ") + note;
        setText(skippedText, "Skipped: " + notes);
    }
    // A file read directly is over at its code 5: the main window has
    // stopped detection and saved its click file, so the next one starts
    // at once. A file played through the sound card gets a second's pause.
    if (!playing_) {
        StartNextFile();
        return;
    }
    pausing_ = true;
    plat::setTimer(handle(), pauseTimer, kPauseMs);
}

void TBulkSoundFiles::buttonStopClick()
{
    if (!running_)
        return;
    if (target_)
        plat::postMessage(target_, MainMsgBulkAnalysis, BulkStop, 0);
    continue_ = false;
}

void TBulkSoundFiles::buttonCloseClick()
{
    EnableControls();
    if (!running_)
        closeDialog(plat::IDCANCEL);
}

void TBulkSoundFiles::selectSoundDirClick()
{
    plat::FileDialogRequest request;
    request.pickFolder = true;
    request.folder = text(soundDir);
    if (const auto chosen = plat::fileDialog(handle(), request))
        setText(soundDir, *chosen);
}

void TBulkSoundFiles::selectClickDirClick()
{
    plat::FileDialogRequest request;
    request.pickFolder = true;
    request.folder = text(clickDir);
    const auto chosen = plat::fileDialog(handle(), request);
    if (!chosen)
        return;
    if (chosen->size() > kLongestFolder) {
        plat::messageBox(handle(), "Output directory name is too long", "Error");
        return;
    }
    setText(clickDir, *chosen);
    SetClickFolder(*chosen);
}

void TBulkSoundFiles::playbackClick()
{
    if (running_)
        plat::messageBox(handle(), "This change will only take effect when the next file starts",
                         "Bulk sound file analysis");
}

void TBulkSoundFiles::progressTimerTimer()
{
    if (!running_) {
        plat::killTimer(handle(), progressTimer);
        return;
    }
    const plat::LResult tenths = Send(BulkPosition);
    setText(currentPos, HoursMinutesSeconds(tenths / 10));
    plat::ProgressBar(*this, fileProgress).setPosition(static_cast<int>(tenths / 10));
    std::int32_t& last = g_BulkSoundFileChoices.lastPosition;
    if (tenths > last)
        setText(speedText, CFormat("Speed X %.1f", static_cast<double>(tenths - last) * 0.1));
    last = static_cast<std::int32_t>(tenths);
}

TBulkSoundFiles* BulkSoundFilesForm() { return g_BulkForm.get(); }

void ShowBulkSoundFiles(plat::WindowHandle owner, plat::WindowHandle target)
{
    if (!g_BulkForm)
        g_BulkForm = std::make_unique<TBulkSoundFiles>(owner);
    g_BulkForm->SetTargetWindow(target);
    g_BulkForm->showModeless();
}

void CloseBulkSoundFiles() { g_BulkForm.reset(); }
