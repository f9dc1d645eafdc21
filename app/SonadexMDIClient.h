// The client window of the MDI frame and the program's central controller:
// every message that other threads, programs and windows address to the
// main window goes to it (g_MainWindow). Its construction checks the
// defaults file; its set-up starts the acquisition thread and the links; it
// decides whether the program may close and closes the files, the databases
// and the acquisition thread in order.
//
// Threads: GUI thread only; other threads reach it through its handle.
#pragma once
#include "platform/core/Clock.h"
#include "platform/ui/MdiClient.h"
#include "session/ClickFileSession.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TSonadexApp;
struct AdcHandshake;
struct DetectorStatusRecord;
struct GPSTHING;
struct SectionEndRecord;
struct WavFileOpening;
enum class DisplayKind : int;
namespace plat {
class MdiChild;
}

class TSonadexMDIClient : public plat::MdiClient {
public:
    explicit TSonadexMDIClient(TSonadexApp& app);
    ~TSonadexMDIClient() override;

    // Run when the frame creates the window.
    void SetupWindow();
    // Run when the window is destroyed.
    void CleanupWindow();
    bool canClose() override;
    void UpdateCaption();

    plat::LResult EvOpenStartupFile(plat::WParam, plat::LParam);
    plat::LResult EvAdcWindow(plat::WParam, plat::LParam window);

    // The click-file life cycle (ClickFileLifeCycle.cpp): the commands, the
    // questions to the user and the windows; the file itself is the
    // session's (session/ClickFileSession.h).
    void CmFileNew();
    // The new file and its header, without its windows; false when none was made.
    bool MakeNewClickFile();
    void MakeDateTimeFileName(const plat::SystemTime& start);
    void CmFileOpen();
    void OpenClickFile(const std::string& path, bool interactive);
    // Names the click files that runs which did not end left under their
    // temporary names in the folder of new files when the program started,
    // and offers to open the first when no file is open
    // (session/ClickFileLeftovers.h).
    void OfferLeftoverClickFiles();
    void CmNextFile();
    void CmPreviousFile();
    void CmFileSave();
    void CmFileSaveAs();
    bool SaveFile();
    void FlushClickStore();
    void CmFileClose();
    bool CloseClickFile();
    void CmFileLocked();
    void LockFile();
    void UnlockFile();
    // Sets g_FileLocked and the check mark of "File Locked" together.
    void ShowFileLocked(bool locked);
    // Tells what the reads of the click identification files found wrong
    // (a count beyond the file) and has not been told yet.
    void TellClickIdFindings();
    int CmOpenWavFile();
    int OpenWavFile();
    // Opens the WAV input file without telling a refusal (see OpenWavFileQuietly).
    WavFileOpening OpenWavFileQuietly();
    void CloseWavFile();
    bool FindWavFile();

    // Run control (RunControl.cpp).
    void CmStart();
    // The display and trigger windows of a run, arranged; a new file's
    // display windows are made first.
    void ShowRunWindows(bool newFile);
    void CmStop();
    void StopDetection(bool wait, bool refresh);
    // The application left detection: once what waits has been handled, the
    // bearing/time display reads back whole the section the run recorded.
    void RunEnded();
    plat::LResult EvRemoteStart(plat::WParam low, plat::LParam high);
    plat::LResult EvRestartDetection(plat::WParam, plat::LParam);
    void EvTimer(std::uint32_t id);
    void CheckFileLength();
    plat::LResult EvFileRollover(plat::WParam step, plat::LParam);
    plat::LResult EvGpsData(plat::WParam fix, plat::LParam);
    void WriteGpsRecord(const GPSTHING& fix);
    void StartGpsTimer(unsigned seconds);
    void EndGpsTracking();

    // The detector's and the acquisition's messages (DetectorMessages.cpp).
    plat::LResult EvNewClick(plat::WParam, plat::LParam click);
    plat::LResult EvAdcState(plat::WParam, plat::LParam status);
    plat::LResult EvAdcIgnored(plat::WParam, plat::LParam);
    plat::LResult EvDetectorMode(plat::WParam mode, plat::LParam);
    plat::LResult EvDetectorStatus(plat::WParam code, plat::LParam value);
    plat::LResult EvAdcError(plat::WParam code, plat::LParam flags);
    plat::LResult EvNoise(plat::WParam sample, plat::LParam level);
    void StartSection();
    void EndSection(const SectionEndRecord& end);
    bool GetWavStartTime(plat::SystemTime& time);
    void ShowBufferStatus(std::unique_ptr<DetectorStatusRecord> record);
    // The detection status bar (DetectionStatusBar.cpp).
    void CreateStatusBar();
    void RemoveStatusBar();

    // Display-window management (DisplayWindows.cpp).
    void OpenDisplays();
    void ShowClickWaveform();
    void ShowPowerSpectrum();
    void ShowBearingTimeDisplay();
    void ShowAutoIdWindow();
    void SyncAutoIdWindow();
    void ShowTriggerWindows();
    void CmShowTriggers();
    void CmShowTrackedClicks();
    // Command 139: "Manual Tracking" on the NMEA server path (NmeaServerPath.cpp).
    void CmTrackerOptions();
    void CmArrangeWindows();
    // The arranged windows (and the trigger windows where they have room)
    // put in their places for the client's size, nothing brought to the top;
    // minimised ones too only with restoreIcons.
    void PlaceDisplayWindows(bool restoreIcons);
    void sizeChanged(int width, int height) override;
    void DestroyDisplays();

    // Requests of the bulk-analysis form (ExternalControl.cpp).
    plat::LResult EvExternalControl(plat::WParam code, plat::LParam argument);
    // The event commands (EventCommands.cpp, EventCopy.cpp) and the jump to
    // an event's file and section (EventJump.cpp).
    void CmEventStorage();
    void CmStoreEventsInClkFile();
    void CmStoreEventsInDatabase();
    void CmClickIdentification();
    void CmReanalyseClicks();
    void CmBulkSoundFileAnalysis();
    void CmEventsManager();
    void CmCheckEventDatabase();
    void CmOpenDatabase();
    void CmCopyEventsToDatabase();
    void CmCopyEventsToFile();
    void CmOstlOnTheWeb();
    void CmOnlineHelpPages();
    // Events changed: the windows that draw them show them as stored, at
    // the window's next turn (EvEventsChanged), once for every change made
    // until then.
    void FollowEventsLater();
    plat::LResult EvEventsChanged();
    plat::LResult EvOpenEventFile(plat::WParam event, plat::LParam extra);
    plat::LResult EvOpenEventAgain(plat::WParam kind, plat::LParam id);
    // Other programs' commands and status requests, and the state of the
    // effort database (RemoteCommands.cpp).
    plat::LResult EvRemoteCommand(plat::WParam command, plat::LParam);
    plat::LResult EvRemoteStatus(plat::WParam, plat::LParam);
    plat::LResult EvDatabaseStatus(plat::WParam code, plat::LParam);
    // Ends the program without questions and without losing data
    // (EndInOrder.cpp), with the exit code, as soon as the GUI thread is
    // free for it (see EndWhenPossible); the first exit code asked for holds.
    void EndWhenPossible(int exitCode);
    // Stops the run, saves a new file under its final name and closes the
    // program as File > Exit does; false when closing was refused.
    bool EndInOrder(int exitCode);
    // The display is gone: the end runs at once, wherever the GUI thread
    // is, as the toolkit's loop is not gone back to; false when closing was
    // refused (an operation under way that cannot be ended).
    bool EndWithoutDisplay(int exitCode);
    // Settings commands: the mixer and recorder command lines, the click
    // linking check marks.
    bool ReadMixFile();
    // The mixer and recorder command lines chosen in "&Select...", kept
    // and written to "mixfile.dat" (PlaybackCommands.cpp).
    void SetMixerCommands(const std::string& mixer, const std::string& recorder);
    // A single click has played (MM_WOM_DONE of its device): the playback
    // ends and the single-click-playing flag is cleared.
    plat::LResult EvPlaybackDone(plat::WParam device, plat::LParam buffer);
    void CheckLinkMenu();

    plat::WindowHandle AdcWindow() const { return adcWindow_; }
    const std::string& MixerCommand() const { return mixerCommand_; }
    const std::string& RecorderCommand() const { return recorderCommand_; }

    bool ClickPlaying = false;   // a single click plays through the sound card
    // The session's open click file: new and unsaved, and its folder.
    bool& NewFile = clickFileState().newFile;
    std::string& FileFolder = clickFileState().folder;

private:
    // Response-table entries, one group per source file.
    void InstallFileCommands();
    void InstallRunControl();
    void InstallDetectorMessages();
    void InstallDisplayCommands();
    void InstallExternalControl();
    void InstallOrderlyEnd();

    AdcHandshake Acquisition();
    void StartDetectionThread();
    // Starts the acquisition and detection of a run; false when it did not start.
    bool StartAcquisition(std::uint32_t device);
    // Why a start failed: a box, or kept in startFailure_ while that is set.
    void TellStartFailure(const std::string& text);
    void EndDetectionForShutDown();
    void SetFileLengthTimer(bool on);
    plat::MdiChild* ShowDisplay(DisplayKind kind);
    plat::LResult BulkAnalyseFile(std::uint32_t device, const char* path);
    void SetEventStorage(std::uint32_t storage);
    plat::LResult ShowEvent(std::uint32_t kind, std::uint16_t id);

    TSonadexApp& app_;
    std::string mixerCommand_;
    std::string recorderCommand_;
    plat::WindowHandle adcWindow_ = 0;
    // While the input has delivered nothing (the detector gave up waiting)
    // and until data comes again: what the ADC state gadget adds to the state.
    std::string noDataText_;
    // The exit code of an end that was asked for and waits.
    std::optional<int> endExitCode_;
    // From the start of the end on, unless closing was refused.
    bool ending_ = false;
    bool eventsChangedPosted_ = false;
    // Set while a start runs for the bulk analysis: what would hold the
    // unattended run in a box is kept here (the first failure) instead.
    std::optional<std::string> startFailure_;
    // Found at the start, offered once the window is set up.
    std::vector<std::string> leftoverClickFiles_;
};

// The main window while it exists.
extern TSonadexMDIClient* g_MainWindow;
