/*
 * Decides whether one click fits a click type by measuring it and comparing the results with the
 * type's ranges. The click length comes first, because its ranges can limit the power spectrum and
 * also feed the zero crossing count. Energy, peak and mean frequency tests then share that one
 * spectrum.
 */
#include "model/ClickTypeTests.h"

#include "model/ClickLength.h"
#include "model/ClickLevels.h"
#include "model/OldClick.h"
#include "model/PeakFrequency.h"
#include "model/SettingsBlocks.h"
#include "model/ZeroCrossings.h"
#include "platform/core/Seams.h"

namespace {

constexpr int kDetecting = 2;   // application mode while detection runs

// Both ends are included; a NaN value fails the comparisons and so is rejected.
bool Within(double value, double low, double high) { return low <= value && value <= high; }

bool Selected(const ClickTypeTests& type, std::int32_t bit) { return (type.cutSelection & bit) != 0; }

bool EnergyBandsPass(const OldClick& click, const float* spectrum, int h, const ClickTypeTests& type)
{
    if (BandsAboveNyquist(type, g_InputWaveFormat.samplesPerSec))
        return false;
    const double test = BandEnergyDb(click, spectrum, h, type.testF1, type.testF2);
    if (!Within(test, type.testE1, type.testE2))
        return false;
    const double control = BandEnergyDb(click, spectrum, h, type.ctrlF1, type.ctrlF2);
    // With test at 120 dB, control at 110 and EnergyDiff 6, the difference of 10 passes; control
    // at 115 leaves 5 and rejects.
    if (!Within(control, type.ctrlE1, type.ctrlE2) || test - control < type.EnergyDiff)
        return false;
    // An edge left at 0 switches the second control band off, and its limits are then not looked
    // at.
    if (type.ctrlF2_1 > 0 && type.ctrlF2_2 > 0) {
        const double control2 = BandEnergyDb(click, spectrum, h, type.ctrlF2_1, type.ctrlF2_2);
        if (!Within(control2, type.ctrlE2_1, type.ctrlE2_2) || test - control2 < type.EnergyDiff2)
            return false;
    }
    return true;
}

} // namespace

bool BandsAboveNyquist(const ClickTypeTests& type, double sampleRate)
{
    // At 48000 samples per second the limit is 24000 Hz; a band ending exactly there is still
    // accepted.
    const double nyquist = sampleRate / 2.0;
    return type.testF2 > nyquist || type.ctrlF2 > nyquist || type.ctrlF2_2 > nyquist;
}

bool MatchesClickType(OldClick& click, const ClickTypeTests& type)
{
    ClickRanges ranges;
    // Measured even when the length test is not selected, since ranges is needed further down. The
    // factor turns seconds into ms: 0.0002 s becomes 0.2.
    const double lengthMs = ClickLength(click, type.LengthThresholdDB, type.lengthEnvelopeSmooth, &ranges) * 1000.0;

    const AnalysisParams& settings = CurrentAnalysisParams();
    // While detection runs, 0 is passed in place of the configured FFT length.
    const int fftLength = plat::applicationMode() == kDetecting ? 0 : settings.fftLength;
    int h = 0;
    const std::vector<float>* power =
        click.GetPowerSpectrum(settings.window, fftLength, &h, type.useLength ? &ranges : nullptr);
    if (!power || h <= 0)
        return false;
    const float* spectrum = power->data();

    if (Selected(type, TestEnergyBands) && !EnergyBandsPass(click, spectrum, h, type))
        return false;

    // One call yields both peak and width, so it runs before either selection bit is checked.
    double width = 0.0;
    const double peak = PeakFrequencyOf(spectrum, h, type.PeakFrequencySearch0, type.PeakFrequencySearch1,
                                        type.lengthSpectrumSmooth, type.WidthThresholdDB, &width);
    if (Selected(type, TestPeakFrequency) && !Within(peak, type.PeakFrequencyRange0, type.PeakFrequencyRange1))
        return false;
    if (Selected(type, TestPeakWidth) && !Within(width, type.PeakWidth0, type.PeakWidth1))
        return false;

    if (Selected(type, TestMeanFrequency)) {
        const double mean = MeanFrequencyOf(spectrum, h, type.meanFrequencySearch0, type.meanFrequencySearch1);
        if (!Within(mean, type.meanFrequencyRange0, type.meanFrequencyRange1))
            return false;
    }

    if (Selected(type, TestClickLength) && !Within(lengthMs, type.ClickLength0, type.ClickLength1))
        return false;

    if (Selected(type, TestZeroCrossings)) {
        float sweep = 0.0f;
        // Counts over the ranges that ClickLength filled, so it depends on the type's length
        // threshold and smoothing.
        const int count = ZeroCrossings(click, ranges, &sweep);
        if (!Within(count, type.nZeroCrossings0, type.nZeroCrossings1) ||
            !Within(sweep, type.zeroCrossingSweep0, type.zeroCrossingSweep1))
            return false;
    }
    return true;
}
