// The display's option toggles, each shown by the check mark of its menu
// item, and the display options form.
#include "display/BearingTimeDisplay.h"

#include "app/DisplayWindows.h"
#include "display/MainMenuChecks.h"
#include "model/DefaultsFile.h"
#include "model/SettingsBlocks.h"
#include "platform/core/MessageCore.h"
#include "platform/core/Seams.h"
#include "platform/ui/MdiChild.h"
#include "platform/ui/PaintWindow.h"
#include "platform/ui/Window.h"

namespace {

// These ids name menu items for the check marks; kReDraw is instead sent to the display's own
// window as a command.
constexpr std::uint32_t kPlayClickedOnClicks = 153;
constexpr std::uint32_t kHighlightTracked = 117;
constexpr std::uint32_t kAdvancedSelection = 122;
constexpr std::uint32_t kReDraw = 102;

} // namespace

void BearingTimeDisplay::CmPlayClickedOnClicks()
{
    // The menu's check mark is what the operator sees; the flag follows it.
    const bool checked = MainMenuItemChecked(kPlayClickedOnClicks).value_or(playClickedOnClicks);
    // When the menu gives no state, the flag itself is what gets reversed. Unlike the two toggles
    // below, this choice is not written to the default settings.
    playClickedOnClicks = !checked;
    CheckMainMenuItem(kPlayClickedOnClicks, playClickedOnClicks);
}

void BearingTimeDisplay::CmHighlightTrackedClicks()
{
    // Any nonzero value counts as on, so 5 becomes 0 and the next call makes it 1.
    g_DisplayParams.highlightTracked = g_DisplayParams.highlightTracked ? 0 : 1;
    CheckMainMenuItem(kHighlightTracked, g_DisplayParams.highlightTracked != 0);
    plat::messageBoxes(0, SaveDefaultSettingsOrTell(BitDisplayParams));
    Redraw(true);
}

void BearingTimeDisplay::CmAdvancedAreaSelection()
{
    g_DisplayParams.advancedSelection = g_DisplayParams.advancedSelection ? 0 : 1;
    plat::messageBoxes(0, SaveDefaultSettingsOrTell(BitDisplayParams));
    CheckMainMenuItem(kAdvancedSelection, g_DisplayParams.advancedSelection != 0);
}

void BearingTimeDisplay::CmDisplayOptions()
{
    // Copies are taken before the form runs, because the form works on g_DisplayParams itself and
    // the old values are needed to tell what changed.
    const float startTime = g_DisplayParams.startTime;
    const std::int32_t windowLength = g_DisplayParams.windowLength;
    const bool showColours = g_DisplayParams.showColours != 0;
    if (!displayOptionsForm || !displayOptionsForm(Handle()))
        return;
    if ((g_DisplayParams.showColours != 0) != showColours && plot_.Pane())
        plat::postMessage(plot_.Pane()->handle(), PlotMsgLayout);
    // UpdateDisplay finds the visible clicks again from the new times: start 10 s and length 5 s
    // at 48000 samples per second give samples 480000 to 768000, one extra second included.
    if (g_DisplayParams.startTime != startTime || g_DisplayParams.windowLength != windowLength) {
        plot_.ZoomRightOut();
        UpdateDisplay(1);
        plot_.SetScrollBar(1);
    }
    // With a window the redraw is posted, so it runs after this method returns; without one,
    // nothing could receive the command.
    if (Handle())
        plat::postMessage(Handle(), plat::WM_COMMAND, kReDraw, 0);
    else
        Redraw(true);
    // The waveform window and the map draw with these options too.
    if (plat::MdiChild* waveform = DisplayWindow(DisplayKind::Waveform))
        waveform->clientWindow().invalidate();
    if (DisplayWindow(DisplayKind::Map))
        displayWindowServices().MapUpdatePlot(false, true);
}
