// Time delay between the two hydrophones by cross-correlation of their
// spectra, with sub-sample interpolation of the peak and the optional lag
// limit of the forward bearing veto. GUI thread (reads the current settings).
#pragma once

#include <cstdint>

// a and b are the spectra (N = 2^m interleaved complex values) of channel 0
// and channel 1. Returns the delay in whole samples, positive when channel 1
// lags channel 0; -N/2 when the correlation has no positive peak. a is left
// unchanged; b is overwritten by the correlation. peak (optional) receives
// the interpolated correlation divided by the geometric mean of the two
// energies (0 when either channel is silent); offset (optional) the
// sub-sample offset of the peak.
std::int16_t CrossCorrelationDelay(const float* a, float* b, int m, float* peak, float* offset);
