// Marked clicks and events: the walk over the clicks in the pane's
// selection, their common event, labelling them (through the label form
// or into the current event), taking them out of their events, and
// labelling a single click. None of them changes a click file opened for
// viewing while events are stored in it.
#include "display/BearingTimeDisplay.h"

#include "app/FormLaunchers.h"
#include "display/BTPlot.h"
#include "display/Zoom.h"
#include "model/OldClick.h"
#include "model/ReadOnlyClickFile.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "session/OfflineEvent.h"

namespace {

std::uint32_t StorageKind()
{
    return g_EventStorageParams.storage;
}

// The click's event of the current storage, by the number in its header.
TOfflineEvent* EventOf(const OldClick& click)
{
    return StoredEvent(click.Header().EventId);
}

std::uint32_t ModifiedBitOfChosenSet(const OldClick& click)
{
    return click.ChosenSet() == 2 ? ModifiedSet2 : ModifiedSet1;
}

// The click goes into the event (none: out of its event) with the flag
// word, which is written only where it changes.
void Label(OldClick& click, TOfflineEvent* event, std::uint16_t flags)
{
    click.SetEvent(StorageKind(), event);
    ClickHeader& header = click.Header();
    if (header.Flags != flags) {
        header.Flags = flags;
        click.SetModified(ModifiedBitOfChosenSet(click), true);
    }
}

} // namespace

bool LabelsMayChange() { return plat::messageBoxes(DisplayOwner(), ClickLabelsWritable()); }

TOfflineEvent* StoredEvent(std::uint16_t id)
{
    return id != 0 ? FindOfflineEvent(StorageKind(), id) : nullptr;
}

OldClick* BearingTimeDisplay::FirstMarkedClick() const
{
    OldClick* first = OldClick::FirstForward();
    if (first && plot_.IsClickVisible(first) && plot_.InSelection(*first))
        return first;
    return NextMarkedClick(first);
}

OldClick* BearingTimeDisplay::NextMarkedClick(OldClick* click) const
{
    OldClick* const last = OldClick::FirstBackward();
    while (click && click != last) {
        click = click->Newer();
        if (click && plot_.IsClickVisible(click) && plot_.InSelection(*click))
            return click;
    }
    return nullptr;
}

TOfflineEvent* BearingTimeDisplay::CommonEvent() const
{
    TOfflineEvent* candidate = nullptr;
    for (OldClick* click = FirstMarkedClick(); click; click = NextMarkedClick(click)) {
        if (click->Header().EventId == 0)
            continue;
        TOfflineEvent* event = EventOf(*click);
        if (!candidate)
            candidate = event;
        else if (event != candidate)
            return nullptr;
    }
    return candidate;
}

void BearingTimeDisplay::UndoMarkedClicks()
{
    if (!LabelsMayChange())
        return;
    if (!FirstMarkedClick()) {
        plat::messageBox(DisplayOwner(), "No clicks in memory", "Error", plat::MB_OK);
        return;
    }
    if (plat::messageBox(DisplayOwner(), "Are you sure you want to lose the \n\n definition of all displayed clicks",
                         "Last Chance ....", plat::MB_YESNO) != plat::IDYES)
        return;
    for (OldClick* click = FirstMarkedClick(); click; click = NextMarkedClick(click))
        click->ClearEvent();
    Redraw(true);
}

void BearingTimeDisplay::LabelMarkedClicks(std::uint32_t command)
{
    if (!LabelsMayChange())
        return;
    const bool throughForm = command == 121;
    if (throughForm) {
        const Zoom& top = *plot_.currentZoom;   // the top of the pane's zoom stack
        const bool marked = top.hasMark || top.markActive || plot_.polygon.state == 2;
        if (!marked)
            return;
    }
    std::uint16_t flags = 0;
    if (!FirstMarkedClick())
        return;
    TOfflineEvent* event = nullptr;
    if (throughForm) {
        event = CommonEvent();
        if (!labelClicksForm || !labelClicksForm(Handle(), event, &flags))
            return;
    } else {
        event = FindOfflineEvent(StorageKind(), currentEventId);
        if (!event)
            return;
    }
    for (OldClick* click = FirstMarkedClick(); click; click = NextMarkedClick(click))
        Label(*click, event, flags);
    RefreshEventManager(event);
    if (event)
        lastLabelledEventId = static_cast<std::uint16_t>(event->Info().Id);
    Redraw(true);
}

void BearingTimeDisplay::AddSelectedToEvent()
{
    TOfflineEvent* event = FindOfflineEvent(StorageKind(), currentEventId);
    OldClick* click = plot_.SelectedClick();
    if (!event || !click || !LabelsMayChange())
        return;
    click->SetEvent(StorageKind(), event);
    click->SetModified(ModifiedBitOfChosenSet(*click), true);
    RefreshEventManager(event);
    plot_.InvalidateClick(*click, false, false);
    Redraw(true);
}

void BearingTimeDisplay::LabelClick(OldClick* click)
{
    if (!click || !LabelsMayChange())
        return;
    std::uint16_t flags = click->Header().Flags;
    TOfflineEvent* event = EventOf(*click);
    if (!labelClicksForm || !labelClicksForm(Handle(), event, &flags))
        return;
    Label(*click, event, flags);
    RedrawClick(*click);
    click->Show(false);
}
