// The control ids of the "Thresholds" page (template AutoIdThresholds), named
// once for the template and the page.
//
// Threads: constants.
#pragma once

enum AutoIdThresholdsControl : int {
    IdcPeakTimeBins = 1065,
    IdcPeakBearingBins = 1063,
    IdcBackgroundTimeBins = 1064,
    IdcBackgroundBearingBins = 1062,
    IdcOverTime = 1061,
    IdcOverBearing = 1060,
};
