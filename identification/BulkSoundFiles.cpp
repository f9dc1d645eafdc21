/*
 * Works through a folder of sound files one at a time, with the main window doing the analysis.
 * The form sends each file to the target window, which answers with MainMsgBulkAnalysis when the
 * file is finished, skipped or stopped by a full disk; each accepted finish leads to
 * StartNextFile, directly or after a pause. The list and its results live in run_, while running_
 * and pausing_ decide whether an answer still counts. The user's choices are kept in
 * g_BulkSoundFileChoices and so outlast the form.
 */
#include "identification/BulkSoundFiles.h"

#include "app/ExternalControl.h"
#include "app/MainMessages.h"
#include "model/ApplicationMode.h"
#include "model/FixedText.h"
#include "model/OpenFileState.h"
#include "model/PageValidation.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "platform/system/MessageBeep.h"
#include "platform/ui/ProgressBar.h"
#include "resources/ReAnalysisTemplates.h"
#include "session/ClickFileSession.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

constexpr std::uint32_t kPauseMs = 1000;

// The one form of the program; null until it is first shown and after CloseBulkSoundFiles.
std::unique_ptr<TBulkSoundFiles> g_BulkForm;

std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

bool ProgramBusy() { return IsBusyMode(plat::applicationMode()); }

} // namespace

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
            // A timer keeps firing until it is killed, so this makes it a single pause. pausing_
            // is cleared before the next file starts, since FileFinished drops answers while it is
            // set.
            plat::killTimer(handle(), pauseTimer);
            pausing_ = false;
            StartNextFile();
        }
        return 0;
    });
    // A full disk ends the whole batch; the other results concern one file and let the batch go
    // on.
    onMessage(MainMsgBulkAnalysis, [this](plat::WParam code, plat::LParam result) -> plat::LResult {
        if (code == BulkFileFinished && result == BulkDiskFull)
            StopForFullDisk();
        else if (code == BulkFileFinished)
            FileFinished(result == BulkFileSkipped);
        return 0;
    });
}

TBulkSoundFiles::~TBulkSoundFiles()
{
    plat::killTimer(handle(), progressTimer);
    plat::killTimer(handle(), pauseTimer);
    // Cleared only if it still names this form, so another window's registration is left alone.
    if (g_BulkFormWindow == handle())
        g_BulkFormWindow = 0;
}

// Waits until the target has handled the message, so an argument may point to data that lives only
// for the call. Without a target the answer is 0.
plat::LResult TBulkSoundFiles::Send(plat::WParam code, plat::LParam argument) const
{
    return target_ ? plat::sendMessage(target_, MainMsgBulkAnalysis, code, argument) : 0;
}

void TBulkSoundFiles::FormCreate()
{
    BulkSoundFileChoices& choices = g_BulkSoundFileChoices;
    // The defaults are filled in once per program run; later the form shows the folders last
    // stored. With the error code, a failing current_path gives an empty path instead of throwing.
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

// Stop is open exactly when everything else in the list is closed, so folders cannot change and
// the form's Close button is out of reach during a run.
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
    // Registers this form's handle with the target before any file is sent.
    Send(BulkRegister, static_cast<plat::LParam>(handle()));
    g_BulkSoundFileChoices.inputFolder = text(soundDir);
    g_BulkSoundFileChoices.outputFolder = text(clickDir);
    // The folder must be accepted before the run is set up; a name that is too long leaves the
    // form idle.
    if (!SetClickFolder(g_BulkSoundFileChoices.outputFolder)) {
        plat::messageBox(handle(), "Directory name for output files is too long", "Error ...");
        return;
    }
    const int count = run_.Start(g_BulkSoundFileChoices.inputFolder, check(includeSubFolders) == 1);
    if (count == 0)
        return;
    // Has to be set before StartNextFile, because FileFinished ignores every answer while it is
    // false.
    running_ = true;
    plat::setTimer(handle(), progressTimer, 1000);
    setText(skippedText, "");
    plat::ProgressBar(*this, overallProgress).setRange(0, count);
    plat::ProgressBar(*this, overallProgress).setPosition(0);
    StartNextFile();
    EnableControls();
}

void TBulkSoundFiles::StartNextFile()
{
    // Taken before NextFile moves on, so the bar counts the files already dealt with: it stands at
    // 2 while the text says file 3.
    plat::ProgressBar(*this, overallProgress).setPosition(run_.Started());
    // Read afresh for every file, which is how a change made during the run takes effect with the
    // next one.
    g_BulkSoundFileChoices.playback = check(playback) == 1;
    if (const std::string* next = run_.NextFile()) {
        const std::string& path = *next;
        playing_ = g_BulkSoundFileChoices.playback;
        const int code = playing_ ? BulkAnalysePlaying : BulkAnalyseFast;
        // The path is passed as a bare pointer, which works because Send returns only after the
        // target has handled it. The answer is the file's length in seconds.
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
        // Without this reset the first speed of the new file would be measured from the old file's
        // position.
        g_BulkSoundFileChoices.lastPosition = 0;
        setText(currentFile, FileNameOf(path));
        setText(overallText,
                CFormat("Analysing file %d/%d", run_.Started(), static_cast<int>(run_.Files().size())));
    } else {
        // The progress timer is not killed here; its next tick sees running_ false and stops it.
        running_ = false;
        ShowRunEnd();
        EnableControls();
    }
}

void TBulkSoundFiles::ShowRunEnd()
{
    const BulkSoundRun::EndTexts end = run_.End();
    setText(currentFile, end.headline);
    setText(overallText, end.counts);
    setText(skippedText, end.report);
    for (const int id : {currentPos, fileLength, speedText})
        setText(id, "");
}

void TBulkSoundFiles::FileFinished(bool skipped)
{
    // One answer per file: a second one for the same file (a stop that
    // crosses the file's own end) and one after the run are not a new file.
    if (!running_ || pausing_)
        return;
    // A skipped file is recorded with its reason, a finished one with its click file and its
    // crowded clicks. Either way the batch moves on.
    if (skipped && run_.Started() > 0) {
        run_.FileSkipped(BulkSkipReason());
        setText(skippedText, run_.SkippedText());
    } else if (!skipped) {
        // The main window has saved the file's click file by now, unless a
        // stop left it open under its temporary name.
        run_.FileEnded(g_ClickFile && !clickFileState().newFile ? g_ClickFilePath : std::string());
        run_.FileCrowded(BulkCrowdedClicks());
    }
    // A file read directly is over at its code 5: the main window has
    // stopped detection and saved its click file, so the next one starts
    // at once. A file played through the sound card gets a second's pause.
    if (!playing_) {
        StartNextFile();
        return;
    }
    // Set before the timer starts, so a repeated answer during the pause cannot start a file
    // early.
    pausing_ = true;
    plat::setTimer(handle(), pauseTimer, kPauseMs);
}

void TBulkSoundFiles::StopForFullDisk()
{
    if (!running_)
        return;
    // The recordings after the one in hand, and that one too when its
    // analysis did not begin.
    const BulkStopCause& stop = BulkStopReason();
    const std::vector<std::string>& files = run_.Files();
    // Started() counts from 1 and the list from 0, so a count of 3 gives index 2. Raising the
    // count to at least 1 keeps a count of 0 from wrapping round to a huge index.
    const std::size_t inHand = static_cast<std::size_t>(std::max(run_.Started(), 1) - 1);
    std::string notAnalysed;
    // With files a, b, c and d and two started, b is in hand: the list reads "c, d" if its
    // analysis began and "b, c, d" if not.
    for (std::size_t i = stop.fileInHandAnalysed ? inHand + 1 : inHand; i < files.size(); ++i)
        notAnalysed += (notAnalysed.empty() ? "" : ", ") + FileNameOf(files[i]);
    std::string text = stop.reason + "\nThe batch has been stopped";
    if (stop.fileInHandAnalysed && inHand < files.size())
        text += " in " + FileNameOf(files[inHand]);
    text += notAnalysed.empty() ? "." : ". Not analysed: " + notAnalysed;
    if (stop.fileInHandAnalysed)
        run_.FileCrowded(BulkCrowdedClicks());
    // The run is closed and running_ cleared before the message box opens, as messages are still
    // handled while it is up and a late answer must then be ignored.
    run_.Stop();
    running_ = false;
    // The form keeps what the box says, under the batch's end state.
    ShowRunEnd();
    // The local variable text hides the member function of that name, hence this->.
    setText(skippedText, this->text(skippedText) + "\n" + text);
    EnableControls();
    plat::messageBox(handle(), text, "Bulk sound file analysis");
}

// Leaves running_ set: the run ends through StartNextFile, once the answer for the current file or
// the end of the pause finds no further file. Posting lets the click return without waiting for
// the target.
void TBulkSoundFiles::buttonStopClick()
{
    if (!running_)
        return;
    if (target_)
        plat::postMessage(target_, MainMsgBulkAnalysis, BulkStop, 0);
    run_.Stop();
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
    // The folder is tried before it is shown, so a refused one leaves the earlier name in the box.
    if (!SetClickFolder(*chosen)) {
        plat::messageBox(handle(), "Output directory name is too long", "Error");
        return;
    }
    setText(clickDir, *chosen);
}

// Serves both playback buttons and only informs; the choice itself is read in StartNextFile.
void TBulkSoundFiles::playbackClick()
{
    if (running_)
        plat::messageBox(handle(), "This change will only take effect when the next file starts",
                         "Bulk sound file analysis");
}

void TBulkSoundFiles::progressTimerTimer()
{
    // The timer stops itself on the first tick after the run has ended.
    if (!running_) {
        plat::killTimer(handle(), progressTimer);
        return;
    }
    const plat::LResult tenths = Send(BulkPosition);
    setText(currentPos, HoursMinutesSeconds(tenths / 10));
    plat::ProgressBar(*this, fileProgress).setPosition(static_cast<int>(tenths / 10));
    std::int32_t& last = g_BulkSoundFileChoices.lastPosition;
    // Ticks come about a second apart, so the seconds of recording gained since the last one are
    // the speed. From 120 to 370 tenths is 25 seconds, shown as "Speed X 25.0" at position 37
    // seconds. If the position has not advanced, the earlier text stays.
    if (tenths > last)
        setText(speedText, CFormat("Speed X %.1f", static_cast<double>(tenths - last) * 0.1));
    last = static_cast<std::int32_t>(tenths);
}

TBulkSoundFiles* BulkSoundFilesForm() { return g_BulkForm.get(); }

// The owner counts only when the form is first made, while the target is replaced on every call.
// Showing the form again keeps the existing one, along with any run in progress.
void ShowBulkSoundFiles(plat::WindowHandle owner, plat::WindowHandle target)
{
    if (!g_BulkForm)
        g_BulkForm = std::make_unique<TBulkSoundFiles>(owner);
    g_BulkForm->SetTargetWindow(target);
    g_BulkForm->showModeless();
}

void CloseBulkSoundFiles() { g_BulkForm.reset(); }
