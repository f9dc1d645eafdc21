// The fields of the "Hydrophone" page: the hydrophone separation (as the
// largest delay between the channels), channel polarity, envelope bearings
// and the calibration.
//
// Threads: Show and Read are pure functions, any thread; Current and
// Store work on the global blocks on the GUI thread.
#pragma once
#include "model/PageValidation.h"
#include "model/SettingsBlocks.h"
#include "resources/HydrophoneControls.h"

#include <utility>

struct HydrophoneBlocks {
    TriggerParams trigger;
    AnalysisParams analysis;   // the block the page was given (the offline copy)
};

inline constexpr std::pair<int, int> kHydrophoneLimits[] = {
    {IdcSeparation, 6}, {IdcSensitivity, 6}, {IdcAdcRange, 5},
};

PageInput ShowHydrophone(const HydrophoneBlocks& blocks);
PageResult ReadHydrophone(const PageInput& input, HydrophoneBlocks& blocks);
// The blocks as they are now, with the page's AnalysisParams block, and the
// page's fields stored into them.
HydrophoneBlocks CurrentHydrophone(const AnalysisParams& analysis);
PageResult StoreHydrophone(const PageInput& input, AnalysisParams& analysis);
