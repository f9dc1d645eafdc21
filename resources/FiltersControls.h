// The control ids of the "Filters" page (template Filters), named once for the
// template and the page.
//
// Threads: constants.
#pragma once

enum FilterControl : int {
    IdcFilterText = 1130,
    IdcHighPass = 1131,
    IdcNotchFrom = 1132,
    IdcNotchTo = 1133,
    IdcLowPass = 1134,
    IdcRotateEnds = 1139,
};
