/*
 * Measures where a click's power lies in frequency. Each measure comes in two forms: one works on
 * a plain array of bins, the other fetches the spectrum from the click and hands it to the first.
 * The peak measure smooths first, then seeks the peak, then its level and extent, so the width
 * belongs to the smoothed curve.
 */
#include "model/PeakFrequency.h"

#include "model/Boxcar.h"
#include "model/ClickLevels.h"
#include "model/Fft.h"
#include "model/OldClick.h"
#include "model/PeakExtent.h"
#include "model/SettingsBlocks.h"

#include <algorithm>
#include <cmath>

namespace {

// Gives null for an empty spectrum too, so callers need to test only the pointer.
const float* ClickSpectrum(OldClick& click, int& h)
{
    const std::vector<float>* power = click.GetPowerSpectrum(CurrentAnalysisParams().window, 0, &h);
    return power && h > 0 ? power->data() : nullptr;
}

} // namespace

double PeakFrequencyOf(const float* spectrum, int h, double f0, double f1, int smoothing, double dB, double* width)
{
    if (h <= 0)
        return 0.0;
    if (smoothing < 1)
        smoothing = 1;
    // An even width has no centre bin, so 4 becomes 5.
    if (smoothing % 2 == 0)
        ++smoothing;
    const std::vector<float> smoothed = SmoothBoxcar(spectrum, h, smoothing);
    const int length = 2 * h;
    const int peak = FirstPeak(smoothed.data(), BinOfFrequency(f0, length), BinOfFrequency(f1, length));
    if (width) {
        const double level = LevelBelow(smoothed[static_cast<std::size_t>(peak)], dB);
        // The band f0..f1 limits only the search for the peak; its run may extend over the whole
        // spectrum. The width is the distance between the end bins, so a peak alone in its bin has
        // width 0.
        const PeakExtent extent = ExtentAround(smoothed.data(), peak, level, 0, h - 1);
        *width = static_cast<double>(BinToFrequency(static_cast<float>(extent.upper - extent.lower), length));
    }
    return static_cast<double>(BinToFrequency(static_cast<float>(peak), length));
}

double PeakFrequency(OldClick& click, double f0, double f1, int smoothing, double dB, double* width)
{
    int h = 0;
    const float* spectrum = ClickSpectrum(click, h);
    if (!spectrum) {
        if (width)
            *width = 0.0;
        return 0.0;
    }
    return PeakFrequencyOf(spectrum, h, f0, f1, smoothing, dB, width);
}

double MeanFrequencyOf(const float* spectrum, int h, double f0, double f1)
{
    if (h <= 0)
        return 0.0;
    const int length = 2 * h;
    double weighted = 0.0, total = 0.0;
    for (int k = BinOfFrequency(f0, length); k <= BinOfFrequency(f1, length); ++k) {
        weighted += static_cast<double>(k) * spectrum[k];
        total += spectrum[k];
    }
    // The negated test also catches a NaN total, which a plain comparison with 0 would let
    // through.
    if (!(total > 0.0))
        return 0.0;
    // The mean bin may be a fraction: powers 1 and 3 in bins 10 and 11 give 43 / 4 = 10.75.
    return static_cast<double>(BinToFrequency(static_cast<float>(weighted / total), length));
}

double MeanFrequency(OldClick& click, double f0, double f1)
{
    int h = 0;
    const float* spectrum = ClickSpectrum(click, h);
    return spectrum ? MeanFrequencyOf(spectrum, h, f0, f1) : 0.0;
}
