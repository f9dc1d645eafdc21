// The checks Start makes of the detection settings before a run: filters
// that cannot be made at the recording's rate, and a trigger that leaves no
// room for a click in the maximum length. The windows show the refusal.
//
// Threads: any (a pure function of the settings given).
#pragma once
#include "acquisition/DetectionSettings.h"

#include <string>

// Empty when the settings may run; otherwise the message that refuses the start.
std::string DetectionSettingsRefusal(const DetectionSettings& settings);
