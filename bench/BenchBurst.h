// The click the per-click benchmarks feed in: 1024 two-channel frames of a
// 9 kHz burst at 44.1 kHz under a Gaussian envelope, the second channel 4
// frames behind the first, with a little deterministic noise on both.
#pragma once
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace benchburst {

inline constexpr int kFrames = 1024;

inline std::vector<std::int16_t> BurstFrames()
{
    std::vector<std::int16_t> frames(2 * kFrames);
    unsigned seed = 1;
    for (int i = 0; i < kFrames; ++i) {
        const double shape = std::exp(-0.00005 * (i - 500) * (i - 500));
        for (int c = 0; c < 2; ++c) {
            seed = seed * 1103515245u + 12345u;
            const double noise = static_cast<double>((seed >> 16) % 200) - 100.0;
            const double tone = 8000 * shape * std::sin(2 * std::numbers::pi * 9000 * (i - 4 * c) / 44100.0);
            frames[static_cast<std::size_t>(2 * i + c)] = static_cast<std::int16_t>(tone + noise);
        }
    }
    return frames;
}

} // namespace benchburst
