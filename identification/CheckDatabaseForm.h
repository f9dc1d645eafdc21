// The form "Check Database", which runs the check and repair of the event
// database (DatabaseCheck.h) over the events with clicks in the open file
// or over the entire database, and its question "Database Inconsistency
// Warning ...", which offers to repair one inconsistency, all of them
// without asking again, to skip it, or to cancel the run. Every
// inconsistency gets a line "Fixed" or "Skipped" with its text.
//
// The scope and the prompt switch are kept for the run
// (g_DatabaseCheckOptions). Start and Close are disabled while the check
// runs, Stop only then.
//
// Threads: GUI thread only; the check lets waiting messages through, so
// that Stop is seen.
#pragma once
#include "platform/ui/Dialog.h"
#include "resources/CheckDataBaseControls.h"
#include "resources/DatabaseErrorControls.h"
#include "session/DatabaseCheck.h"

class TDatabaseError : public plat::Dialog {
public:
    // Modal results.
    enum Result { Repair = 1, RepairAll = 2, Skip = 3, Cancel = 4 };
    explicit TDatabaseError(plat::WindowHandle owner);
    void SetMessage(const std::string& text);

    using enum res::database_error::Control;
};

class TCheckDataBase : public plat::Dialog, public DatabaseCheckHost {
public:
    explicit TCheckDataBase(plat::WindowHandle owner);

    void setupWindow() override { FormShow(); }

    void FormShow();
    void ReadOptions();
    void ResetProgress();
    void button_startClick();
    void button_stopClick() { stop_ = true; }
    void SetRunning(bool running);

    bool AskRepair(const std::string& text) override;
    bool StopRequested() const override { return stop_; }
    void ShowTask(int task) override;
    void ShowEventProgress(int done, bool newMaximum) override;
    void ShowClickProgress(int done, int maximum) override;
    bool EditRestoredEvent(TOfflineEventInfo& info) override;

    using enum res::database_check::Control;

private:
    bool stop_ = false;
    bool running_ = false;
    int eventMaximum_ = 0;
    int clickMaximum_ = 0;
};

// The question over the check form; its modal result.
int ShowDatabaseError(TCheckDataBase& form, const std::string& text);
