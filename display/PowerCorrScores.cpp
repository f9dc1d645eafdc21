/*
 * Scores a click against a reference in two steps: SpectrumCorrelation compares the spectral
 * shapes, and BlendScores mixes that result with a score for how well the bearings agree. Only
 * CurrentBearingScoreSettings reads the global settings; the two scoring functions work from their
 * arguments alone.
 */
#include "display/PowerCorrScores.h"

#include "model/SettingsBlocks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

float SpectrumCorrelation(std::span<const float> a, std::span<const float> b, int maxAmplitudeRatio)
{
    const std::size_t n = std::min(a.size(), b.size());
    double sab = 0.0, saa = 0.0, sbb = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        sab += static_cast<double>(a[i]) * b[i];
        saa += static_cast<double>(a[i]) * a[i];
        sbb += static_cast<double>(b[i]) * b[i];
    }
    if (saa == 0.0 || sbb == 0.0)
        return 0.0f;
    double r = sab / std::sqrt(saa) / std::sqrt(sbb);
    if (maxAmplitudeRatio != 0) {
        // The norm ratio is inverted when below 1, so the gate works both ways: sums of 100 and 4,
        // in either order, give q = 5, which fails a limit of 4.
        float q = static_cast<float>(std::sqrt(saa / sbb));
        if (q < 1.0f)
            q = 1.0f / q;
        if (q > static_cast<float>(maxAmplitudeRatio))
            r = 0.0;
    }
    return static_cast<float>(r);
}

BearingScoreSettings CurrentBearingScoreSettings()
{
    const OfflineIdParams params = g_OfflineIdParams;
    return {params.bearingDifference, params.spectrumBearingWeight, params.topHat != 0,
            params.constantAcceptance != 0};
}

BlendedScore BlendScores(float pc, float shownBearing, float referenceBearing, std::int64_t startDifference,
                         double sampleRate, const BearingScoreSettings& settings)
{
    BlendedScore score;
    const float t = sampleRate > 0.0
                        ? static_cast<float>(static_cast<double>(std::llabs(startDifference)) / sampleRate)
                        : 0.0f;
    // Also taken when the sample rate is not positive; it keeps the division by t below from
    // meeting zero.
    if (t == 0.0f) {
        score.bc = 1.0f;
    } else {
        float d = std::fabs(shownBearing - referenceBearing);
        // In differential mode 2 degrees over 0.5 s counts as 4 degrees per second, outside a
        // limit of 3.
        if (!settings.constantBearing)
            d /= t;
        const float limit = settings.bearingDifference;
        if (settings.topHat)
            score.bc = d < limit ? 1.0f : 0.0f;
        else if (d == 0.0f)
            score.bc = 1.0f;   // also with a width of 0, where d / D has no value
        else
            score.bc = std::exp(-(d / limit) * (d / limit));
    }
    score.p = settings.weighting * pc + (1.0f - settings.weighting) * score.bc;
    return score;
}
