// The fields of the "Seismic Veto" page: the overload veto switch, its
// fixed level or the automatic level in standard deviations, and its hold
// time.
//
// Threads: Show and Read are pure functions, any thread; Current and
// Store work on the global blocks on the GUI thread.
#pragma once
#include "model/PageValidation.h"
#include "model/SettingsBlocks.h"
#include "resources/OverloadVetoControls.h"

#include <utility>
#include <vector>

struct OverloadVetoBlocks {
    TriggerParams trigger;
    ThresholdParams thresholds;
};

inline constexpr std::pair<int, int> kOverloadVetoLimits[] = {
    {IdcSeismicLevel, 5}, {IdcSeismicTime, 5}, {IdcSeismicSigmas, 6},
};

PageInput ShowOverloadVeto(const OverloadVetoBlocks& blocks);
PageResult ReadOverloadVeto(const PageInput& input, OverloadVetoBlocks& blocks);
// The blocks as they are now, and the page's fields stored into them.
OverloadVetoBlocks CurrentOverloadVeto();
PageResult StoreOverloadVeto(const PageInput& input);
std::vector<std::pair<int, bool>> EnableOverloadVeto(const PageInput& input);
