// The application object: builds the main window (a decorated MDI frame with
// menu 100, the dockable "Tools" tool bar and a status bar around the MDI
// client), holds the application mode and reports every change of it to the
// monitoring program's window "Marovane", keeps the current GPS fix, the
// recent-files list and the small texts of the tool bar and status bar, and
// sees every queued message before it is dispatched.
//
// Threads: GUI thread only. Construct it on the main thread; one per run
// (g_App).
#pragma once
#include "app/ContextHelp.h"
#include "app/RecentFiles.h"
#include "model/GpsInfo.h"
#include "platform/core/Seams.h"
#include "platform/ui/Application.h"
#include "platform/ui/Frame.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TSonadexMDIClient;
namespace plat {
class DisplayLossWatch;
class EndSignalWatch;
class ToolBar;
}

class TSonadexApp : public plat::Application {
public:
    // The frame's show command from the one the program was started with:
    // maximised, unless started hidden or minimised without activation.
    static plat::ShowCommand FrameShowCommand(plat::ShowCommand started);

    TSonadexApp(int argc, char** argv, const std::string& startupText,
                plat::ShowCommand started = plat::ShowCommand::Normal);
    ~TSonadexApp() override;

    // Builds the main window and the MDI client, then sets the client up
    // (acquisition thread, links, start-up file) as the window is created.
    // From then on SIGTERM, SIGHUP and SIGINT end the program in order,
    // with the exit code 128 + the signal's number, and so does the loss of
    // the display, with the exit code DisplayLostExitCode.
    void InitInstance();
    void InitMainWindow();
    // InitInstance, then the message loop, then TermInstance; the exit code.
    int Run();
    // Destroys the main window and the MDI client (their clean-up runs).
    void TermInstance();

    void SetMode(std::int32_t mode);
    std::int32_t GetMode() const { return mode_; }
    bool IsBusy() const;
    void ShowModeText();

    void ShowHelp(int context);
    // Also shows the list again in the File menu.
    void SaveMruChoice(const std::string& fileName);
    // The recent files in the File menu, above "E&xit".
    void ShowRecentFiles();
    void SetStorageButtons(int storage);
    void SetColourButtons(int scheme);
    void ShowSectionCount();
    void ShowInputDevice();
    void SetGpsInfo(const GPSINFO* fix);
    void CheckPipeInput();
    void PumpWaitingMessages();

    const std::string& StartupText() const { return startupText_; }
    // File names of the command line that did not fit the start-up text:
    // the main window tells of each once it is set up.
    void SetStartupNamesLeftOut(std::vector<std::string> names) { namesLeftOut_ = std::move(names); }
    const std::vector<std::string>& StartupNamesLeftOut() const { return namesLeftOut_; }
    plat::FileDialogRequest& FileDialogData() { return fileData_; }
    const GPSINFO& CurrentFix() const { return *currentFix_; }
    plat::Frame* MainFrame() const { return frame_; }
    TSonadexMDIClient* MDIClient() const { return client_; }
    RecentFiles& Recent() { return recentFiles_; }

    // Handlers of the application's response table.
    void CmHelpContents();
    void CmHelpUsing();
    void CmAbout();
    void EvMruFile(std::size_t entry);
    void CmDockToolBar();
    void EvNmeaStatus(std::uint32_t status);

    bool canClose() override;
    bool processAppMsg(const plat::Message& message) override;

private:
    void BuildToolBar(plat::Frame& frame);
    bool OpenHelpFile();

    std::string startupText_;
    std::vector<std::string> namesLeftOut_;
    plat::ShowCommand started_;
    RecentFiles recentFiles_;
    ContextHelp contextHelp_;
    bool helpOpened_ = false;
    std::int32_t mode_ = 1;
    plat::FileDialogRequest fileData_;
    plat::Frame* frame_ = nullptr;
    TSonadexMDIClient* client_ = nullptr;
    plat::ToolBar* toolBar_ = nullptr;
    std::unique_ptr<GPSINFO> currentFix_;
    std::unique_ptr<plat::EndSignalWatch> endSignals_;
    std::unique_ptr<plat::DisplayLossWatch> displayLoss_;
};

// The exit code of a program whose display went away.
inline constexpr int DisplayLostExitCode = 1;

extern TSonadexApp* g_App;
// Number of the registered message "DetectorStatusMessage".
extern std::uint32_t g_DetectorStatusMessage;
// Number of the registered message "MRUFILEMESSAGE".
extern const std::uint32_t g_MruFileMessage;

// Status-bar text gadgets of the GPS and NMEA-server state.
inline constexpr std::uint32_t GpsGadgetId = 1;
inline constexpr std::uint32_t NmeaGadgetId = 3;
// The help file the Help commands open, in the settings folder.
inline constexpr const char* HelpFileName = "Velmoraclick.html";
