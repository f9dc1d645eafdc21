/*
 * Finds the highest point of a curve, turns a dB drop into a level under it, and widens from the
 * peak over the points that hold that level.
 */
#include "model/PeakExtent.h"

#include <cmath>

int FirstPeak(const float* values, int first, int last)
{
    int peak = first;
    float best = 0.0f;
    for (int k = first; k <= last; ++k) {
        if (values[k] > best) {
            best = values[k];
            peak = k;
        }
    }
    return peak;
}

double LevelBelow(double peakValue, double dB)
{
    if (dB > 0.0)
        dB = -dB;
    // The values are powers, so 10 dB is a factor of ten: a peak of 200 with dB 3 gives a level of
    // about 100.
    return peakValue * std::pow(10.0, 0.1 * dB);
}

PeakExtent ExtentAround(const float* values, int peak, double level, int first, int last)
{
    PeakExtent extent{peak, peak, peak};
    while (extent.lower > first && values[extent.lower - 1] >= level)
        --extent.lower;
    while (extent.upper < last && values[extent.upper + 1] >= level)
        ++extent.upper;
    return extent;
}
