// Moving average with zero-padded ends (peak-frequency and click-length
// measures). A plain function: any thread.
#pragma once

#include <vector>

// out[i] = mean of values[i - h .. i + h] (values outside 0 .. n - 1 count
// as 0) over W = w points, w raised to the next odd number when even, h =
// (W - 1) / 2. Returns n values; an empty array when n <= 0.
std::vector<float> SmoothBoxcar(const float* values, int n, int w);
