/*
 * Passes calls made through the ProgramShell interface on to the application object and the main
 * window. It holds no state of its own and reads g_App and g_MainWindow at every call, so it can
 * be installed before either exists and outlive both. Without its target a command does nothing,
 * and a query answers false or 0.
 */
#include "app/ProgramShellImpl.h"

#include "app/DisplayWindows.h"
#include "app/SonadexApp.h"
#include "app/SonadexMDIClient.h"
#include "platform/ui/Frame.h"
#include "session/ProgramShell.h"

namespace {

// Every call asks whether the application or the main window exists now:
// one shell serves every application object of the run.
class ProgramShellImpl : public ProgramShell {
public:
    void SetMode(std::int32_t mode) override
    {
        if (g_App)
            g_App->SetMode(mode);
    }
    bool IsBusy() override { return g_App && g_App->IsBusy(); }
    void ShowHelp(int context) override
    {
        if (g_App)
            g_App->ShowHelp(context);
    }
    void ShowSectionCount() override
    {
        if (g_App)
            g_App->ShowSectionCount();
    }
    void ShowInputDevice() override
    {
        if (g_App)
            g_App->ShowInputDevice();
    }
    void CheckPipeInput() override
    {
        if (g_App)
            g_App->CheckPipeInput();
    }
    void SetGpsInfo(const GPSINFO& fix) override
    {
        // Hands on the address of the caller's fix; no copy is made here.
        if (g_App)
            g_App->SetGpsInfo(&fix);
    }

    plat::WindowHandle MainWindow() override { return g_MainWindow ? g_MainWindow->handle() : 0; }
    plat::WindowHandle MainFrame() override
    {
        // Two steps can fail, as the main window may be missing or may have no frame; both give 0.
        plat::Frame* frame = g_MainWindow ? g_MainWindow->frame() : nullptr;
        return frame ? frame->handle() : 0;
    }
    bool ClickPlaying() override { return g_MainWindow && g_MainWindow->ClickPlaying; }
    void SetClickPlaying(bool playing) override
    {
        if (g_MainWindow)
            g_MainWindow->ClickPlaying = playing;
    }
    void UpdateCaption() override
    {
        if (g_MainWindow)
            g_MainWindow->UpdateCaption();
    }
    void CloseWavFile() override
    {
        if (g_MainWindow)
            g_MainWindow->CloseWavFile();
    }
    void ShowAutoIdWindow() override
    {
        if (g_MainWindow)
            g_MainWindow->ShowAutoIdWindow();
    }
    void SyncAutoIdWindow() override
    {
        if (g_MainWindow)
            g_MainWindow->SyncAutoIdWindow();
    }
    void CloseAutoIdWindow() override
    {
        // Unlike the show and sync calls, closing needs both the main window and a registered
        // AutoId window.
        plat::MdiChild* window = DisplayWindow(DisplayKind::AutoId);
        if (!g_MainWindow || !window)
            return;
        g_MainWindow->destroyChild(*window);
        // Clears the entry after the child is destroyed; otherwise DisplayWindow would keep
        // returning a window that is gone.
        SetDisplayWindow(DisplayKind::AutoId, nullptr);
    }
};

} // namespace

// The shell is shared through a shared_ptr, and the result is whatever installProgramShell hands
// back.
std::shared_ptr<ProgramShell> InstallProgramShell()
{
    return installProgramShell(std::make_shared<ProgramShellImpl>());
}
