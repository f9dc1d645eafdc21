/*
 * Puts a window on the database check. Start stores the options, resets the progress and calls
 * RunDatabaseCheck with this form as its host; the check then reports and asks its questions
 * through the overridden methods. That call returns only when the run is over, so a click on Stop
 * can set stop_ only while waiting messages are let through. The options live in
 * g_DatabaseCheckOptions, where the progress methods and AskRepair read them, so they must be
 * taken from the buttons before a run or a reset.
 */
#include "identification/CheckDatabaseForm.h"

#include "identification/NewEventForm.h"
#include "model/OpenFileState.h"
#include "model/PageValidation.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ProgressBar.h"
#include "resources/EventDatabaseTemplates.h"
#include "session/EventDatabase.h"
#include "session/OfflineEvent.h"

#include <array>

namespace {

constexpr std::array<const char*, 2> Columns{"Fixed", "Details"};

} // namespace

TDatabaseError::TDatabaseError(plat::WindowHandle owner) : plat::Dialog(res::DatabaseErrorTemplate(), owner)
{
    // The Result given to closeDialog is what execute returns to ShowDatabaseError, and so what
    // AskRepair switches on.
    const std::pair<int, Result> buttons[] = {{repair, Repair}, {repair_all, RepairAll}, {skip, Skip}, {cancel, Cancel}};
    for (auto [id, result] : buttons)
        onCommand(id, [this, result = result] { closeDialog(result); });
}

void TDatabaseError::SetMessage(const std::string& text) { setText(error_message, text); }

int ShowDatabaseError(TCheckDataBase& form, const std::string& text)
{
    TDatabaseError question(form.handle());
    question.SetMessage(text);
    return question.execute();
}

TCheckDataBase::TCheckDataBase(plat::WindowHandle owner) : plat::Dialog(res::CheckDataBaseTemplate(), owner)
{
    // ReadOptions comes first, because ResetProgress counts the events of the stored scope, not of
    // the button just checked.
    onCommand(check_file, [this] { ReadOptions(); ResetProgress(); });
    onCommand(check_database, [this] { ReadOptions(); ResetProgress(); });
    onCommand(button_start, [this] { button_startClick(); });
    onCommand(button_stop, [this] { button_stopClick(); });
    // Close, Escape and the title bar close the form, but not while it checks.
    onCommand(button_close, [this] {
        if (!running_)
            closeDialog(plat::IDCANCEL);
    });
    plat::ListView list(*this, error_list);
    list.setColumns(Columns);
}

void TCheckDataBase::FormShow()
{
    setCheck(check_file, g_DatabaseCheckOptions.scope == 1);
    setCheck(check_database, g_DatabaseCheckOptions.scope != 1);
    setCheck(prompt, g_DatabaseCheckOptions.prompt ? 1 : 0);
    ResetProgress();
    SetRunning(false);
}

void TCheckDataBase::ReadOptions()
{
    g_DatabaseCheckOptions.scope = check(check_file) ? 1 : 2;
    g_DatabaseCheckOptions.prompt = check(prompt) ? 1 : 0;
}

void TCheckDataBase::ResetProgress()
{
    ShowEventProgress(0, true);
    ShowTask(0);
}

void TCheckDataBase::SetRunning(bool running)
{
    running_ = running;
    enable(button_stop, running);
    enable(button_start, !running);
    enable(button_close, !running);
}

void TCheckDataBase::button_startClick()
{
    ReadOptions();
    SetRunning(true);
    // stop_ stays set after a stopped or cancelled run, and StopRequested would report it to the
    // new one.
    stop_ = false;
    ResetProgress();
    RunDatabaseCheck(*this, g_DatabaseCheckOptions.scope);
    SetRunning(false);
}

bool TCheckDataBase::AskRepair(const std::string& text)
{
    // With the prompt off this value stands, so the inconsistency is fixed without a question.
    bool fix = true;
    if (g_DatabaseCheckOptions.prompt) {
        switch (ShowDatabaseError(*this, text)) {
        case TDatabaseError::Repair:
            break;
        case TDatabaseError::RepairAll:
            // Every later inconsistency is fixed without a question.
            g_DatabaseCheckOptions.prompt = 0;
            // The box has to follow the option: ReadOptions at the next Start would otherwise read
            // the old check mark and turn the questions on again.
            setCheck(prompt, 0);
            break;
        case TDatabaseError::Skip:
            fix = false;
            break;
        // Cancel, or any result not named above, leaves this inconsistency as it is, listed as
        // "Skipped", and asks the check to end through StopRequested.
        default:
            fix = false;
            stop_ = true;
            break;
        }
    }
    plat::ListView list(*this, error_list);
    const int row = list.addItem(fix ? "Fixed" : "Skipped");
    list.setItemText(row, 1, text);
    list.fitColumnToContents(0);
    list.fitColumnToContents(1);
    return fix;
}

void TCheckDataBase::ShowTask(int task)
{
    setText(n_tasks, task < 0 ? std::string("Idle") : CFormat("Task %d of %d in progress", task, 2));
}

void TCheckDataBase::ShowEventProgress(int done, bool newMaximum)
{
    // The events are counted only when a new maximum is asked for; later calls reuse
    // eventMaximum_, so a step of the progress costs no count.
    if (newMaximum)
        eventMaximum_ = g_DatabaseCheckOptions.scope == 1 ? CountEventsInFile(g_ClickFilePath, EventKindDatabase)
                                                         : CountOfflineEvents(EventKindDatabase);
    plat::ProgressBar bar(*this, progress_bar);
    if (newMaximum)
        bar.setRange(0, eventMaximum_);
    setText(n_events, CFormat("Checked Event %d of %d for errors", done, eventMaximum_));
    bar.setPosition(done);
}

void TCheckDataBase::ShowClickProgress(int done, int maximum)
{
    plat::ProgressBar bar(*this, progress_bar);
    // A maximum of 0 or less keeps the last one. Events and clicks share one bar and one label, so
    // after click progress the event progress needs newMaximum to get its own range back.
    if (maximum > 0) {
        clickMaximum_ = maximum;
        bar.setRange(0, maximum);
    }
    setText(n_events, CFormat("Checked Click %d of %d for errors", done, clickMaximum_));
    bar.setPosition(done);
    // Lets a click on Stop take effect in a long pass over clicks. Start and Close are disabled by
    // then, so the messages handled here cannot begin a second run from the button.
    PumpWaitingMessages();
}

bool TCheckDataBase::EditRestoredEvent(TOfflineEventInfo& info)
{
    // The event made again as the check prepared it (its number, colour,
    // times, files and the comment "Clicks Recovered from Database") is
    // shown in "New Event", owned by the application; Ok makes it.
    TNewEvent form(0, info);
    return form.execute() == plat::IDOK;
}
