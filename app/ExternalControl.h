// The bulk-analysis form's window, which hears when a file is finished.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"

// 0 until the form registers itself (MainMsgBulkAnalysis code 6).
extern plat::WindowHandle g_BulkFormWindow;
