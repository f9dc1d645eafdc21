/*
 * Turns window events into calls on the BTPlot, which holds the plot's state and does the work;
 * the pane itself keeps just a reference to it. The constructor registers handlers for messages
 * and commands, while the overrides pass on painting, sizing, mouse, focus and scrolling. Key
 * presses take a detour: keyDown and keyUp feed them back through handleMessage, so they end in
 * the same handlers as key messages sent from elsewhere. Where the display must react as well, it
 * is reached through the plot's Owner, which is tested for null first.
 */
#include "display/BTPlotPane.h"

#include "display/BTPlot.h"
#include "display/BTPlotCommands.h"
#include "display/NightDay.h"
#include "model/ChannelGroup.h"
#include "display/BearingTimeDisplay.h"
#include "platform/ui/VirtualKeys.h"
#include "identification/AutoIdWindow.h"

#include <initializer_list>

// The plot is held by reference and must outlive the pane. Its background is read here, so it has
// to be set before the pane is built.
BTPlotPane::BTPlotPane(BTPlot& plot, plat::Window& parent) : plat::PaintWindow(&parent), plot_(plot)
{
    setCursor(plat::CursorShape::Cross);
    setBackground(plot_.background);
    // The plot takes over the new scheme before the pane is invalidated, so the repaint already
    // uses it.
    onMessage(AppMsgNightDay, [this](plat::WParam scheme, plat::LParam) -> plat::LResult {
        plot_.OnNightDay(static_cast<int>(scheme));
        invalidate(clientRect());
        return 0;
    });
    onMessage(PlotMsgLayout, [this](plat::WParam, plat::LParam) -> plat::LResult {
        if (BearingTimeDisplay* display = plot_.Owner())
            display->FitPane();
        return 0;
    });
    onMessage(plat::WM_KEYDOWN, [this](plat::WParam key, plat::LParam) -> plat::LResult {
        plot_.EvKeyDown(static_cast<std::uint32_t>(key));
        return 0;
    });
    onMessage(plat::WM_KEYUP, [this](plat::WParam, plat::LParam) -> plat::LResult {
        plot_.EvKeyUp();
        return 0;
    });
    // Only kKeyTimer reaches the plot; a tick with another id is swallowed here.
    onMessage(plat::WM_TIMER, [this](plat::WParam id, plat::LParam) -> plat::LResult {
        if (id == BTPlot::kKeyTimer)
            plot_.EvKeyTimer();
        return 0;
    });
    // The zoom changes first, then the scroll bar, and the display redraws last, so that it shows
    // the finished state.
    onCommand(CmZoomRightOut, [this] {
        plot_.ZoomRightOut();
        plot_.SetScrollBar(1);
        if (BearingTimeDisplay* display = plot_.Owner())
            display->Redraw(true);
    });
    for (std::uint32_t id : {CmKeyRepeatFast, CmKeyRepeatMedium, CmKeyRepeatSlow})
        onCommand(id, [this](std::uint32_t command) { plot_.SetKeyRepeat(command); });
    // The pop-up menus' commands and the display's: the pane carries out its
    // own, the rest go to the display.
    for (std::uint32_t id : {CmMakeStartClick, CmDisplayOptions, CmReDraw, CmToggleIci, CmZoomIn, CmZoomOut,
                             CmRemoveMark, CmUndoAllClicks, CmUndoMarkedArea, CmHighlightTracked, CmShowBearing,
                             CmShowIci, CmShowAmplitude, CmLabelSelected, CmAddClicksToEvent, CmAddClickToEvent})
        onCommand(id, [this](std::uint32_t command) { plot_.Command(command); });
    // This range includes its last id, whereas the next loop stops before its end. Both rely on
    // the command numbers being contiguous: an id inserted between the bounds is routed to Command
    // too.
    for (std::uint32_t id = CmLabelClick; id <= CmTrackClick; ++id)
        onCommand(id, [this](std::uint32_t command) { plot_.Command(command); });
    for (std::uint32_t id = CmCopyPlot; id < CmShowGroup0 + ChannelGroup::kCapacity; ++id)
        onCommand(id, [this](std::uint32_t command) { plot_.Command(command); });
}

void BTPlotPane::paint(plat::DrawContext& dc, const plat::Rect& dirty)
{
    plot_.Paint(dc, dirty);
}

void BTPlotPane::sizeChanged(int clientWidth, int clientHeight)
{
    // The plot learns its new size before the repaint is requested, otherwise it would be painted
    // with the old one.
    plot_.SetClientSize(clientWidth, clientHeight);
    invalidate(clientRect());
    PostAutoIdLayout();
}

void BTPlotPane::mouseDown(const plat::MouseEvent& e)
{
    if (e.button == plat::MouseButton::Left)
        plot_.EvLButtonDown(e.position);
    else if (e.button == plat::MouseButton::Right)
        plot_.EvRButtonDown(e.position);
}

void BTPlotPane::mouseUp(const plat::MouseEvent& e)
{
    if (e.button == plat::MouseButton::Left)
        plot_.EvLButtonUp(e.position);
    else if (e.button == plat::MouseButton::Right)
        plot_.EvRButtonUp(e.position);
}

void BTPlotPane::mouseHover(const plat::MouseEvent& e)
{
    // The hover needs the position twice, in pane and in screen coordinates.
    plot_.EvMouseHover(e.position, toScreen(e.position));
}

void BTPlotPane::mouseLeave()
{
    plot_.EvMouseLeave();
}

void BTPlotPane::mouseWheel(const plat::MouseEvent& e, int delta)
{
    plot_.EvMouseWheel(e.position, delta);
}

void BTPlotPane::focusLost()
{
    plot_.EvKillFocus();
}

void BTPlotPane::mouseMove(const plat::MouseEvent& e)
{
    plot_.EvMouseMove(e.position);
}

void BTPlotPane::mouseDoubleClick(const plat::MouseEvent& e)
{
    if (e.button == plat::MouseButton::Left)
        plot_.EvLButtonDblClk(e.position);
}

// The pane's own keys as the messages the main window sends on.
bool BTPlotPane::keyDown(std::uint32_t key, unsigned, bool repeat)
{
    // The repeat flag travels in the message's second parameter, but the WM_KEYDOWN handler above
    // ignores it, so a held key calls EvKeyDown again each time.
    handleMessage(plat::WM_KEYDOWN, key, repeat ? plat::KeyWasDown : 0);
    return true;
}

bool BTPlotPane::keyUp(std::uint32_t key, unsigned)
{
    handleMessage(plat::WM_KEYUP, key, static_cast<plat::LParam>(plat::KeyWasDown | plat::KeyReleased));
    return true;
}

void BTPlotPane::scrolled(plat::ScrollBarKind bar, plat::ScrollAction action, int position)
{
    if (bar == plat::ScrollBarKind::Horizontal)
        plot_.EvHScroll(action, position);
}
