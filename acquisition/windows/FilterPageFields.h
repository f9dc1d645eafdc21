// The fields of the "Filters" page: the FFT band-stop filter applied to
// clicks after triggering (high pass, one notch, low pass) and the rotation
// of the click ends. The page shows and reads Hz; the block holds Hz
// divided by a rate scale (SampleRateScale) and keeps which: the rate's
// the page read them at. Every frequency must lie between 0 and half the
// sample rate.
//
// Threads: pure functions, any thread.
#pragma once
#include "model/PageValidation.h"
#include "model/SettingsBlocks.h"
#include "resources/FiltersControls.h"

#include <cstdint>
#include <utility>

// Characters a frequency field takes and reads.
inline constexpr int kFrequencyCharacters = 7;

inline constexpr std::pair<int, int> kFilterLimits[] = {
    {IdcHighPass, kFrequencyCharacters},
    {IdcNotchFrom, kFrequencyCharacters},
    {IdcNotchTo, kFrequencyCharacters},
    {IdcLowPass, kFrequencyCharacters},
};

// The sample rate the frequencies are checked against and its scale.
struct FilterRate {
    std::int64_t rate;
    int scale;
};

// scale: the current rate's, for a block that keeps none of its own.
PageInput ShowFilters(const AnalysisParams& analysis, int scale);
// Checks high pass, notch from, notch to and low pass in that order; the
// first refused stops with "Parameter out of range".
PageResult ReadFilters(const PageInput& input, FilterRate rate, AnalysisParams& analysis);
