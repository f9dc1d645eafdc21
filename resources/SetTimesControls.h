// The control ids of the "Change Section Times" dialog (template SETTIMES),
// named once for the template and the dialog: the date and time fields of
// SETTIME, the increment and Help.
//
// Threads: constants.
#pragma once
#include "resources/SetTimeControls.h"

enum SetTimesControl : int {
    IncHoursField = 1126,
    IncMinutesField = 1127,
    IncSecondsField = 1128,
};
