// The control ids of the "Digital Filter" dialog (template DIGITALFILTER),
// named once for the template and the dialog.
//
// Threads: constants.
#pragma once

enum DigitalFilterControl : int {
    IdcFilterType = 1300,        // selected index in checks[]
    IdcLowPassBand = 1301,
    IdcBandPassBand = 1302,
    IdcHighPassBand = 1303,
    IdcLowCutoff = 1304,
    IdcHighCutoff = 1305,
    IdcRipple = 1306,
    IdcFilterOrder = 1307,
    IdcPlotNow = 1309,
    IdcLogFrequency = 1310,
    IdcFilterSettings = 1311,
    IdcGainRange = 1312,
    IdcShowGrid = 1313,
    IdcShowPhase = 1314,
    IdcLogStart = 1315,
};
