// The control ids of the "First Level" page (template FIRSTLEVEL), named once
// for the template and the page.
//
// Threads: constants.
#pragma once

enum FirstLevelControl : int {
    IdcSignalFilter = 1080,
    IdcNoiseFilter = 1081,
    IdcNoiseFilter2 = 1097,
    IdcOnThreshold = 1082,
    IdcOffThreshold = 1083,
    IdcClickSeparation = 1089,
    IdcKeepRawData = 1036,
    IdcAutoThresholds = 1100,
    IdcTrueDbLevels = 1110,
    IdcAutoOnSetting = 1102,
    IdcAutoUnitText = 1111,
    IdcOnOffRatio = 1104,
};
