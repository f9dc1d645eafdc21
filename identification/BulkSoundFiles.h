// The form "Bulk Sound File Analysis": runs the click detector over every
// "*.wav" and "*.aif" file of a folder (and of its sub-folders when asked),
// one file after the other, each into a new click file in the output
// folder. The form reads no sound: it asks the main window, by
// MainMsgBulkAnalysis (ExternalControl.h), to analyse each file and moves
// on when the main window answers with code 5: at once for a file read as
// fast as possible (code 3), whose click file is saved by then, and after a
// pause of a second on the program's clock for a file played through the
// sound card (code 4), so the window stays live meanwhile. A code 5
// whose lParam says the file was skipped names that file in the progress
// group, with the reason the main window gives; one that says the click
// file is full (a full disk) ends the batch with one message naming the
// file, the reason, the clicks kept in memory and the recordings not
// analysed.
//
// When the run is over the progress group says so: the batch ended or
// was stopped, how many recordings were analysed and skipped, the click
// files written, and each recording whose clicks came closer to the next
// than the trigger can tell apart with their count, which the main window
// keeps for the form in place of its box (ShowRunEnd, the one place that
// writes that state).
//
// Start and Stop do nothing but beep while the program is busy with
// something else (detection or playback), since the requests would switch
// the input under a running detection.
//
// The folders, the playback choice and the last reported position are
// kept for the whole run of the program (g_BulkSoundFileChoices).
//
// Which file comes next, and which were skipped, the run without windows
// says (session/BulkSoundRun.h).
//
// Threads: GUI thread only.
#pragma once
#include "platform/ui/Dialog.h"
#include "resources/BulkSoundFilesControls.h"
#include "session/BulkSoundRun.h"

#include <cstdint>
#include <string>
#include <vector>

class TBulkSoundFiles : public plat::Dialog {
public:
    explicit TBulkSoundFiles(plat::WindowHandle owner);
    ~TBulkSoundFiles() override;

    void SetTargetWindow(plat::WindowHandle target) { target_ = target; }
    void setupWindow() override { FormCreate(); }

    void FormCreate();
    void EnableControls();
    void buttonStartClick();
    void buttonStopClick();
    void buttonCloseClick();
    void selectSoundDirClick();
    void selectClickDirClick();
    void playbackClick();
    void progressTimerTimer();
    void StartNextFile();

    bool Running() const { return running_; }
    const std::vector<std::string>& FileList() const { return run_.Files(); }
    const std::vector<std::string>& SkippedFiles() const { return run_.SkippedFiles(); }
    bool Pausing() const { return pausing_; }

    using enum res::bulk_sound_files::Control;

    static constexpr std::uint32_t progressTimer = 1;   // every 1000 ms while running
    static constexpr std::uint32_t pauseTimer = 2;      // once, 1000 ms after a played file ended

private:
    // Code 5 from the main window: the file in hand is over.
    void FileFinished(bool skipped);
    // The form's end state: the batch ended or stopped, its counts and the
    // click files written (BulkSoundRun::End).
    void ShowRunEnd();
    // Code 5 saying the click file is full: the batch ends with one message
    // and the form can be used again.
    void StopForFullDisk();
    plat::LResult Send(plat::WParam code, plat::LParam argument = 0) const;

    bool running_ = false;
    BulkSoundRun run_;
    bool pausing_ = false;
    bool playing_ = false;   // the file in hand was asked for with code 4
    plat::WindowHandle target_ = 0;
};

// The one bulk form of the program (0 while there is none).
TBulkSoundFiles* BulkSoundFilesForm();
// Shows the one form, making it on first use; later uses show it again as
// the operator left it.
void ShowBulkSoundFiles(plat::WindowHandle owner, plat::WindowHandle target);
// Ends the form (at shut-down and between tests).
void CloseBulkSoundFiles();
