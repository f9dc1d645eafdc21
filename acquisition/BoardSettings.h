// The gain code the board drivers take (0 is taken as 1), written back into
// the global block under the settings lock and into the run's copy
// (g_AdcSettings). The rate and bits they store go through AdcSettings.h.
//
// Threads: the acquisition thread.
#pragma once
#include <cstdint>

// The gain code as the NI drivers use it: 0 becomes 1. The code used.
std::int16_t BoardTakeGainCode();
