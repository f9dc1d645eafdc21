// What the display, identification and acquisition windows use of the
// program around them: the application (its mode, help, the small texts of
// the tool bar and status bar, the GPS fix) and the main window (its
// handles, its caption, WAV input and identification-window commands, the single-click
// playing flag). The program installs its shell at start
// (app/ProgramShellImpl.h); until one is installed, and whenever the
// program has no application or main window, the stand-in (NoProgramShell)
// answers: nothing happens, handles are 0, the program is not busy.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"

#include <cstdint>
#include <memory>

struct GPSINFO;

class ProgramShell {
public:
    virtual ~ProgramShell() = default;

    // The application.
    virtual void SetMode(std::int32_t mode) = 0;
    virtual bool IsBusy() = 0;
    virtual void ShowHelp(int context) = 0;
    // The section count and the input device on the tool bar.
    virtual void ShowSectionCount() = 0;
    virtual void ShowInputDevice() = 0;
    // Reads the pipe input's settings again (input device 6).
    virtual void CheckPipeInput() = 0;
    virtual void SetGpsInfo(const GPSINFO& fix) = 0;

    // The main window (the MDI client) and the frame around it; 0 while
    // there is none.
    virtual plat::WindowHandle MainWindow() = 0;
    virtual plat::WindowHandle MainFrame() = 0;
    // A single click plays through the sound card.
    virtual bool ClickPlaying() = 0;
    virtual void SetClickPlaying(bool playing) = 0;
    // The main window's own steps: the caption, the WAV input closed.
    virtual void UpdateCaption() = 0;
    virtual void CloseWavFile() = 0;
    // The identification window: shown as the settings ask, shown or hidden
    // as its histogram setting asks, and closed.
    virtual void ShowAutoIdWindow() = 0;
    virtual void SyncAutoIdWindow() = 0;
    virtual void CloseAutoIdWindow() = 0;
};

// The stand-in: does nothing, and has no windows.
class NoProgramShell : public ProgramShell {
public:
    void SetMode(std::int32_t) override {}
    bool IsBusy() override { return false; }
    void ShowHelp(int) override {}
    void ShowSectionCount() override {}
    void ShowInputDevice() override {}
    void CheckPipeInput() override {}
    void SetGpsInfo(const GPSINFO&) override {}
    plat::WindowHandle MainWindow() override { return 0; }
    plat::WindowHandle MainFrame() override { return 0; }
    bool ClickPlaying() override { return false; }
    void SetClickPlaying(bool) override {}
    void UpdateCaption() override {}
    void CloseWavFile() override {}
    void ShowAutoIdWindow() override {}
    void SyncAutoIdWindow() override {}
    void CloseAutoIdWindow() override {}
};

// The installed shell (the stand-in until one is installed).
ProgramShell& programShell();
// Installing null brings the stand-in back; the previous shell is returned.
std::shared_ptr<ProgramShell> installProgramShell(std::shared_ptr<ProgramShell> shell);
