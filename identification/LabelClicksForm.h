// The form that chooses the event of the clicks marked on the bearing/time
// display ("Label Click(s)", modal: an existing event, a new one or none,
// and the click flags Echo, Creak, Clang and Slow), and, as the one "Event
// Manager" inside the main window, lists the events of the current storage
// to edit, delete or open them. Both list the events with clicks that pass
// the time period kept in EventStorageParams (all, this file, this section,
// or within so many minutes of the displayed range).
//
// The rows carry their event's serial number and the form finds the event
// by it when it acts. A row whose event has gone meanwhile (its clicks all
// left it, or the list was made again) is refused with a message naming
// the event, and the list is filled again. An edit works on a copy of the
// event's record, so that nothing is written into an event that went while
// its form was open; the user is told when that happened.
//
// The manager follows every change of the events: told of one, it fills
// its list again at its next turn (keeping its selection), or, hidden, when
// it is next shown; it is filled whenever it is shown.
//
// Threads: GUI thread only.
#pragma once
#include "platform/ui/Dialog.h"
#include "resources/LabelClicksControls.h"

#include <cstdint>

class TOfflineEvent;

class TLabelClicks : public plat::Dialog {
public:
    // flags may be null; event is the event to preselect and, after "Ok",
    // the one chosen (null for none). As manager the form takes neither.
    TLabelClicks(plat::WindowHandle owner, std::uint16_t* flags, TOfflineEvent** event, bool manager);
    ~TLabelClicks() override;

    void setupWindow() override { FormCreate(); }
    bool canClose() override { return okbuttonClick(); }

    void FormCreate();
    void FillEventList();
    // Stores the time period, the flags and the chosen event; false when
    // the minutes are not a whole number.
    bool ApplyChoice();
    // The flag word from the four check boxes, when there is one.
    void ApplyFlags();
    // Ok's own work; true when the form is to close.
    bool okbuttonClick();
    void cancelbuttonClick();
    void new_eventClick();
    void edit_buttonClick();
    void delete_buttonClick();
    void GoToClick();
    void Timer1Timer();
    // "Within", and entering or leaving the minutes edit: mode 3 and the
    // typed minutes; the list is filled again when either changed.
    void select_withinClick();
    void SelectPeriod(std::uint32_t mode, bool always);
    void event_listContextPopup(int row, plat::Point at);

    bool IsManager() const { return manager_; }
    bool RefreshPending() const { return refreshPending_; }
    void SetRefreshPending() { refreshPending_ = true; }
    // Fills the list again at the form's next turn (once however often it
    // is asked before); hidden, at its next showing.
    void RefreshLater();
    // A handler of the form waits in a form or a box of its own.
    bool Busy() const { return busy_ > 0; }
    // The list row of the preselected event (-1: none).
    int PreselectedRow() const { return preselectedRow_; }

    using enum res::label_clicks::Control;
    // The pop-up menu ManagerMenu.
    static constexpr std::uint32_t menu_edit = 201;
    static constexpr std::uint32_t menu_delete = 202;
    static constexpr std::uint32_t menu_goto = 203;
    static constexpr std::uint32_t Timer1 = 1;

    // The message with which the form fills its list again later.
    static constexpr std::uint32_t kRefreshMessage = plat::WM_USER + 1;

private:
    // The event of the selected row, or null (no row, or its event gone).
    TOfflineEvent* SelectedEvent();
    // The same; a row whose event has gone is refused with a message naming
    // the event (`refusal` says what cannot be done) and the list is filled
    // again.
    TOfflineEvent* SelectedEventOrTell(const std::string& refusal);
    // The event with the serial number, or null after telling the user that
    // the event went, naming it, and filling the list again.
    TOfflineEvent* StillThere(std::uint64_t serial, std::uint32_t id, const std::string& refusal);
    // The list row of the event with the serial number (-1: none).
    int RowOf(std::uint64_t serial);
    // Counts a handler that waits in a form or box while it lives.
    struct BusyWhile {
        explicit BusyWhile(TLabelClicks& form) : form_(form) { ++form_.busy_; }
        ~BusyWhile() { --form_.busy_; }
        TLabelClicks& form_;
    };

    std::uint16_t* flags_;
    TOfflineEvent** event_;
    TOfflineEvent* noEvent_ = nullptr;   // the manager's event reference
    bool manager_;
    plat::WindowHandle owner_;   // the main window's client, where GoTo posts
    int preselectedRow_ = -1;
    bool minutesEdited_ = false;
    bool refreshPending_ = false;
    bool refreshPosted_ = false;
    int busy_ = 0;
};

// The event manager: made on first use inside parent (the main window's
// client), shown, brought to the front and restored when minimised; a
// pending refresh runs. Closing its window hides it.
void EventManagerShow(plat::WindowHandle parent);
// Deletes the manager, if there is one. A manager whose handler waits in a
// form of its own is closed and goes at the next showing or closing.
void EventManagerClose();
// A shown manager fills its list again now; a hidden one when next shown.
// The event is the one whose clicks changed.
void EventManagerRefresh(TOfflineEvent* event);
// Events changed: the manager fills its list again at its next turn.
void EventManagerRefreshLater();
// The manager, or null.
TLabelClicks* EventManager();
