// The fields of the "Second Level" page: the narrow-band rejection (its
// frequency range and threshold) and the click-energy test.
//
// Threads: Show and Read are pure functions, any thread; Current and
// Store work on the global blocks on the GUI thread.
#pragma once
#include "model/PageValidation.h"
#include "model/SettingsBlocks.h"
#include "resources/SecondLevelControls.h"

#include <utility>
#include <vector>

struct SecondLevelBlocks {
    SecondLevelParams secondLevel;
    TriggerParams trigger;
};

inline constexpr std::pair<int, int> kSecondLevelLimits[] = {
    {IdcStartFrequency, 6}, {IdcEndFrequency, 6}, {IdcNarrowThreshold, 5}, {IdcMinEnergy, 4},
};

PageInput ShowSecondLevel(const SecondLevelBlocks& blocks);
// sampleRate: the input sample rate in Hz, the highest end frequency.
PageResult ReadSecondLevel(const PageInput& input, SecondLevelBlocks& blocks, std::uint32_t sampleRate);
// The blocks as they are now, and the page's fields stored into them (at
// the input's sample rate).
SecondLevelBlocks CurrentSecondLevel();
PageResult StoreSecondLevel(const PageInput& input);
std::vector<std::pair<int, bool>> EnableSecondLevel(const PageInput& input);
