// The fields of the "Noise" page: whether background noise is measured and
// recorded during detection, and how often.
//
// Threads: pure functions, any thread.
#pragma once
#include "model/PageValidation.h"
#include "model/SettingsBlocks.h"
#include "resources/NoiseControls.h"

inline constexpr int kNoiseIntervalLimit = 5;
inline constexpr const char* kNoiseIntervalCaption = "Interval for noise measurements muct be greater than 0";

PageInput ShowNoise(const TriggerParams& trigger);
PageResult ReadNoise(const PageInput& input, TriggerParams& trigger);
