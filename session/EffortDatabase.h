// The effort logging database: while detection runs, a "Start" and a "Stop"
// row per run in table "VelmoraEffort" (with the latest GPS reference that
// another program keeps in "Settings" and the click file's path) and a row
// in "VelmoraStatus" at the start and every 8 s. The file and the switches
// are StatusDbParams; the program never creates the tables. Every step
// posts its outcome to the owner window as MainMsgDbStatus (0 "Database OK",
// 1 "Can't open database", 4 "Can't write to database", 5 "ODBC is not
// installed"); ODBC that lacks a function used here counts as not installed.
//
// A row operation that finds the database closed opens it and, when that
// succeeds, writes its row. A "Start" or "Stop" row that cannot be written
// (the file missing, locked by another program, not writable) is kept in
// memory and written, before anything else, by the next status row or
// effort row. A step ends at the first statement that fails, so the GUI
// thread waits for a lock at most once per step. A file deleted or replaced
// since it was opened is noticed before each step: the connection to the
// old file is dropped and the path opened again. Each failure is told once,
// naming the file and with the database's reason, until a row is written
// again. No failure stops detection.
//
// Threads: GUI thread.
#pragma once
#include "platform/core/Message.h"

#include <cstdint>
#include <string>

// Opens the database (closing an open one first): the owner window, when
// given, receives the statuses from now on; an empty path means the path of
// StatusDbParams. 0 opened, 1 failure, 5 no ODBC (posted).
int OpenEffortDatabase(plat::WindowHandle owner, const std::string& path = {});
void CloseEffortDatabase();
// Kind 1 "Start", 2 "Stop"; nothing while the effort flag is clear. 0, 1, 4 or 5.
int LogEffort(int kind);
// One "VelmoraStatus" row. 0, 1, 4 or 5.
int WriteVelmoraStatus();
// LastGpsRef of the first "Settings" row (-1 when there is none; 0 when the
// query fails, after "Poor request" / "Error"); posts 0 or 4.
std::int32_t GetLastGpsRef();
