// Data windows that turn a two-channel 16-bit click into two zero-padded
// float arrays ready for RealFft. Plain functions: any thread.
#pragma once

#include <cstdint>

// Window types as stored in AnalysisParams, and the names the FFT settings
// page shows for them (index = type).
inline constexpr int kDataWindowCount = 6;
inline constexpr const char* kDataWindowNames[kDataWindowCount] = {
    "Rectangular", "Hamming", "Hanning", "Trianglular", "Blackman", "Blackman-Harris",
};

// Weight of point i of a window of length L (double precision); 1 for a type
// outside 0 .. 5 and for windows of one point.
double DataWindowWeight(int type, int i, int length);

// Windows the first L = min(n, nOut) sample pairs of each channel into out0
// and out1 (either may be null) and zero-fills them up to nOut. samples are
// interleaved pairs (channel 0, channel 1). A type outside 0 .. 5 writes nothing.
void FftWindow(int type, const std::int16_t* samples, float* out0, float* out1, int n, int nOut);
