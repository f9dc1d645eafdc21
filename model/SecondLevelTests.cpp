/*
 * Measures each new click and decides whether it is kept. SecondLevelTrigger drives the sequence:
 * peaks, type, delay, spectral tests, bearing veto. The type must come before the delay because it
 * picks the analysis settings for the delay and the spectrum. The first failing test ends the run,
 * so the tests after it neither run nor feed their values. Results go into the click's header as
 * they are found, even when the click is then refused.
 */
#include "model/SecondLevelTests.h"

#include "model/ChannelPeaks.h"
#include "model/ClickDelay.h"
#include "model/ClickLevels.h"
#include "model/ClickTypeServices.h"
#include "model/OldClick.h"
#include "model/SecondLevelFeeds.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t kBearingNoiseReductionOn = 2;

// The energy measure for the energy test, scaled to a 16-bit input.
double EnergyMeasure(double energy)
{
    // Each bit fewer than 16 quarters the sample energy; each bit more
    // multiplies it by four, so the factor brings any input to the 16-bit scale.
    const int bits = g_InputDeviceParams.BitsPerSample();
    // A 12-bit input gives the factor 4^4 = 256, a 24-bit input 4^-8 = 1/65536.
    return energy * 1e-7 * std::pow(4.0, 16 - bits);
}

} // namespace

double NarrowBandRatio(const float* spectrum, int h, double energy)
{
    int lo = 0, hi = h;
    if (g_SecondLevelParams.limitRange) {
        const long long halfRate = g_InputWaveFormat.samplesPerSec / 2;
        const long long start = g_SecondLevelParams.startFrequency;
        const long long end = g_SecondLevelParams.endFrequency;
        // The bins span 0 to half the sample rate: 12000 Hz at 96000 samples per second with h =
        // 512 is 12000 * 512 / 48000 = bin 128. The products are formed in 64 bits and clamped
        // before the cast, so a large setting cannot overflow an int.
        lo = halfRate > 0 ? static_cast<int>(std::clamp<long long>(start * h / halfRate, INT32_MIN, INT32_MAX)) : 0;
        hi = halfRate > 0 ? static_cast<int>(std::clamp<long long>(end * h / halfRate, INT32_MIN, INT32_MAX)) : 0;
    }
    lo = std::clamp(lo, 0, std::max(h - 1, 0));
    hi = std::clamp(hi, 0, std::max(h - 1, 0));
    double pair = 0.0;
    for (int k = lo; k < hi - 1; ++k)
        pair = std::max(pair, static_cast<double>(spectrum[k]) + spectrum[k + 1]);
    return pair / energy * 100.0;
}

bool SpectralTriggerTests(OldClick& click, const AnalysisParams& settings)
{
    int h = 0;
    const std::vector<float>* power = click.GetPowerSpectrum(settings.window, 0, &h);
    const float level = BandLevel(click, &settings);
    ClickHeader& header = click.HeaderSet(1);
    header.FilteredAmplitude = level;
    const int n = header.Samples;
    const double energy = std::sqrt(2.0 * h * n) * level;

    if (g_SecondLevelParams.active && power && h > 0) {
        const double ratio = NarrowBandRatio(power->data(), h, energy);
        secondLevelFeeds().AddNarrowBand(static_cast<float>(ratio));
        // A silent click gives no ratio (NaN), which is not above the threshold.
        if (ratio > g_SecondLevelParams.thresholdPercent)
            return false;
    }
    if (g_TriggerParams.energyTestOn) {
        const double measure = EnergyMeasure(energy);
        secondLevelFeeds().AddEnergy(static_cast<float>(measure));
        if (measure < g_TriggerParams.minClickEnergy)
            return false;
    }
    return true;
}

bool BearingVetoTest(OldClick& click)
{
    if (!g_TriggerParams.vetoRemovesClick)
        return true;
    const double bearing = click.Header().Bearing();
    secondLevelFeeds().AddBearing(static_cast<float>(bearing));
    // Only a bearing truly below the angle fails; one equal to it, or NaN, passes.
    return !(bearing < g_TriggerParams.vetoAngle);
}

bool SecondLevelTrigger(OldClick& click, bool backlog)
{
    // A click without samples has nothing to measure; it is kept as it is.
    if (!MeasurePeaks(click))
        return true;
    ClickHeader& header = click.HeaderSet(1);
    // Leaves before classification, delay and tests, so those header fields keep their values and
    // no histogram gets an entry.
    if (backlog) {
        header.Flags = static_cast<std::uint16_t>(header.Flags | ClickFlagUnprocessed);
        return true;
    }
    if (g_TriggerParams.classifyNewClicks)
        header.Type = ClassifyClick(click);

    const std::uint8_t type = header.Type;
    const AnalysisParams settings = TypeAnalysisParams(type);
    if (g_InputDeviceParams.bearingNoiseReduction == kBearingNoiseReductionOn) {
        header.Delay = DifferenceDelay(click, &settings);
        // This method sets only the whole delay, so a fraction left from an earlier measurement
        // must be cleared.
        header.DelayFraction = 0;
    } else {
        const DelayMeasure measure = MeasureArrayDelay(click, &settings);
        header.Delay = measure.delay;
        // The fraction is kept in a signed byte in steps of 1/127: 0.5 gives 63.5, cut to 63. The
        // clamp keeps larger values from wrapping in the cast.
        header.DelayFraction = static_cast<std::int8_t>(std::clamp(std::trunc(measure.fraction * 127.0), -127.0, 127.0));
        header.SetCorrelation(measure.correlation);
    }
    return SpectralTriggerTests(click, settings) && BearingVetoTest(click);
}
