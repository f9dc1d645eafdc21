// The control ids of the "Species Id" page (template AutoIdDecisions), named
// once for the template and the page.
//
// Threads: constants.
#pragma once

enum AutoIdDecisionsControl : int {
    IdcSpermMinIci = 1067,
    IdcSpermMaxIci = 1068,
    IdcSpermMinClicks = 1066,
    IdcOtherMinIci = 1070,
    IdcOtherMaxIci = 1071,
    IdcOtherMinClicks = 1069,
};
