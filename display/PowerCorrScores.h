// The scores of the power-spectrum correlation window as plain functions:
// the correlation of two power spectra with its amplitude gate, and the
// bearing consistency of two clicks blended with it. The window and the
// off-line train identification use them through TPowerCorr; benchmarks
// and tests call them directly.
//
// Threads: any (no settings are read here).
#pragma once
#include <cstdint>
#include <span>

// Normalised correlation of two spectra over their common bins, summed in
// double precision; 0 when either is all zero. With maxAmplitudeRatio R not
// 0, spectra whose norms differ by more than a factor R score 0 (a factor
// of exactly R passes).
float SpectrumCorrelation(std::span<const float> a, std::span<const float> b, int maxAmplitudeRatio);

// What the bearing score reads of the off-line identification settings.
struct BearingScoreSettings {
    float bearingDifference = 3.0f;  // D, degrees (or degrees per second)
    float weighting = 0.5f;          // w, the weight of the spectrum score
    bool topHat = true;              // false: Gaussian
    bool constantBearing = true;     // false: differential (degrees per second)
};
// The current off-line identification settings.
BearingScoreSettings CurrentBearingScoreSettings();

struct BlendedScore {
    float bc = 0.0f;   // bearing consistency
    float p = 0.0f;    // w pc + (1 - w) bc
};

// Scores a click that starts startDifference samples after the reference
// (negative: before it) at the sample rate fs. Clicks that start together
// have bc = 1 whatever their bearings.
BlendedScore BlendScores(float pc, float shownBearing, float referenceBearing, std::int64_t startDifference,
                         double sampleRate, const BearingScoreSettings& settings);
