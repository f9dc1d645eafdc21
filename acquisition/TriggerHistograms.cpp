/*
 * Derives the range and bin count of a logarithmic histogram, and builds the histogram from those
 * same values so the two agree.
 */
#include "acquisition/TriggerHistograms.h"

#include "model/Histo.h"

#include <cmath>

namespace {
constexpr float PowerLow = 0.01f;
constexpr float PowerHigh = 10000.0f;
} // namespace

float TriggerHistoHigh(bool power, int bits)
{
    return power ? PowerHigh : std::ldexp(1.0f, bits - 1);
}

int TriggerHistoBins(bool power, int bits)
{
    // PowerLow as a float lies slightly below 0.01, so the product lands just above 60 and
    // truncates to 60 bins.
    if (power)
        return static_cast<int>(10.0 * std::log10(static_cast<double>(PowerHigh) / PowerLow));
    // 16 bits span 15 octaves, 1 to 32768, giving 75 bins.
    return (bits - 1) * 5;
}

bool TriggerHistoLog(bool)
{
    return true;
}

TriggerHistoScale TriggerHistoScaleFor(bool power, int bits)
{
    return {power ? PowerLow : 1.0f, TriggerHistoHigh(power, bits), TriggerHistoBins(power, bits),
            TriggerHistoLog(power)};
}

std::unique_ptr<Histo> MakeTriggerHisto(bool power, int bits)
{
    const TriggerHistoScale scale = TriggerHistoScaleFor(power, bits);
    return std::make_unique<Histo>(scale.low, scale.high, scale.bins, scale.log);
}
