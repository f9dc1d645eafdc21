/*
 * Forwards the session's requests to the windows, forms and free functions that carry them out.
 * The listener has no state of its own: it looks up the main window, the application and the
 * displays through globals at the time of the call. Where such a window is missing, the call does
 * nothing or gives a default answer. The class is local to this file and is reached through the
 * listener that InstallSessionWindows installs.
 */
#include "app/SessionWindows.h"

#include "app/FormLaunchers.h"
#include "app/MessageInfo.h"
#include "app/Navigate.h"
#include "app/ProgressInfo.h"
#include "app/QuorvexPokes.h"
#include "app/SonadexApp.h"
#include "app/SonadexMDIClient.h"
#include "display/BTPlot.h"
#include "display/BearingTimeDisplay.h"
#include "display/PowerCorr.h"
#include "identification/ClickClassifier.h"
#include "model/OpenFileState.h"
#include "platform/core/Seams.h"
#include "platform/ui/Application.h"
#include "session/SessionListener.h"

namespace {

// Several methods share their name with the free function they call, so the leading :: is needed
// there; without it SetProgress, for one, would call itself without end.
class SessionWindows : public SessionListener {
public:
    int Message(plat::WindowHandle owner, const std::string& text, const std::string& caption,
                unsigned style) override
    {
        return plat::messageBox(owner, text, caption, style);
    }
    void ShowProgress(plat::WindowHandle owner, int maximum, const std::string& text) override
    {
        ::ShowProgress(owner, 0, maximum, 0, text);
    }
    void SetProgress(int position) override { ::SetProgress(position); }
    void CloseProgress() override { ::CloseProgress(); }
    void ShowMessageInfo(plat::WindowHandle owner, const std::string& text) override
    {
        ::ShowMessageInfo(owner, text);
    }
    void CloseMessageInfo() override { ::CloseMessageInfo(); }
    void KeepWindowsLive() override
    {
        // Pumping dispatches waiting messages, so other handlers can run before this returns; a
        // caller must not assume that window state is unchanged afterwards.
        if (plat::Application* app = plat::Application::instance())
            app->pumpMessages();
    }
    void OpenCheckDatabaseForm(plat::WindowHandle owner) override { RunCheckDataBaseForm(owner); }
    void EventsGone() override { CloseEventManager(); }
    void EventsChanged() override
    {
        // The two windows are tested separately, so a missing main window does not keep the others
        // from following the change.
        if (g_MainWindow)
            g_MainWindow->FollowEventsLater();
        RefreshEventManagerLater();
        if (g_PowerCorrWindow)
            g_PowerCorrWindow->FollowEventsLater();
    }
    void StorageChanged(std::uint32_t kind) override
    {
        if (g_App)
            g_App->SetStorageButtons(static_cast<int>(kind));
    }

    void PrepareClickId(plat::WindowHandle owner) override { ::PrepareClickId(owner); }
    bool OpenClickFile(const std::string& path) override
    {
        if (!g_MainWindow)
            return false;
        g_MainWindow->OpenClickFile(path, false);
        // Success is judged by the state left behind: a click file must be open under the very
        // path asked for. If another file is still open, the answer is false.
        return g_ClickFile && g_ClickFilePath == path;
    }
    void GotoSection(std::uint32_t n) override { GoToSection(n); }
    void SaveClicksInMemory() override
    {
        if (g_MainWindow)
            g_MainWindow->FlushClickStore();
    }
    void LoadSectionClicks() override
    {
        if (SectionClicksLoadable())
            ::LoadSectionClicks(0, DisplayOwner());
    }
    bool InMarkedArea(OldClick& click) override
    {
        // Without a bearing display there is no marked area, so every click counts as inside and
        // none is left out.
        return !g_BearingDisplay || g_BearingDisplay->Plot().InSelection(click);
    }
    void RedrawBearingDisplay() override
    {
        if (g_BearingDisplay)
            g_BearingDisplay->Plot().Redraw();
    }
    void RedrawClick(OldClick& click) override
    {
        if (g_BearingDisplay)
            g_BearingDisplay->RedrawClick(click);
    }
    void SendTrain(const VCEventBase& train) override { DdeSendEventData(train); }
};

} // namespace

std::shared_ptr<SessionListener> InstallSessionWindows()
{
    // The previous listener goes back to the caller, who can install it again later.
    return installSessionListener(std::make_shared<SessionWindows>());
}
