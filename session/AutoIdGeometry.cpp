/*
 * Turns the settings into the histogram's dimensions and maps a bearing or an interval to its row
 * or column. MakeAutoIdGeometry first replaces unusable divisors, then derives the counts; the bin
 * functions divide by the same stored values, so counts and indexes agree.
 */
#include "session/AutoIdGeometry.h"

#include "model/SettingsBlocks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A value to divide by: the default when it is not a positive number.
double Divisor(double value, double fallback) { return value > 0.0 && std::isfinite(value) ? value : fallback; }

} // namespace

int TruncInRange(double value, int low, int high)
{
    // std::clamp hands a NaN through unchanged, so it is answered before the cast.
    if (std::isnan(value))
        return low;
    return static_cast<int>(std::trunc(std::clamp(value, static_cast<double>(low), static_cast<double>(high))));
}

std::uint32_t TruncToU32(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double top = std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(std::trunc(std::clamp(value, 0.0, top)));
}

AutoIdGeometry MakeAutoIdGeometry(const AutoIdParams& params)
{
    const AutoIdParams defaults{};
    AutoIdGeometry g;
    g.logIci = params.logTimeScale != 0;
    g.bearingInterval = Divisor(params.bearingBinWidth, defaults.bearingBinWidth);
    g.binsPerOctave = Divisor(params.binsPerOctave, defaults.binsPerOctave);
    g.timeInterval = Divisor(params.linearTimeBin, defaults.linearTimeBin);
    g.halfLife = Divisor(params.halfLife, defaults.halfLife);
    g.maxIci = Divisor(params.maxTime, defaults.maxTime);
    const float minTime = params.minTime;
    g.minIci = std::isfinite(minTime) ? minTime : defaults.minTime;

    g.nBearing = TruncInRange(std::ceil(180.0 / g.bearingInterval), 1, 180);
    if (g.logIci) {
        g.minIci = Divisor(g.minIci, defaults.minTime);
        g.nIci = TruncInRange(std::ceil(std::log2(g.maxIci / g.minIci) * g.binsPerOctave), 1, MaxIciColumns);
        // The column count was rounded up, so the floor moves down to fit whole columns: 0.01 s to
        // 2 s at 6 per octave gives 45.86, hence 46 columns and a floor near 0.00984 s.
        g.logFloor = g.maxIci / std::exp2(g.nIci / g.binsPerOctave);
    } else {
        // The extra column takes the longest interval itself: 2 s in steps of 0.5 s gives 5
        // columns, and 2 s falls in column 4.
        g.nIci = TruncInRange(std::ceil(g.maxIci / g.timeInterval) + 1.0, 1, MaxIciColumns);
    }
    return g;
}

int AutoIdGeometry::BearingBin(double degrees) const { return TruncInRange(degrees / bearingInterval, 0, nBearing - 1); }

int AutoIdGeometry::IciBin(double seconds) const
{
    // On the logarithmic axis an interval of 0 gives minus infinity and a negative one NaN; both
    // end in column 0.
    const double bin = logIci ? std::log2(seconds / logFloor) * binsPerOctave : seconds / timeInterval;
    return TruncInRange(bin, 0, nIci - 1);
}
