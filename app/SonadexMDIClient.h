// The client window of the MDI frame and the program's central controller:
// every message that other threads, programs and windows address to the
// main window goes to it (g_MainWindow). Its construction checks the
// defaults file; its set-up starts the acquisition thread and the links; it
// decides whether the program may close and closes the files, the databases
// and the acquisition thread in order.
//
// Threads: GUI thread only; other threads reach it through its handle.
#pragma once
#include "platform/ui/MdiClient.h"

#include <string>

class TSonadexApp;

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

    // The click-file life cycle.
    void OpenClickFile(const std::string& path, bool interactive);
    bool CloseClickFile();
    void CloseWavFile();
    // Display-window management.
    void CmArrangeWindows();
    // Settings commands: the mixer and recorder command lines, the click
    // linking check marks.
    bool ReadMixFile();
    void CheckLinkMenu();

    plat::WindowHandle AdcWindow() const { return adcWindow_; }
    const std::string& MixerCommand() const { return mixerCommand_; }
    const std::string& RecorderCommand() const { return recorderCommand_; }

    bool ClickPlaying = false;   // a single click plays through the sound card
    bool NewFile = true;         // the open click file is new and unsaved
    std::string FileFolder;      // folder of the open click file

private:
    TSonadexApp& app_;
    std::string mixerCommand_;
    std::string recorderCommand_;
    plat::WindowHandle adcWindow_ = 0;
};

// The main window while it exists.
extern TSonadexMDIClient* g_MainWindow;
