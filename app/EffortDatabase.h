// The effort logging database. This build has no ODBC link for it: opening
// reports a failure (1) and closing does nothing.
//
// Threads: GUI thread.
#pragma once
#include "platform/core/Message.h"

#include <string>

// 0 opened, 1 failure, 5 no ODBC.
int OpenEffortDatabase(plat::WindowHandle owner, const std::string& path = {});
void CloseEffortDatabase();
