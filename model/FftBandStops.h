// Band stops in the frequency domain: the high-pass stop, the notch and the
// low-pass stop of an AnalysisParams record applied by zeroing FFT bins of a
// complex spectrum or of a real half spectrum (for example a power spectrum).
// The record's frequencies are in Hz divided by its FrequencyScale; bins use
// the input sample rate. GUI thread (reads the current settings).
#pragma once
#include <cstdint>

struct AnalysisParams;

// Sets value i and its partner N - 1 - i of an N-value complex spectrum
// (interleaved floats) to 0 for i = first .. last; values outside the
// spectrum are left alone.
void ZeroBinRange(float* spectrum, int first, int last, int n);

// Applies the three stop bands to an N = 2^m complex spectrum, each range
// inclusive of its end bin, the low-pass stop through bin N/2. Returns 0.
int ApplyBandStops(float* spectrum, int m, const AnalysisParams& params);

// Applies the three stop bands to n real values (the half spectrum of a
// 2n-point transform) in half-open ranges; null params means
// CurrentAnalysisParams().
void ZeroFilterBands(float* values, int n, const AnalysisParams* params);

// True when the record's stop bands leave no frequency at the sample rate:
// a high pass at or above half the rate, or a low pass at or below the high
// pass. Every filtered waveform would be all zero.
bool BandLeavesNothing(const AnalysisParams& params, std::int64_t rate);
