// The control ids of the "Individual Click Analysis" form (template
// TClickReAnalysis), named once for the template and the form.
//
// Threads: constants.
#pragma once

namespace res::click_reanalysis {

enum Control : int {
    DoBearings = 101,
    DoAmplitude = 102,
    DoSpeciesId = 103,
    SpeciesIdSettings = 104,
    filtersButton = 105,
    rewriteEffort = 106,
    fileProgress = 107,
    dirProgress = 108,
    runButton = 109,
    closeButton = 2,
    analMarked = 110,
    analSection = 111,
    analFile = 112,
    analDirectory = 113,
    dirName = 114,
    dirSelect = 115,
    filterName = 116,
};

} // namespace res::click_reanalysis
