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
// sub-sample offset of the peak. With a lag limit L (0 or more) only the
// lags -L..L are searched: the first largest maximum among them, else the
// larger end of that stretch when the curve rises beyond it, else lag 0.
std::int16_t CrossCorrelationDelay(const float* a, float* b, int m, float* peak, float* offset, int lagLimit = -1);

// The first largest strict local maximum of the curve r[0..n), each
// interpolated by the parabola through it and its neighbours, that is above
// 0: its index, interpolated value and sub-sample offset (index 0, value 0
// when there is none).
struct CorrelationPeak {
    int index = 0;
    float value = 0.0f;
    float offset = 0.0f;
};
CorrelationPeak FindCorrelationPeak(const float* r, int n);
