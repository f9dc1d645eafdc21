#include "model/FftDelay.h"

#include "model/Fft.h"
#include "model/SettingsBlocks.h"

#include <emmintrin.h>

#include <algorithm>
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

namespace {

// The maximum at i, when it is one and its parabola can still beat the best.
void TryMaximum(const float* r, int i, CorrelationPeak& best)
{
    const float left = r[i - 1], centre = r[i], right = r[i + 1];
    if (!(centre > left && centre > right))
        return;
    // The parabola's top lies at most a quarter of the drop to the lower
    // neighbour above the centre: a maximum whose whole drop (with room
    // for rounding) stays below the best so far cannot win, and most of
    // a noisy curve's maxima are passed over without the division.
    const float bound = centre + (centre - std::min(left, right));
    if (bound + std::fabs(bound) * 1e-5f < best.value)
        return;
    const float slope = (right - left) / 2.0f;
    const float curve = (right + left - 2.0f * centre) / 2.0f;
    const float d = curve != 0.0f ? -slope / (2.0f * curve) : 0.0f;
    const float value = curve * d * d + slope * d + centre;
    if (value > best.value) {
        best.value = value;
        best.index = i;
        best.offset = d;
    }
}

} // namespace

CorrelationPeak FindCorrelationPeak(const float* r, int n)
{
    CorrelationPeak best;
    int i = 1;
    // Four points at a time, the same tests in SSE2 registers: only the
    // maxima that pass them against the best at the block's start (the best
    // only grows) are looked at one by one, in order.
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    const __m128 room = _mm_set1_ps(1e-5f);
    for (; i + 4 < n; i += 4) {
        const __m128 left = _mm_loadu_ps(r + i - 1), centre = _mm_loadu_ps(r + i), right = _mm_loadu_ps(r + i + 1);
        const __m128 peak = _mm_and_ps(_mm_cmpgt_ps(centre, left), _mm_cmpgt_ps(centre, right));
        const __m128 bound = _mm_add_ps(centre, _mm_sub_ps(centre, _mm_min_ps(right, left)));
        const __m128 reach = _mm_add_ps(bound, _mm_mul_ps(_mm_and_ps(bound, magnitude), room));
        const __m128 hopeless = _mm_cmplt_ps(reach, _mm_set1_ps(best.value));
        for (int mask = _mm_movemask_ps(_mm_andnot_ps(hopeless, peak)); mask != 0; mask &= mask - 1)
            TryMaximum(r, i + __builtin_ctz(static_cast<unsigned>(mask)), best);
    }
    for (; i + 1 < n; ++i)
        TryMaximum(r, i, best);
    return best;
}

namespace {

// The peak among the lags -limit..limit of the curve (zero lag at `half`):
// its maxima are tested against their own neighbours, so a peak inside the
// stretch is found as the whole curve would find it.
CorrelationPeak LimitedPeak(const std::vector<float>& r, int half, int limit)
{
    const int n = static_cast<int>(r.size());
    const int lo = std::max(half - limit, 1), hi = std::min(half + limit, n - 2);
    if (lo > hi)
        return {half, 0.0f, 0.0f};
    CorrelationPeak found = FindCorrelationPeak(r.data() + lo - 1, hi - lo + 3);
    if (found.value > 0.0f) {
        found.index += lo - 1;
        return found;
    }
    // No maximum inside: the curve climbs beyond the stretch at one end.
    const int end = r[static_cast<std::size_t>(hi)] > r[static_cast<std::size_t>(lo)] ? hi : lo;
    if (r[static_cast<std::size_t>(end)] > 0.0f)
        return {end, r[static_cast<std::size_t>(end)], 0.0f};
    return {half, 0.0f, 0.0f};
}

} // namespace

std::int16_t CrossCorrelationDelay(const float* a, float* b, int m, float* peak, float* offset, int lagLimit)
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

    const CorrelationPeak found = lagLimit >= 0 ? LimitedPeak(r, half, lagLimit) : FindCorrelationPeak(r.data(), n);
    const int best = found.index;
    const float bestValue = found.value, bestOffset = found.offset;

    if (peak) {
        // A silent channel has no correlation to normalise: 0 rather than 0 / 0.
        const double product = energyA * energyB;
        *peak = product > 0.0 ? static_cast<float>(bestValue / (std::sqrt(product) / n)) : 0.0f;
    }
    if (offset)
        *offset = bestOffset;
    return static_cast<std::int16_t>(best - half);
}
