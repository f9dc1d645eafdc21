// The fields of the digital filter dialog: the filter record (type, band,
// cut-offs, order, ripple) and the plot options, shown as texts and read
// back with the dialog's checks and messages, and its enabling rules.
//
// Threads: pure functions, any thread.
#pragma once
#include "model/PageValidation.h"
#include "model/SettingsBlocks.h"
#include "resources/DigitalFilterControls.h"

#include <utility>
#include <vector>

inline constexpr std::pair<int, int> kDigitalFilterLimits[] = {
    {IdcLowCutoff, 6}, {IdcHighCutoff, 6}, {IdcFilterOrder, 3},
    {IdcRipple, 5},    {IdcGainRange, 5},  {IdcLogStart, 6},
};

PageInput ShowDigitalFilter(const DigitalFilterParams& filter, const FilterPlotParams& plot);
// Band from the radio buttons: high pass 1, else band pass 3, else low pass 2.
int FilterBandOf(const PageInput& input);
// Checks the fields in order, filling the working record as it goes; plot
// options are written as each is found good, so they outlast a cancelled
// dialog. rate: the sample rate in Hz; cut-offs lie below half of it, and a
// design with a pole on or outside the unit circle is refused.
PageResult ReadDigitalFilter(const PageInput& input, unsigned rate, DigitalFilterParams& working,
                             FilterPlotParams& plot);
std::vector<std::pair<int, bool>> EnableDigitalFilter(const PageInput& input);
