// The plot pane's right button: the pop-up menus of empty space and of a
// click, the whale menu of manual tracking, and the commands the pane
// carries out itself or hands to the display.
#include "display/BTPlot.h"

#include "model/ApplicationMode.h"
#include "app/FormLaunchers.h"
#include "display/BTPlotCommands.h"
#include "display/BearingTimeDisplay.h"
#include "display/ColourPalette.h"
#include "display/MyHint.h"
#include "display/Zoom.h"
#include "model/ChannelGroup.h"
#include "model/OldClick.h"
#include "platform/core/Seams.h"
#include "platform/gdi/ImageSurface.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/PaintWindow.h"
#include "platform/ui/PopupMenu.h"
#include "session/OfflineEvent.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// The event item of a menu, with a filled circle 12 pixels across in the
// event's colour on a 16 x 16 picture whose white is transparent.
void AppendEventItem(plat::PopupMenu& menu, std::uint32_t id, const char* format, const TOfflineEvent& event)
{
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<int>(event.Info().Id));
    // A colour number beyond the palette takes the last entry instead of reading past the array's
    // end.
    const plat::ColourRef colour = ColourPalette[std::min<std::size_t>(event.Info().Colour, kPaletteSize - 1)];
    auto images = std::make_shared<plat::ImageList>(16, 16);
    plat::ImageSurface picture(16, 16);
    plat::DrawContext& dc = picture.context();
    // The white ground has to go down before the circle: the mask drops white pixels only, so
    // anything else left on the surface would show around the circle.
    dc.fillRect(plat::Rect{0, 0, 16, 16}, plat::BrushStyle{plat::colours::White, plat::BrushSolid});
    plat::SelectedPen pen(dc, plat::PenStyle{colour, 1, plat::PenSolid});
    plat::SelectedBrush brush(dc, plat::BrushStyle{colour, plat::BrushSolid});
    dc.ellipse(2, 2, 14, 14);
    images->addMasked(picture, plat::colours::White);
    menu.appendWithImage(id, text, std::move(images), 0);
}

// The three axis items, then the channel groups when the section has
// several, a separator and "Copy Plot": the tail of both menus.
void AppendViewItems(plat::PopupMenu& menu, int filter)
{
    menu.append(CmShowBearing, "Show Bearing");
    menu.append(CmShowIci, "Show ICI");
    menu.append(CmShowAmplitude, "Show Amplitude");
    // With a single group the filter would have nothing to choose between, so the whole block is
    // left out.
    if (g_ChannelGroups.Count() > 1) {
        menu.appendSeparator();
        // A filter of -1 stands for all groups and ticks this item; any other value is a group's
        // index and ticks that group's item below.
        menu.append(CmShowAllGroups, "Show all click groups", filter == -1);
        for (int i = 0; i < g_ChannelGroups.Count(); ++i) {
            char channels[32];
            FormatChannelMask(g_ChannelGroups.Get(i), channels, sizeof channels);
            // The group's index travels inside the command number: the third group is CmShowGroup0
            // + 2, and Command subtracts CmShowGroup0 to get 2 back as the filter.
            menu.append(CmShowGroup0 + static_cast<std::uint32_t>(i),
                        std::string("Show clicks with channels ") + channels, filter == i);
        }
    }
    menu.appendSeparator();
    menu.append(CmCopyPlot, "Copy Plot");
}

} // namespace

// Building this menu also changes the display: the event it offers is stored in the owner's
// currentEventId, which ClickMenu reads later. The common event comes first, and the last labelled
// one stands in when there is none.
plat::PopupMenu BTPlot::EmptySpaceMenu()
{
    plat::PopupMenu menu;
    std::uint16_t eventId = 0;
    if (owner_) {
        const TOfflineEvent* common = owner_->CommonEvent();
        eventId = common ? static_cast<std::uint16_t>(common->Info().Id) : owner_->lastLabelledEventId;
        owner_->currentEventId = eventId;
    }
    // The number may have no stored event behind it; the menu then simply starts with the label
    // item.
    if (const TOfflineEvent* event = StoredEvent(eventId))
        AppendEventItem(menu, CmAddClicksToEvent, "&Add clicks to event %d", *event);
    menu.append(CmLabelSelected, "&Label selected clicks...");
    menu.append(CmUndoAllClicks, "&Undo all clicks");
    menu.appendSeparator();
    AppendViewItems(menu, channelGroupFilter);
    const Zoom* zoom = currentZoom;
    // Either a mark or a zoomed view brings up this block. A mark alone gives Zoom In, Remove Mark
    // and Zoom right out; a zoomed view without a mark gives Zoom Out and Zoom right out.
    if (zoom && (zoom->markActive || zoomed)) {
        menu.appendSeparator();
        if (zoom->markActive)
            menu.append(CmZoomIn, "Zoom In");
        if (zoomed)
            menu.append(CmZoomOut, "Zoom Out");
        if (zoom->markActive)
            menu.append(CmRemoveMark, "Remove Mark");
        menu.append(CmZoomRightOut, "Zoom right out");
    }
    return menu;
}

plat::PopupMenu BTPlot::ClickMenu(OldClick& click)
{
    plat::PopupMenu menu;
    // Only read here, not worked out afresh, so the offer follows whatever event the display last
    // made current.
    const std::uint16_t eventId = owner_ ? owner_->currentEventId : 0;
    if (const TOfflineEvent* event = StoredEvent(eventId))
        AppendEventItem(menu, CmAddClickToEvent, "&Add click to event %d", *event);
    menu.append(CmLabelClick, "&Label Click");
    menu.append(CmMakeStartClick, "&Make Start Click");
    menu.appendSeparator();
    const ClickHeader& header = click.Header();
    // Both branches send the same two play commands and differ in wording only. The un-label and
    // coda items need a whale label, since Unlabel returns at once for a click whose event colour
    // is 0.
    if (header.EventColour == 0) {
        menu.append(CmPlayWhales, "&Play Whales");
        menu.append(CmPlayWhalesWithEchoes, "Play Whales With &Echos");
    } else {
        menu.append(CmPlayWhales, "&Play This Whale");
        menu.append(CmPlayWhalesWithEchoes, "Play Whale With &Echos");
        menu.appendSeparator();
        menu.append(CmUnlabelWhale, "&Un-Label This Whale");
        menu.append(CmUnlabelForwards, "Un-Label &Forwards");
        menu.append(CmUnlabelBackwards, "Un-Label &Backwards");
        const bool hasCoda = header.Coda != 0;
        const bool inSelection = InSelection(click);
        // The outer test keeps a separator from standing with nothing below it. Making a coda
        // needs the click in the selection because MakeCoda gathers only selected clicks;
        // destroying one follows the coda words and needs no selection.
        if (hasCoda || inSelection) {
            menu.appendSeparator();
            if (inSelection)
                menu.append(CmMakeCoda, "Make &Coda");
            if (hasCoda)
                menu.append(CmDestroyCoda, "&Destroy Coda");
        }
    }
    menu.appendSeparator();
    // The tick uses the same test as ToggleTrack, so a ticked item means that choosing it removes
    // the mark.
    menu.append(CmTrackClick, "&Track Click", header.Tracked == 1);
    menu.appendSeparator();
    AppendViewItems(menu, channelGroupFilter);
    return menu;
}

plat::PopupMenu BTPlot::WhaleMenu()
{
    plat::PopupMenu menu;
    for (int n = 0; n < kWhaleCount; ++n) {
        char text[16];
        // Only the one-digit numbers get a shortcut key, as 10 and above would repeat a first
        // digit already used.
        std::snprintf(text, sizeof text, n < 10 ? "Whale &%d" : "Whale %d", n);
        menu.append(CmWhale0 + static_cast<std::uint32_t>(n), text);
    }
    return menu;
}

void BTPlot::EvRButtonDown(plat::Point point)
{
    if (leftButtonDown)
        return;
    // The hover pop-up goes first, before a hint or a menu can appear over the same spot.
    CloseClickHover();
    // Manual tracking is decided before the busy test, so being busy does not block it. Nothing is
    // chosen yet: the click is looked up at the release, in EvRButtonUp.
    if (ManualTracking()) {
        rightButtonTracking = true;
        // The capture brings the release here even when the pointer has left the pane by then.
        if (pane_)
            pane_->captureMouse();
        if (!hint_)
            ShowHint("Release mouse above click to label and plot", point);
        return;
    }
    if (IsAppBusy())
        return;
    OldClick* click = ClickAt(point);
    // Selection comes before the menu because the un-label, coda and track commands work on
    // selected_, not on a click handed to them.
    if (click)
        SelectClick(click, 0);
    const plat::PopupMenu menu = click ? ClickMenu(*click) : EmptySpaceMenu();
    // While the flag is set EvMouseHover returns early, so no hover pop-up opens over the menu.
    popupOpen = true;
    const std::uint32_t chosen = pane_ ? menu.track(pane_->handle(), point) : menu.track(0, point);
    popupOpen = false;
    // Posting lets this handler finish before the command runs. A result of 0 means that nothing
    // was chosen.
    if (chosen != 0 && pane_)
        plat::postMessage(pane_->handle(), plat::WM_COMMAND, chosen);
}

// Right-button tracking ends at any right-button release, so that a release
// after detection stopped does not leave the left button ignored.
void BTPlot::EvRButtonUp(plat::Point point)
{
    if (!rightButtonTracking)
        return;
    // The mode is read again because detection may have stopped since the press; the capture, the
    // hint and the flag are then still cleared, but no whale menu appears.
    const bool detecting = plat::applicationMode() == ModeAnalysingRawData;
    if (pane_)
        pane_->releaseMouse();
    if (detecting) {
        if (OldClick* click = ClickAt(point)) {
            // The click is kept by number, not by pointer, across the open menu. AssignWhale looks
            // it up again and does nothing if it is no longer found.
            whaleClickNumber = click->Number();
            popupOpen = true;
            const std::uint32_t chosen = WhaleMenu().track(pane_ ? pane_->handle() : 0, point);
            popupOpen = false;
            // The item "Whale 3" returns CmWhale0 + 3, which gives 3 here.
            if (chosen != 0)
                AssignWhale(static_cast<int>(chosen - CmWhale0));
        }
    }
    DestroyHint();
    rightButtonTracking = false;
}

void BTPlot::Command(std::uint32_t id)
{
    // The commands that change the clicks' labels, codas and tracking marks.
    constexpr std::uint32_t labelEditing[] = {CmUnlabelWhale, CmUnlabelForwards, CmUnlabelBackwards,
                                              CmMakeCoda,     CmDestroyCoda,     CmTrackClick};
    // One gate covers every label-changing command, so the edit methods called below need not ask
    // LabelsMayChange themselves.
    if (std::ranges::find(labelEditing, id) != std::end(labelEditing) && !LabelsMayChange())
        return;
    switch (id) {
    case CmLabelClick:
        if (!IsAppBusy() && selected_ && owner_)
            owner_->LabelClick(selected_);
        return;
    case CmUnlabelWhale:
        UnlabelWhale();
        return;
    case CmUnlabelForwards:
        UnlabelForwards();
        return;
    case CmUnlabelBackwards:
        UnlabelBackwards();
        return;
    case CmMakeCoda:
        MakeCoda();
        return;
    case CmDestroyCoda:
        DestroyCoda();
        return;
    case CmTrackClick:
        ToggleTrack();
        return;
    case CmCopyPlot:
        CopyToClipboard();
        return;
    case CmShowAllGroups:
        SetChannelGroupFilter(-1);
        return;
    default:
        break;
    }
    // The group commands form a range, not single cases; the upper bound is the capacity, not the
    // current count of groups.
    if (id >= CmShowGroup0 && id < CmShowGroup0 + ChannelGroup::kCapacity) {
        SetChannelGroupFilter(static_cast<int>(id - CmShowGroup0));
        return;
    }
    // Whatever the pane does not handle, such as the axis, play and zoom items, goes to the
    // display, and sendMessage returns only once it has been dealt with.
    if (owner_)
        plat::sendMessage(owner_->Handle(), plat::WM_COMMAND, id, 0);
}

void BTPlot::SetChannelGroupFilter(int filter)
{
    channelGroupFilter = filter;
    if (owner_)
        owner_->Redraw(true);
}
