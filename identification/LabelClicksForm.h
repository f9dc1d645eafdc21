// The form that chooses the event of the clicks marked on the bearing/time
// display ("Label Click(s)", modal: an existing event, a new one or none,
// and the click flags Echo, Creak, Clang and Slow), and, as the one "Event
// Manager" inside the main window, lists the events of the current storage
// to edit, delete or open them. Both list the events with clicks that pass
// the time period kept in EventStorageParams (all, this file, this section,
// or within so many minutes of the displayed range).
//
// The rows carry their event's number and the form finds the event by it
// when it acts, so a row whose event has gone (the list rebuilt while the
// manager stood open) acts on nothing.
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
    // The list row of the preselected event (-1: none).
    int PreselectedRow() const { return preselectedRow_; }

    using enum res::label_clicks::Control;
    // The pop-up menu ManagerMenu.
    static constexpr std::uint32_t menu_edit = 201;
    static constexpr std::uint32_t menu_delete = 202;
    static constexpr std::uint32_t menu_goto = 203;
    static constexpr std::uint32_t Timer1 = 1;

private:
    // The event of the selected row, or null (no row, or its event gone).
    TOfflineEvent* SelectedEvent();

    std::uint16_t* flags_;
    TOfflineEvent** event_;
    TOfflineEvent* noEvent_ = nullptr;   // the manager's event reference
    bool manager_;
    plat::WindowHandle owner_;   // the main window's client, where GoTo posts
    int preselectedRow_ = -1;
    bool minutesEdited_ = false;
    bool refreshPending_ = false;
};

// The event manager: made on first use inside parent (the main window's
// client), shown, brought to the front and restored when minimised; a
// pending refresh runs. Closing its window hides it.
void EventManagerShow(plat::WindowHandle parent);
// Deletes the manager, if there is one.
void EventManagerClose();
// A shown manager fills its list again now; a hidden one when next shown.
// The event is the one whose clicks changed.
void EventManagerRefresh(TOfflineEvent* event);
// The manager, or null.
TLabelClicks* EventManager();
