// The fields of the "Click Length" page: samples kept before and after the
// trigger and the longest click.
//
// Threads: Show and Read are pure functions, any thread; Current and
// Store work on the global blocks on the GUI thread.
#pragma once
#include "model/PageValidation.h"
#include "model/SettingsBlocks.h"
#include "resources/ClickLengthControls.h"

#include <utility>

inline constexpr std::pair<int, int> kClickLengthLimits[] = {
    {IdcPresample, 3}, {IdcPostsample, 3}, {IdcMaxLength, 6},
};

PageInput ShowClickLength(const TriggerParams& trigger);
PageResult ReadClickLength(const PageInput& input, TriggerParams& trigger);
// The page's fields stored into TriggerParams.
PageResult StoreClickLength(const PageInput& input);
