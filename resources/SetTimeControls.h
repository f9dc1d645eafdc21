// The control ids of the "Change Single Section Time" dialog (template
// SETTIME), named once for the template and the dialog; "Change Section Times"
// (SETTIMES) has the same date and time fields.
//
// Threads: constants.
#pragma once

enum SetTimeControl : int {
    YearField = 1122,
    MonthField = 1121,
    DayField = 1120,
    HourField = 1123,
    MinuteField = 1124,
    SecondField = 1125,
    SetTimeHelp = 1215,
};
