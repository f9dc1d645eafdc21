// The command enablers of the main window's client: each time a pop-up
// opens, and on the tool bar's periodic pass, they decide which of the
// client's menu items and buttons can be chosen.
//
// A command whose handler is not in the program yet is greyed whatever its
// rule says, so that no item can be chosen and then do nothing: an enabled
// client command needs its handler in the client's table, and a command the
// client passes on to the bearing/time display needs its handler in the
// display's table.
//
// The enablers of Close, Save, Save As, File Locked and Next and Previous
// File are installed with the click-file commands, and that of Start with
// run control; every other enabler of the client is here.
//
// Threads: GUI thread only.
#pragma once
#include <memory>

class TSonadexMDIClient;
namespace plat {
class CommandEnabler;
}

// What the enablers ask of the event database. The identification
// subsystem installs the real answers; until then no database exists.
class EventDatabaseState {
public:
    virtual ~EventDatabaseState() = default;
    // 0 when the event database is open, 1 when it exists but is closed,
    // 2 when there is none.
    virtual int IsDatabaseClosed() const { return 2; }
    // The open event database has a GPS table.
    virtual bool HasGpsTable() const { return false; }
};

EventDatabaseState& eventDatabaseState();
// Installs state (null: the stand-in) and gives back the previous one.
std::shared_ptr<EventDatabaseState> installEventDatabaseState(std::shared_ptr<EventDatabaseState> state);

// The enablers, each calling Enable with its condition.
void CeClickFileCommand(plat::CommandEnabler& ce);        // a click file is open
void CeBearingDisplayCommand(plat::CommandEnabler& ce);   // the bearing/time display exists
void CePlayWavFile(plat::CommandEnabler& ce);             // a WAV file is open
void CeNextSection(plat::CommandEnabler& ce);
void CePreviousSection(plat::CommandEnabler& ce);
void CeStop(plat::CommandEnabler& ce);
void CeEventStorage(plat::CommandEnabler& ce);            // not while detecting
void CeStoreEventsInClkFile(plat::CommandEnabler& ce);
void CeStoreEventsInDatabase(plat::CommandEnabler& ce);   // database in use and open
void CeCopyEventsToDatabase(plat::CommandEnabler& ce);
void CeCopyEventsToFile(plat::CommandEnabler& ce);
void CeCalibrationUpdate(plat::CommandEnabler& ce);       // a database is open
void CeCheckEventDatabase(plat::CommandEnabler& ce);
void CeOpenDatabase(plat::CommandEnabler& ce);
void CeClickIdentification(plat::CommandEnabler& ce);     // the input sample rate is known
void CeEventsManager(plat::CommandEnabler& ce);
void CeTrackerOptions(plat::CommandEnabler& ce);          // idle
void CeShowTrackedClicks(plat::CommandEnabler& ce);       // GPS fixes or a GPS table

// Puts the enablers into the client's table.
void InstallCommandEnablers(TSonadexMDIClient& client);
