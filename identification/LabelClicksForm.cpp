/*
 * Runs one dialog in two roles, chosen by the constructor's manager argument: labelling clicks,
 * where the result goes back through the caller's event and flags pointers, and managing events.
 * Both fill the list from the offline events, filtered by the period in g_EventStorageParams, so a
 * handler that changes the period stores it there before calling FillEventList. Rows hold serial
 * numbers instead of pointers, and edit and delete look the event up again after their form or
 * question closes. Functions outside the class own the manager and pass refreshes to it; while a
 * handler of it waits, it is set aside rather than deleted.
 */
#include "identification/LabelClicksForm.h"

#include "app/DisplayWindows.h"
#include "app/MainMessages.h"
#include "identification/EventFormTexts.h"
#include "identification/EventImageLists.h"
#include "identification/NewEventForm.h"
#include "model/OpenFileState.h"
#include "model/ReadOnlyClickFile.h"
#include "model/SettingsAccessors.h"
#include "model/SettingsBlocks.h"
#include "model/TimeFormat.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PopupMenu.h"
#include "resources/EventFormTemplates.h"
#include "session/Events.h"
#include "session/OfflineEvent.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The order matters beyond the headers: FillEventList matches its texts to columns 1 to 6 by
// position, SelectedEventOrTell reads the number back from column 2, and edit_buttonClick rewrites
// columns 3, 4 and 6.
constexpr std::array<const char*, 7> Columns{"Start", "End", "Id", "Link", "Species", "Clicks", "Comment"};
// "Start" to "Link" fit their texts, the others their headers.
constexpr int kColumnsFittingContents = 4;

// The time-period buttons, by the mode each stands for.
constexpr std::array<int, 4> PeriodButtons{TLabelClicks::select_all, TLabelClicks::select_file,
                                           TLabelClicks::select_section, TLabelClicks::select_within};

// The click flags and their check boxes.
constexpr std::array<std::pair<int, std::uint16_t>, 4> FlagBoxes{{
    {TLabelClicks::isEcho, 1}, {TLabelClicks::isCreak, 2}, {TLabelClicks::isClang, 4}, {TLabelClicks::isSlow, 8}}};

// The controls each role hides.
constexpr std::array<int, 2> LabelOnlyHidden{TLabelClicks::edit_button, TLabelClicks::delete_button};
constexpr std::array<int, 6> ManagerHidden{TLabelClicks::new_event, TLabelClicks::null_event, TLabelClicks::isEcho,
                                           TLabelClicks::isCreak,   TLabelClicks::isClang,    TLabelClicks::isSlow};

constexpr const char* kNoFreeNumber = "Every event number from 1 to 65535 is in use: no new event can be made";

bool DatabaseStorage() { return IsDatabaseStorage(g_EventStorageParams, 0); }

// Points at the manager without owning it; g_EventManagerForm is the owner. The constructor sets
// it and the destructor or EventManagerClose clears it, so a manager that has been set aside is
// asked for no new refreshes.
TLabelClicks* g_EventManager = nullptr;
std::unique_ptr<TLabelClicks> g_EventManagerForm;
// Managers closed while a handler of their own waited: each goes at the
// next showing or closing of the manager once no handler of it runs.
std::vector<std::unique_ptr<TLabelClicks>> g_ClosedManagers;

void DropClosedManagers()
{
    std::erase_if(g_ClosedManagers, [](const std::unique_ptr<TLabelClicks>& closed) { return !closed->Busy(); });
}

std::string LinkText(std::int32_t link) { return link < 1 ? std::string(" ") : std::to_string(link); }

} // namespace

// For the manager, and for a caller that passes no event pointer, event_ points at the form's own
// noEvent_, so the handlers can write *event_ without a test. flags_ may stay null and is tested
// before use.
TLabelClicks::TLabelClicks(plat::WindowHandle owner, std::uint16_t* flags, TOfflineEvent** event, bool manager)
    : plat::Dialog(res::LabelClicksTemplate(), owner), flags_(manager ? nullptr : flags),
      event_(manager || !event ? &noEvent_ : event), manager_(manager), owner_(owner)
{
    if (manager_) {
        setCaption("Event Manager");
        g_EventManager = this;
    } else {
        setStayOnTop(true);
        if (g_EventManager && g_EventManager->isOpen())
            g_EventManager->closeDialog(plat::IDCANCEL);
    }
    plat::ListView list(*this, event_list);
    list.setColumns(Columns);
    list.setSmallImages(BuildColourDotImageList(16, 16));
    list.onClick([this](int) {
        setCheck(any_event, 1);
        setCheck(null_event, 0);
    });
    list.onDoubleClick([this](int) {
        if (manager_)
            edit_buttonClick();
        else
            click(okbutton);
    });
    list.onRightClick([this](int row, plat::Point at) { event_listContextPopup(row, at); });

    onCommand(cancelbutton, [this] { cancelbuttonClick(); });
    onCommand(new_event, [this] { new_eventClick(); });
    onCommand(edit_button, [this] { edit_buttonClick(); });
    onCommand(delete_button, [this] { delete_buttonClick(); });
    onCommand(null_event, [this] { plat::ListView(*this, event_list).setSelectedIndex(-1); });
    onCommand(select_all, [this] { SelectPeriod(0, true); });
    onCommand(select_file, [this] { SelectPeriod(1, false); });
    onCommand(select_section, [this] { SelectPeriod(2, false); });
    onCommand(select_within, [this] { select_withinClick(); });
    onChange(minutes_range, [this] { minutesEdited_ = true; });
    onFocus(minutes_range, [this](bool) { select_withinClick(); });
    onMessage(plat::WM_TIMER, [this](plat::WParam id, plat::LParam) -> plat::LResult {
        if (id == Timer1)
            Timer1Timer();
        return 0;
    });
    onMessage(kRefreshMessage, [this](plat::WParam, plat::LParam) -> plat::LResult {
        // Cleared before the fill, so that a change reported from here on posts a new message
        // instead of being taken as covered by this one.
        refreshPosted_ = false;
        if (isOpen())
            FillEventList();
        else
            refreshPending_ = true;
        return 0;
    });
}

TLabelClicks::~TLabelClicks()
{
    plat::killTimer(handle(), Timer1);
    // A manager set aside by EventManagerClose may be destroyed after a newer one has registered
    // itself; the comparison keeps the newer one's pointer.
    if (g_EventManager == this)
        g_EventManager = nullptr;
}

void TLabelClicks::FormCreate()
{
    for (int id : LabelOnlyHidden)
        show(id, manager_);
    if (manager_)
        for (int id : ManagerHidden)
            show(id, false);
    const EventStorageParams storage = g_EventStorageParams;
    setText(minutes_range, std::to_string(storage.rangeMinutes));
    for (std::size_t mode = 0; mode < PeriodButtons.size(); ++mode)
        setCheck(PeriodButtons[mode], storage.labelRange == mode ? 1 : 0);
    // Setting the text may raise the change handler; a mark left by that would make the first Ok
    // reapply the minutes instead of closing.
    minutesEdited_ = false;
    FillEventList();
    setText(store_where, DatabaseStorage() ? "External database storage" : "Internal .clk file storage");
}

void TLabelClicks::FillEventList()
{
    plat::ListView list(*this, event_list);
    // The label dialog preselects the caller's event; the manager keeps the
    // row it had selected.
    std::optional<std::uint64_t> preselect;
    if (!manager_ && *event_)
        preselect = (*event_)->Serial();
    // Read before clear(), which drops the rows and with them their serial numbers.
    if (const int row = list.selectedIndex(); manager_ && row >= 0)
        preselect = static_cast<std::uint64_t>(list.itemData(row));
    list.clear();
    const EventStorageParams storage = g_EventStorageParams;
    for (TOfflineEvent* event = FirstOfflineEvent(0); event; event = event->Next()) {
        const TOfflineEventInfo& info = event->Info();
        if (info.nClicks == 0 || !EventInSelection(*event, storage.labelRange, g_ClickFilePath, storage.rangeMinutes))
            continue;
        const int row = list.addItem(FormatDays(info.StartDate, "yyyy-mm-dd hh:nn:ss"), info.Colour);
        const std::string texts[] = {FormatDays(info.EndDate, "hh:nn:ss"), std::to_string(info.Id),
                                     LinkText(info.linkEvent), info.Species, std::to_string(info.nClicks),
                                     info.Comment};
        for (int column = 1; column < static_cast<int>(Columns.size()); ++column)
            list.setItemText(row, column, texts[column - 1]);
        list.setItemData(row, static_cast<std::intptr_t>(event->Serial()));
    }
    for (int column = 0; column < static_cast<int>(Columns.size()); ++column) {
        if (column < kColumnsFittingContents)
            list.fitColumnToContents(column);
        else
            list.fitColumnToHeader(column);
    }
    list.sortByCaption();

    // Looked up only after the sort, which moves rows: an event added as row 0 may now be row 3.
    // An event that the period filters out gives -1, and no row is selected for it.
    const int preselectRow = preselect ? RowOf(*preselect) : -1;
    if (manager_) {
        list.setSelectedIndex(preselectRow);
        refreshPending_ = false;
        return;
    }
    preselectedRow_ = preselectRow;
    if (preselectedRow_ >= 0) {
        list.setSelectedIndex(preselectedRow_);
        setFocus(event_list);
        setCheck(any_event, 1);
        setCheck(null_event, 0);
        plat::setTimer(handle(), Timer1, 100);
    } else {
        setCheck(null_event, 1);
        setCheck(any_event, 0);
    }
    if (flags_)
        for (auto [id, bit] : FlagBoxes)
            setCheck(id, (*flags_ & bit) ? 1 : 0);
    refreshPending_ = false;
}

void TLabelClicks::Timer1Timer()
{
    // Killed first, as the timer would otherwise repeat: the row is centred once after a fill, and
    // the user can scroll away from it afterwards.
    plat::killTimer(handle(), Timer1);
    plat::ListView(*this, event_list).centreItem(preselectedRow_);
}

void TLabelClicks::SelectPeriod(std::uint32_t mode, bool always)
{
    // The button for all events passes always as true and so refills the list even when that
    // period is already chosen; choosing file or section again does nothing.
    const bool changed = g_EventStorageParams.labelRange != mode;
    g_EventStorageParams.labelRange = mode;
    if (changed || always)
        FillEventList();
}

// Works out the minutes first and stores mode and minutes only when the text is usable: an empty
// edit keeps the stored minutes, and text that is no whole number leaves both as they were. With
// mode 1 and 10 minutes stored, typing 30 stores mode 3 and 30 and fills the list; leaving the
// edit afterwards finds both unchanged and does not fill it again.
void TLabelClicks::select_withinClick()
{
    std::int32_t minutes = g_EventStorageParams.rangeMinutes;
    const std::string typed = text(minutes_range);
    if (!typed.empty()) {
        const std::optional<std::int32_t> number = WholeNumberOrComplain(handle(), typed);
        if (!number)
            return;
        minutes = *number;
    }
    const bool changed = g_EventStorageParams.labelRange != 3 || g_EventStorageParams.rangeMinutes != minutes;
    g_EventStorageParams.labelRange = 3;
    g_EventStorageParams.rangeMinutes = minutes;
    setCheck(select_within, 1);
    if (changed)
        FillEventList();
}

// Does everything that can fail before it stores anything, so a refused Ok leaves the stored
// period, the flag word and the caller's event untouched.
bool TLabelClicks::ApplyChoice()
{
    std::uint32_t mode = g_EventStorageParams.labelRange;
    // The position of the checked button in PeriodButtons is the stored mode: select_section, at
    // index 2, gives mode 2.
    for (std::size_t i = 0; i < PeriodButtons.size(); ++i)
        if (check(PeriodButtons[i]))
            mode = static_cast<std::uint32_t>(i);
    std::int32_t minutes = g_EventStorageParams.rangeMinutes;
    if (const std::string typed = text(minutes_range); !typed.empty()) {
        const std::optional<std::int32_t> number = WholeNumberOrComplain(handle(), typed);
        if (!number)
            return false;
        minutes = *number;
    }
    TOfflineEvent* chosen = nullptr;
    // With any_event checked but no row selected, chosen stays null and the caller receives no
    // event; a selected row whose event has gone refuses the Ok instead.
    if (check(any_event) && plat::ListView(*this, event_list).selectedIndex() >= 0) {
        chosen = SelectedEventOrTell("no click can be labelled into it");
        if (!chosen)
            return false;
    }
    g_EventStorageParams.labelRange = mode;
    g_EventStorageParams.rangeMinutes = minutes;
    ApplyFlags();
    *event_ = chosen;
    return true;
}

void TLabelClicks::ApplyFlags()
{
    if (!flags_)
        return;
    // Built from zero, not from the old word: Echo and Clang ticked give 1 | 4 = 5, and a box that
    // was cleared loses its bit.
    std::uint16_t flags = 0;
    for (auto [id, bit] : FlagBoxes)
        if (check(id))
            flags = static_cast<std::uint16_t>(flags | bit);
    *flags_ = flags;
}

// Reached through canClose, so returning false keeps the dialog open. The edited mark is cleared
// before the minutes are checked: if they are no whole number, the user is told now, and the next
// Ok without a further edit reaches ApplyChoice, which checks them again and refuses.
bool TLabelClicks::okbuttonClick()
{
    if (manager_)
        return true;
    if (minutesEdited_) {
        // Enter in the minutes edit applies them; the next Ok closes.
        minutesEdited_ = false;
        select_withinClick();
        return false;
    }
    return ApplyChoice();
}

// Null in *event_ is also what Ok stores when no event was chosen, so a caller tells the two apart
// by the IDCANCEL result.
void TLabelClicks::cancelbuttonClick()
{
    *event_ = nullptr;
    closeDialog(plat::IDCANCEL);
}

void TLabelClicks::new_eventClick()
{
    if (manager_)
        return;
    TOfflineEventInfo info;
    info.Id = NextFreeEventId(0);
    if (info.Id == 0) {
        // Number 0 would mean "no event" in the clicks' headers.
        plat::messageBox(handle(), kNoFreeNumber, "New Event", plat::MB_OK | plat::MB_ICONWARNING);
        return;
    }
    info.Colour = EventColourIndex(info.Id);
    // The form fills in info, and the event is made from it only after Ok, so cancelling creates
    // nothing and leaves the label dialog open.
    TNewEvent form(handle(), info);
    if (form.execute() != plat::IDOK)
        return;
    // The flags ticked before "New Event" label the clicks too.
    ApplyFlags();
    *event_ = new TOfflineEvent(ResolveEventKind(0), info);
    closeDialog(plat::IDOK);
}

TOfflineEvent* TLabelClicks::SelectedEvent()
{
    plat::ListView list(*this, event_list);
    const int row = list.selectedIndex();
    if (row < 0)
        return nullptr;
    return FindEventBySerial(0, static_cast<std::uint64_t>(list.itemData(row)));
}

TOfflineEvent* TLabelClicks::SelectedEventOrTell(const std::string& refusal)
{
    plat::ListView list(*this, event_list);
    const int row = list.selectedIndex();
    if (row < 0)
        return nullptr;
    // The number comes from the row's text, since the event's record cannot be asked once the
    // event has gone.
    const auto id = static_cast<std::uint32_t>(std::strtoul(list.itemText(row, 2).c_str(), nullptr, 10));
    return StillThere(static_cast<std::uint64_t>(list.itemData(row)), id, refusal);
}

TOfflineEvent* TLabelClicks::StillThere(std::uint64_t serial, std::uint32_t id, const std::string& refusal)
{
    if (TOfflineEvent* event = FindEventBySerial(0, serial))
        return event;
    {
        // Counts the form as busy while the box is up, which keeps EventManagerClose from deleting
        // the form that FillEventList works on next.
        BusyWhile busy(*this);
        plat::messageBox(handle(), "Event " + std::to_string(id) + " no longer exists: " + refusal, caption(),
                         plat::MB_OK | plat::MB_ICONWARNING);
    }
    FillEventList();
    return nullptr;
}

int TLabelClicks::RowOf(std::uint64_t serial)
{
    return plat::ListView(*this, event_list).findItemData(static_cast<std::intptr_t>(serial));
}

namespace {

// An event's clicks changed colour or lost their event: the windows that
// draw events show them again.
void ShowEventChange()
{
    displayWindowServices().BearingRedraw(true);
    displayWindowServices().MapUpdatePlot(false, true);
}

} // namespace

void TLabelClicks::edit_buttonClick()
{
    TOfflineEvent* event = DatabaseStorage() ? SelectedEventOrTell("it cannot be edited") : nullptr;
    if (!event)
        return;
    // The form edits a copy: the event may go while the form is open.
    const std::uint64_t serial = event->Serial();
    TOfflineEventInfo edited = event->Info();
    {
        BusyWhile busy(*this);
        TNewEvent form(handle(), edited);
        if (form.execute() != plat::IDOK)
            return;
    }
    // Used only if the event goes while the form is open; the message then repeats the typed
    // comment, so that the user can still read it.
    std::string lost = "what was typed for it was not kept";
    if (!edited.Comment.empty())
        lost += " (comment: " + edited.Comment + ")";
    event = StillThere(serial, edited.Id, lost);
    if (!event)
        return;
    TOfflineEventInfo& info = event->Info();
    info.TakeTypedFields(edited);
    event->UpdateClickLabels();
    event->SetModified(true);
    ShowEventChange();
    plat::ListView list(*this, event_list);
    // The list may have been filled again while the form was open, so the row is looked up now; -1
    // means that the event has no row and there is nothing to update.
    const int row = RowOf(serial);
    if (row < 0)
        return;
    list.setItemImage(row, info.Colour);
    list.setItemText(row, 3, LinkText(info.linkEvent));
    list.setItemText(row, 4, info.Species);
    list.setItemText(row, 6, info.Comment);
}

void TLabelClicks::delete_buttonClick()
{
    TOfflineEvent* event = SelectedEventOrTell("it cannot be deleted");
    if (!event || !plat::messageBoxes(handle(), ClickLabelsWritable()))
        return;
    // Both are copied now: the event may go while the question is open, and the serial number is
    // needed again after DeleteOfflineEvent to find the row.
    const std::uint64_t serial = event->Serial();
    const std::uint32_t id = event->Info().Id;
    {
        BusyWhile busy(*this);
        const std::string question = "Are you sure you want to delete event " + std::to_string(id);
        if (plat::messageBox(handle(), question, "Warning", plat::MB_OKCANCEL) != plat::IDOK)
            return;
    }
    event = StillThere(serial, id, "it cannot be deleted");
    if (!event)
        return;
    DeleteOfflineEvent(event);
    if (const int row = RowOf(serial); row >= 0)
        plat::ListView(*this, event_list).removeItem(row);
    ShowEventChange();
}

void TLabelClicks::GoToClick()
{
    if (TOfflineEvent* event = DatabaseStorage() ? SelectedEvent() : nullptr)
        plat::postMessage(owner_, MainMsgOpenEvent, reinterpret_cast<plat::WParam>(event));
}

void TLabelClicks::event_listContextPopup(int, plat::Point at)
{
    // A row whose event has gone still offers its menu: Edit and Delete say why they cannot.
    if (!manager_ || !DatabaseStorage() || plat::ListView(*this, event_list).selectedIndex() < 0)
        return;
    plat::PopupMenu ManagerMenu;
    ManagerMenu.append(menu_edit, "Edit");
    ManagerMenu.append(menu_delete, "Delete");
    ManagerMenu.append(menu_goto, "GoTo");
    // Edit and Delete run the same handlers as the buttons; a result that matches no entry runs
    // nothing.
    const std::pair<std::uint32_t, void (TLabelClicks::*)()> actions[] = {
        {menu_edit, &TLabelClicks::edit_buttonClick},
        {menu_delete, &TLabelClicks::delete_buttonClick},
        {menu_goto, &TLabelClicks::GoToClick}};
    const std::uint32_t chosen = ManagerMenu.track(handle(), at);
    for (auto [id, action] : actions)
        if (id == chosen)
            (this->*action)();
}

TLabelClicks* EventManager() { return g_EventManager; }

void EventManagerShow(plat::WindowHandle parent)
{
    DropClosedManagers();
    if (!g_EventManagerForm)
        g_EventManagerForm = std::make_unique<TLabelClicks>(parent, nullptr, nullptr, true);
    TLabelClicks& manager = *g_EventManagerForm;
    manager.showInside(parent);
    // Whatever changed while it was hidden, it shows the events as they are.
    manager.FillEventList();
}

// Deletes the manager unless one of its handlers is waiting: that handler will return into the
// form's code, so the object must outlive it. Moving the form to g_ClosedManagers empties
// g_EventManagerForm, so the next EventManagerShow makes a new manager.
void EventManagerClose()
{
    DropClosedManagers();
    if (g_EventManagerForm && g_EventManagerForm->Busy()) {
        // Its handler waits in a form: the manager closes now and goes later.
        g_EventManagerForm->closeDialog(plat::IDCANCEL);
        if (g_EventManager == g_EventManagerForm.get())
            g_EventManager = nullptr;
        g_ClosedManagers.push_back(std::move(g_EventManagerForm));
        return;
    }
    g_EventManagerForm.reset();
}

void EventManagerRefreshLater()
{
    if (TLabelClicks* manager = g_EventManager)
        manager->RefreshLater();
}

void TLabelClicks::RefreshLater()
{
    if (!isOpen()) {
        refreshPending_ = true;
        return;
    }
    // Keeps the result of the post, so ten changes in one turn cost one message and one fill,
    // while a failed post leaves the mark clear and the next change tries again.
    if (!refreshPosted_)
        refreshPosted_ = plat::postMessage(handle(), kRefreshMessage);
}

void EventManagerRefresh(TOfflineEvent*)
{
    TLabelClicks* manager = g_EventManager;
    if (!manager)
        return;
    if (manager->isOpen())
        manager->FillEventList();
    else
        manager->SetRefreshPending();
}
