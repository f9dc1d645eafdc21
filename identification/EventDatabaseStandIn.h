// The event database operations that the events and the bearing/time
// display call, in the form the event database will give them. Until the
// event database is built they answer as an empty database does: no rows to
// delete, no orphan clicks. Each call is counted so that tests can see it.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"

class TOfflineEvent;

// Deletes the event's row and its click rows; true when the rows are gone.
bool DbDeleteEvent(TOfflineEvent* event);

// Reads the current section's click rows and asks the operator to repair
// the database when some click row names no event; the read's result.
bool CheckOrphanClicks();

// Opens the configured event database file with the desktop's "open"
// action; with no event database configured there is nothing to open.
void OpenDatabaseFile(plat::WindowHandle owner);

// How often each was called since start (tests).
int DbDeleteEventCalls();
int CheckOrphanClicksCalls();
int OpenDatabaseFileCalls();
