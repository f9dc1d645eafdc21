// The fields of the "First Level" page: the trigger's smoother constants,
// the fixed thresholds, the click separation, the raw-data option and the
// automatic thresholds, as texts and check states (filled from the blocks,
// read back into them), with the page's enabling and mirroring rules.
//
// Threads: Show and Read are pure functions, any thread; Current and
// Store work on the global blocks on the GUI thread.
#pragma once
#include "model/PageValidation.h"
#include "model/SettingsBlocks.h"
#include "resources/FirstLevelControls.h"

#include <utility>
#include <vector>

// What the page edits.
struct FirstLevelBlocks {
    TriggerParams trigger;
    ThresholdParams thresholds;
    std::uint8_t keepRawData = 0;   // InputDeviceParams +51
};

// Typing limits (characters the user may enter, which is also what is read).
inline constexpr std::pair<int, int> kFirstLevelLimits[] = {
    {IdcSignalFilter, 8}, {IdcNoiseFilter, 8}, {IdcNoiseFilter2, 8}, {IdcOnThreshold, 5},
    {IdcOffThreshold, 5}, {IdcClickSeparation, 4}, {IdcAutoOnSetting, 6}, {IdcOnOffRatio, 5},
};

PageInput ShowFirstLevel(const FirstLevelBlocks& blocks);
// Checks the fields in order; on success the blocks hold the new values,
// on a refusal they are untouched.
PageResult ReadFirstLevel(const PageInput& input, FirstLevelBlocks& blocks);
// The blocks as they are now, and the page's fields stored into them.
FirstLevelBlocks CurrentFirstLevel();
PageResult StoreFirstLevel(const PageInput& input);

// Controls to enable (true) or disable, and the unit text after the
// automatic ON setting.
struct FirstLevelEnabling {
    std::vector<std::pair<int, bool>> enabled;
    const char* unitText = "";
};
FirstLevelEnabling EnableFirstLevel(const PageInput& input);
// With "Use true dB levels" checked, the automatic ON text (up to 18
// characters) goes into both fixed thresholds; true when it did.
bool MirrorOnThreshold(PageInput& input);
