// The check and repair of the event database that the "Check Database"
// form runs: task 1 compares every database event with its click rows
// (count, first and last time, first and last file) and offers to correct
// the event; task 2 finds click rows whose event does not exist and offers
// to make the event again. Fixes are made in memory and reach the database
// by the flushes between the tasks.
//
// The form that runs the tasks is their host: it asks the operator, lists
// each inconsistency, shows the progress and says when to stop.
//
// Threads: GUI thread only; the tasks let waiting messages through between
// events and progress steps, so that Stop is seen.
#pragma once
#include <cstdint>
#include <string>

class TOfflineDatabase;
class TOfflineEvent;
struct TOfflineEventInfo;

// The choices of the check form, kept for the run (not saved): scope 1
// the events with clicks in the open file, 2 the entire database.
struct DatabaseCheckOptions {
    std::uint32_t scope = 1;
    std::uint8_t prompt = 1;
};
extern DatabaseCheckOptions g_DatabaseCheckOptions;

class DatabaseCheckHost {
public:
    virtual ~DatabaseCheckHost() = default;
    // Whether to fix the inconsistency the text describes.
    virtual bool AskRepair(const std::string& text) = 0;
    virtual bool StopRequested() const = 0;
    // Task number 1 or 2, or -1 when idle.
    virtual void ShowTask(int task) = 0;
    virtual void ShowEventProgress(int done, bool newMaximum) = 0;
    // A maximum of -1 keeps the one shown.
    virtual void ShowClickProgress(int done, int maximum) = 0;
    // The "New Event" form on the record of an event made again from its
    // orphan click rows; true when the operator chose OK.
    virtual bool EditRestoredEvent(TOfflineEventInfo& info) = 0;
};

// The fixes made to one event.
int CheckEventClicks(TOfflineDatabase& database, TOfflineEvent& event, DatabaseCheckHost& host);
// Task 1: the fixes made; task 2: the events restored.
int CheckDatabaseEvents(DatabaseCheckHost& host, std::uint32_t scope);
int FindDatabaseOrphanClicks(DatabaseCheckHost& host, std::uint32_t scope);
// Both tasks as Start runs them, each followed by a flush when it changed
// anything; task 2 is left out once a stop was asked for.
void RunDatabaseCheck(DatabaseCheckHost& host, std::uint32_t scope);
