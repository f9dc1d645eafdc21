// The peak of a curve and how far it extends: the first strict maximum, and
// the run of points around it that stay at or above a level a given number
// of dB below it. The peak-width and click-length measures share it.
// Plain functions; any thread.
#pragma once

struct PeakExtent {
    int peak = 0;     // index of the peak
    int lower = 0;    // first index of the run
    int upper = 0;    // last index of the run
};

// Index of the first strict maximum of values[first..last] (inclusive),
// starting from the value 0; first when no value is above 0.
int FirstPeak(const float* values, int first, int last);

// A level of dB below a peak value: a positive dB counts as negative.
double LevelBelow(double peakValue, double dB);

// Walks down from peak while the point below is at or above level (not
// below first) and up while the point above is (not beyond last).
PeakExtent ExtentAround(const float* values, int peak, double level, int first, int last);
