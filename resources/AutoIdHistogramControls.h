// The control ids of the "Histogram" page (template AutoIdHistogram), named
// once for the template and the page.
//
// Threads: constants.
#pragma once

enum AutoIdHistogramControl : int {
    RunOnlineCheck = 1050,
    ShowWindowCheck = 1072,
    LogScaleCheck = 1054,
    IdcMinTime = 1052,
    IdcMaxTime = 1053,
    IdcLinearTimeBin = 1055,
    IdcBinsPerOctave = 1056,
    IdcBearingBinWidth = 1051,
    IdcHalfLife = 1059,
    IdcMaxEntriesPerClick = 1057,
};
