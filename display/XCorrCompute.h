// The arithmetic of the cross-correlation window: two segments of a click
// correlated in the frequency domain (windowed, band-stopped, normalised by
// their energies), the maximum and minimum of the correlation, bearings
// from lags, the cursor's whole-bin shifts and the scale of the plot.
// Plain functions on values.
//
// Threads: any thread for the functions on values; CrossCorrelate reads
// the band stops' settings and belongs to the GUI thread.
#pragma once
#include "model/FComplex.h"

#include <array>
#include <cstdint>
#include <vector>

struct AnalysisParams;

// The FFT length for segments of up to `longest` samples: the smallest power
// of two from 2 that holds them, and its order.
struct FftSize {
    int length = 2;
    int order = 1;
    bool operator==(const FftSize&) const = default;
};
FftSize XCorrFftLength(int longest);
// Below 8 points there is not enough data for a transform worth showing.
inline bool TooShortForFft(const FftSize& size) { return size.order < 3; }

// One segment: the first of its frames (interleaved two-channel samples),
// which channel to take, and how many samples.
struct XCorrSegment {
    const std::int16_t* frames = nullptr;
    int channel = 0;
    int length = 0;
};

struct XCorrResult {
    FftSize size;
    // Each segment's band-limited time series, N complex values.
    std::array<std::vector<FComplex>, 2> series;
    // N values; index j holds the correlation at lag j - N/2.
    std::vector<float> function;
    float maximum = 0.0f, minimum = 0.0f;
    int maxIndex = 0, minIndex = 0;
};

// Correlates the segments; the maximum and minimum are searched from
// index `searchFrom` on (the first of equal values wins; both start at 0).
XCorrResult CrossCorrelate(const std::array<XCorrSegment, 2>& segments, const AnalysisParams& settings,
                           int searchFrom);

// The bearing in degrees of a delay in samples: acos of the delay over the
// largest delay. 0 means none: the delay lies beyond the largest one, or
// there is no largest delay or sample rate to measure against.
double XCorrBearing(double delaySamples, double sampleRate, double maxDelayMs);

// The whole-bin shifts of the two segments for a cursor p bins from the
// centre: a for segment 1, b for segment 0; the cursor lag is a - b, p
// rounded to the nearest bin.
struct CursorShifts {
    int a = 0;
    int b = 0;
    int Lag() const { return a - b; }
};
CursorShifts CursorShiftsAt(double p);

// The full scale of the correlation plot for a peak and its label count; a
// peak of 0 (a silent correlation) gets the full scale 1.0.
struct XCorrScale {
    float fullScale = 1.0f;
    int labels = 5;
    bool operator==(const XCorrScale&) const = default;
};
XCorrScale XCorrScaleFor(float peak);
