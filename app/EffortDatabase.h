// The effort logging database. This build has no ODBC link for it: opening
// reports a failure (1), closing does nothing and the rows are not written
// (1, the database's failure).
//
// Threads: GUI thread.
#pragma once
#include "platform/core/Message.h"

#include <string>

// 0 opened, 1 failure, 5 no ODBC.
int OpenEffortDatabase(plat::WindowHandle owner, const std::string& path = {});
void CloseEffortDatabase();
// Kind 1 "Start", 2 "Stop".
int LogEffort(int kind);
int WriteVelmoraStatus();
