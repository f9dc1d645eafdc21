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
#include "identification/DatabaseCheck.h"
#include "platform/ui/Dialog.h"

class TDatabaseError : public plat::Dialog {
public:
    // Modal results.
    enum Result { Repair = 1, RepairAll = 2, Skip = 3, Cancel = 4 };
    explicit TDatabaseError(plat::WindowHandle owner);
    void SetMessage(const std::string& text);

    static constexpr int error_message = 101;
    static constexpr int repair = 1;
    static constexpr int repair_all = 102;
    static constexpr int skip = 103;
    static constexpr int cancel = 2;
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

    static constexpr int check_file = 101;
    static constexpr int check_database = 102;
    static constexpr int prompt = 103;
    static constexpr int n_tasks = 104;
    static constexpr int n_events = 105;
    static constexpr int progress_bar = 106;
    static constexpr int error_list = 107;
    static constexpr int button_start = 108;
    static constexpr int button_stop = 109;
    static constexpr int button_close = 2;

private:
    bool stop_ = false;
    bool running_ = false;
    int eventMaximum_ = 0;
    int clickMaximum_ = 0;
};

// The question over the check form; its modal result.
int ShowDatabaseError(TCheckDataBase& form, const std::string& text);
