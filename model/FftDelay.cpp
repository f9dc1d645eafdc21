#include "model/FftDelay.h"

#include "model/Fft.h"
#include "model/SettingsBlocks.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// First lag removed by the forward bearing veto ("Re-calculate bearing"):
// lags from L - L cos(veto angle) upwards, L the largest delay in samples.
int vetoLimit()
{
    const double rate = g_InputWaveFormat.samplesPerSec;
    const float maxDelayMs = g_OfflineAnalysisParams.maxDelayMs;
    const std::int32_t angle = g_TriggerParams.vetoAngle;
    const double largest = rate * 0.001 * maxDelayMs;
    const double c = std::trunc(std::cos(angle * std::numbers::pi / 180.0) * largest);
    const double s = std::trunc(largest - c);
    return s > 0.0 ? static_cast<int>(std::fmin(s, 1 << 30)) : 0;
}

} // namespace

std::int16_t CrossCorrelationDelay(const float* a, float* b, int m, float* peak, float* offset)
{
    const int n = 1 << m;
    const int half = n / 2;

    double energyA = 0.0, energyB = 0.0;
    for (int k = 0; k < n; ++k) {
        energyA += static_cast<double>(a[2 * k]) * a[2 * k] + static_cast<double>(a[2 * k + 1]) * a[2 * k + 1];
        energyB += static_cast<double>(b[2 * k]) * b[2 * k] + static_cast<double>(b[2 * k + 1]) * b[2 * k + 1];
    }

    // Cross spectrum conj(A) B, back to the circular cross-correlation.
    for (int k = 0; k < n; ++k) {
        const float ar = a[2 * k], ai = -a[2 * k + 1];
        const float br = b[2 * k], bi = b[2 * k + 1];
        b[2 * k] = ar * br - ai * bi;
        b[2 * k + 1] = ar * bi + ai * br;
    }
    InverseRealFft(b, m);

    // The correlation curve with zero lag in the middle: r[half + d] is lag d.
    std::vector<float> r(static_cast<std::size_t>(n), 0.0f);
    for (int i = 0; i < half; ++i) {
        r[static_cast<std::size_t>(half + i)] = b[2 * i];
        r[static_cast<std::size_t>(i)] = b[2 * (half + i)];
    }

    if (g_TriggerParams.vetoRecalculatesBearing) {
        for (int j = vetoLimit(); j < half; ++j) {
            b[2 * j] = 0.0f;
            r[static_cast<std::size_t>(half + j)] = 0.0f;
        }
    }

    // Strict local maxima, each interpolated by the parabola through it and
    // its neighbours; the first largest positive one wins.
    int best = 0;
    float bestValue = 0.0f, bestOffset = 0.0f;
    for (int i = 1; i + 1 < n; ++i) {
        const float left = r[static_cast<std::size_t>(i - 1)];
        const float centre = r[static_cast<std::size_t>(i)];
        const float right = r[static_cast<std::size_t>(i + 1)];
        if (!(centre > left && centre > right))
            continue;
        const float slope = (right - left) / 2.0f;
        const float curve = (right + left - 2.0f * centre) / 2.0f;
        const float d = curve != 0.0f ? -slope / (2.0f * curve) : 0.0f;
        const float value = curve * d * d + slope * d + centre;
        if (value > bestValue) {
            bestValue = value;
            best = i;
            bestOffset = d;
        }
    }

    if (peak) {
        // A silent channel has no correlation to normalise: 0 rather than 0 / 0.
        const double product = energyA * energyB;
        *peak = product > 0.0 ? static_cast<float>(bestValue / (std::sqrt(product) / n)) : 0.0f;
    }
    if (offset)
        *offset = bestOffset;
    return static_cast<std::int16_t>(best - half);
}
