// Realistic click waveforms for the display tests: a decaying tone burst
// on both hydrophones, the second one some samples late.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

namespace disptest {

// n frames of a tone burst: `cycles` per 100 samples under a decaying
// envelope from `onset` on, channel 1 `late` samples after channel 0, each
// scaled to `peak`; a small alternating noise floor everywhere.
inline std::vector<std::int16_t> BurstFrames(int n, int onset, int late, double peak, double cycles = 12.0)
{
    std::vector<std::int16_t> frames(2 * static_cast<std::size_t>(n));
    for (int c = 0; c < 2; ++c) {
        const int start = onset + (c == 1 ? late : 0);
        for (int i = 0; i < n; ++i) {
            const double t = i - start;
            const double burst = t < 0 ? 0.0 : peak * std::exp(-t / 60.0) * std::sin(2 * M_PI * cycles * t / 100.0);
            const double noise = ((i * 7 + c * 3) % 5 - 2) * 3.0;
            frames[2 * static_cast<std::size_t>(i) + c] = static_cast<std::int16_t>(std::lround(burst + noise));
        }
    }
    return frames;
}

} // namespace disptest
