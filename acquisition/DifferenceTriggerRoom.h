// Whether the difference trigger (mode 2) leaves room for a click. It takes
// channel 1 the largest inter-channel delay later, and a click it opens
// lasts at least that delay and the end count of frames below OFF: when the
// two reach the maximum click length, every trigger becomes a click of the
// maximum length a few frames after the last. Such settings are refused at
// Start.
//
// Threads: any (a pure function of the settings given).
#pragma once
#include "acquisition/DetectionSettings.h"

#include <string>

// Empty when the run's trigger is not the difference trigger or its settings
// leave room for a click; otherwise the message that refuses the start.
std::string DifferenceTriggerRefusal(const DetectionSettings& settings);
