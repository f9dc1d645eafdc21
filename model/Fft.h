// Radix-2 FFTs on caller-owned single-precision arrays, and conversions
// between FFT bins and frequencies at the input sample rate.
//
// Complex arrays are interleaved floats: value k is (data[2k], data[2k + 1]).
// Sizes are powers of two given by their exponent m (N = 2^m).
//
// Each transform keeps a twiddle table for every size it was called with;
// the tables are per thread, so any thread may call these routines (in
// practice the GUI thread: click measures and displays, which alternate
// sizes).
#pragma once

#include <cstdint>

// Forward complex transform of N = 2^m values in place, no scaling:
// X[k] = sum x[n] e^(-j 2 pi n k / N). Returns 0, or 1 when the twiddle table
// cannot be allocated (data untouched).
int ComplexFft(float* data, int m);

// Inverse complex transform of N = 2^m values in place, scaled by 1/N.
// Returns 0, or 1 when the twiddle table cannot be allocated (data untouched).
int InverseRealFft(float* data, int m);

// Real transform of N = 2^m samples: writes bins 0 .. N/2 - 1 (N/2 complex
// values, N floats) to out. The input is used as work space and destroyed.
// Bin 0 has no imaginary part; the Nyquist bin is not produced.
void RealFft(float* in, float* out, int m);

// Frequency in Hz of a (fractional) bin of an n-point transform.
long double BinToFrequency(float bin, int n);

// Bin of a frequency for an n-point transform, truncated and clamped to
// 0 .. n/2 - 1.
int FrequencyToBin(unsigned int frequency, int n);
