// The control ids of the "Second Level" page (template SecondLevel), named once
// for the template and the page.
//
// Threads: constants.
#pragma once

enum SecondLevelControl : int {
    IdcNarrowBandActive = 1105,
    IdcLimitRange = 1106,
    IdcStartFrequency = 1107,
    IdcEndFrequency = 1108,
    IdcNarrowThreshold = 1109,
    IdcEnergyActive = 1086,
    IdcMinEnergy = 1087,
};
