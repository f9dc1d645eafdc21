/*
 * Scales an amplitude to volts: with 16 bits full scale is 32768, so 16384 on a 2 V range is 1 V,
 * which gives 0 dB minus the sensitivity.
 */
#include "model/Level.h"

#include <cmath>

float AmplitudeToDb(float x, int bits, float adcRangeVolts, float sensitivityDb)
{
    if (x == 0.0f)
        return -999.0f;
    if (bits <= 0)
        bits = 16;
    double volts = std::fabs(x) / std::ldexp(1.0, bits - 1) * adcRangeVolts;
    // Negated so that a NaN voltage ends here too.
    if (!(volts > 0.0))
        return 0.0f;
    return static_cast<float>(20.0 * std::log10(volts) - sensitivityDb);
}
