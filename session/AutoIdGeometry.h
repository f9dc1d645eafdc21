// The shape of the on-line identification's bearing/ICI histogram, taken
// from AutoIdParams in double precision and guarded: the block may come
// from a defaults file that nothing checked, so every value the geometry
// divides by that is not above 0 (bearing interval, bins per octave, linear
// bin width, half-life, minimum interval on the logarithmic axis, maximum
// interval) counts as the block's default. The histogram keeps at least one
// row and one column, and at most MaxIciColumns columns: a linear bin width
// such as 1e-30 s would otherwise ask for more columns than memory holds,
// and no pane is that many pixels wide.
//
// Threads: pure functions, any thread.
#pragma once
#include <cstdint>

struct AutoIdParams;

inline constexpr int MaxIciColumns = 4096;

struct AutoIdGeometry {
    int nBearing = 1;            // bearing rows; row 0 starts at 0 degrees
    int nIci = 1;                // ICI columns; column 0 holds the shortest intervals
    bool logIci = true;
    double bearingInterval = 2;  // degrees per row
    double binsPerOctave = 6;    // logarithmic axis
    double timeInterval = 0.2;   // linear axis: seconds per column
    double maxIci = 2.0;         // seconds
    double minIci = 0.01;        // seconds
    double logFloor = 0.01;      // lower edge of the logarithmic axis, seconds
    double halfLife = 5.0;       // seconds

    // The row of a bearing in degrees and the column of an interval in
    // seconds, truncated toward zero and held to the histogram.
    int BearingBin(double degrees) const;
    int IciBin(double seconds) const;
};

AutoIdGeometry MakeAutoIdGeometry(const AutoIdParams& params);

// trunc(value) held to [low, high] before it becomes an integer, so that no
// value (infinite, not a number, out of range) converts undefined; not a
// number gives low.
int TruncInRange(double value, int low, int high);
// The same for unsigned 32-bit counts (sample distances) in [0, 2^32 - 1].
std::uint32_t TruncToU32(double value);
