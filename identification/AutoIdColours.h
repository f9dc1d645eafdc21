// The 51-step colour scale of the identification histogram: black through
// blue, cyan, green and yellow to red, and the step of a cell's weight,
// which reaches red at one half-life's worth of weight.
//
// Threads: pure functions, any thread.
#pragma once
#include "platform/gdi/PenStyle.h"

inline constexpr int AutoIdColourCount = 51;

// Colour k (held to 0..50) as 0x00BBGGRR.
plat::ColourRef AutoIdScaleColour(int k);
// trunc(weight / halfLife x 51), held to 0..50; not a number gives 0.
int AutoIdColourIndex(double weight, double halfLife);
