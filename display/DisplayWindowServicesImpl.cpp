/*
 * Connects the main window's client with the display windows through one service object.
 * MakeWindow creates a window by kind; the other calls are passed on to whichever windows exist at
 * that moment, found through their globals, and do nothing for one that is closed. No window
 * pointer is kept here, so windows may come and go between calls.
 */
#include "display/DisplayWindowServicesImpl.h"

#include "app/DisplayWindows.h"
#include "display/BearingTimeDisplay.h"
#include "display/ClickWave.h"
#include "display/PlotWindow.h"
#include "display/PowerCorr.h"
#include "identification/AutoIdWindow.h"
#include "platform/ui/MdiClient.h"

namespace {

// Every call into the display first asks whether it still exists: the user
// may have closed it since the caller looked.
class BearingDisplayWindowServices : public DisplayWindowServices {
public:
    // Kinds not made here fall through to the base class, whose answer is returned unchanged. The
    // window belongs to the client; the caller gets a plain pointer to it.
    plat::MdiChild* MakeWindow(DisplayKind kind, plat::MdiClient& client, const std::string& title) override
    {
        if (kind == DisplayKind::AutoId)
            return &client.createChild<AutoIdWindow>(title);   // sets g_AutoIdWindow
        if (kind == DisplayKind::Waveform)
            return &client.createChild<TClickWave>(title);     // sets g_ClickWaveWindow
        if (kind == DisplayKind::PowerSpectrum)
            return &client.createChild<TPowerCorr>(title);     // sets g_PowerCorrWindow
        if (kind == DisplayKind::Map)
            return &client.createChild<PlotWindow>(title);     // sets g_MapWindow
        if (kind != DisplayKind::BearingTime)
            return DisplayWindowServices::MakeWindow(kind, client, title);
        // Create yields the display rather than an MDI child, so the child is taken from it with
        // Window().
        return BearingTimeDisplay::Create(client, title).Window();
    }
    void BearingNewClick(OldClick& click) override
    {
        if (g_BearingDisplay)
            g_BearingDisplay->NewClick(click);
    }
    void ShowNewClick(OldClick& click) override
    {
        // The two windows are tested separately, as either can be open without the other. The
        // bearing display is not told here; it gets its click through BearingNewClick.
        if (g_ClickWaveWindow)
            g_ClickWaveWindow->ShowNewClick(click);
        if (g_PowerCorrWindow)
            g_PowerCorrWindow->ShowNewClick(click);
    }
    void ShowWaitingClicks() override
    {
        // The bearing display draws its waiting clicks through its plot, while the other two
        // windows each show a single waiting click.
        if (g_BearingDisplay)
            g_BearingDisplay->Plot().DrawWaitingClicks();
        if (g_ClickWaveWindow)
            g_ClickWaveWindow->ShowWaitingClick();
        if (g_PowerCorrWindow)
            g_PowerCorrWindow->ShowWaitingClick();
    }
    void BearingResetForNewFile() override
    {
        if (g_BearingDisplay)
            g_BearingDisplay->ResetForNewFile();
    }
    void BearingRedraw(bool alsoPane) override
    {
        if (g_BearingDisplay)
            g_BearingDisplay->Redraw(alsoPane);
    }
    void BearingRedrawAtFrame() override
    {
        // Same redraw as BearingRedraw(true), but with the painting left to the next frame.
        if (g_BearingDisplay)
            g_BearingDisplay->Redraw(true, PaintWhen::AtFrame);
    }
    void BearingAutoScroll(std::uint32_t samples) override
    {
        if (g_BearingDisplay)
            g_BearingDisplay->AutoScroll(samples);
    }
    void BearingUpdateDisplay(int mode) override
    {
        if (g_BearingDisplay)
            g_BearingDisplay->UpdateDisplay(mode);
    }
    void BearingRefresh() override
    {
        if (g_BearingDisplay)
            g_BearingDisplay->Refresh();
    }
    void BearingRunEnded() override
    {
        if (g_BearingDisplay)
            g_BearingDisplay->RunEnded();
    }
    void WaveformClearShownEnd() override
    {
        if (g_ClickWaveWindow)
            g_ClickWaveWindow->ClearShownEnd();
    }
    void MapUpdatePlot(bool recomputeExtent, bool alsoGraph) override
    {
        if (g_MapWindow)
            g_MapWindow->UpdatePlot(recomputeExtent, alsoGraph);
    }
    void ShowEventsAsStored() override
    {
        // Brings the windows that show events into line with the stored ones: the bearing display
        // repaints at the next frame with its pane, the map keeps its extent and leaves its graph
        // alone, and the waveform window follows the events.
        if (g_BearingDisplay)
            g_BearingDisplay->Redraw(true, PaintWhen::AtFrame);
        if (g_MapWindow)
            g_MapWindow->UpdatePlot(false, false);
        if (g_ClickWaveWindow)
            g_ClickWaveWindow->FollowEvents();
    }
};

} // namespace

std::shared_ptr<DisplayWindowServices> InstallDisplayWindowServices()
{
    // The previous services are handed back, so a caller can keep them and put them back later.
    return installDisplayWindowServices(std::make_shared<BearingDisplayWindowServices>());
}
