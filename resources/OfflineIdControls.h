// The control ids of the "Auto Id" page (template RunParams), named once for
// the template and the page.
//
// Threads: constants.
#pragma once

enum OfflineIdControl : int {
    IdcSpectrumUpdate = 1200,
    IdcBearingDifference = 1201,
    IdcWeighting = 1202,
    IdcAcceptance = 1203,
    IdcEchoWindow = 1204,
    IdcEchoCorrelation = 1205,
    IdcTopHat = 1206,
    IdcGaussian = 1207,
    IdcConstant = 1208,
    IdcDifferential = 1209,
    IdcAmplitudeDifference = 1210,
};
