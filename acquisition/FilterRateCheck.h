// Whether the detection filters can be made at the recording's rate: a
// cut-off at or above half the sample rate gives no filter (the design
// leaves it out and the samples pass as they are), so such settings are
// refused at Start, naming the filter, its cut-off and the rate.
//
// Threads: any (a pure function of the settings given).
#pragma once
#include "acquisition/DetectionSettings.h"

#include <string>

// Empty when every filter of the settings can be made at their sample rate.
std::string FilterRateRefusal(const DetectionSettings& settings);
