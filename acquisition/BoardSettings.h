// What the board drivers write back into the settings: the rate a board
// really runs at, the bits per sample of its samples and the gain code
// taken (0 is taken as 1). Each goes into the global block under the
// settings lock and into the run's copy (g_AdcSettings).
//
// Threads: the acquisition thread.
#pragma once
#include <cstdint>

void BoardStoreRate(std::uint32_t rate);
void BoardStoreBits(std::int16_t bits);
// The gain code as the NI drivers use it: 0 becomes 1. The code used.
std::int16_t BoardTakeGainCode();
