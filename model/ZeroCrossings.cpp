/*
 * Turns a stretch of the filtered two-channel waveform into sub-frame crossing times, then into
 * frequencies and a fitted slope. ZeroCrossings searches both channels, keeps the one with the
 * stronger crossing and passes its times on to CrossingSweep. The times rise strictly, which
 * CrossingSweep needs because it divides by the gap between neighbours.
 */
#include "model/ZeroCrossings.h"

#include "model/LineFit.h"
#include "model/SettingsBlocks.h"

#include <algorithm>
#include <cstdlib>

ChannelCrossings FindCrossings(const std::int16_t* frames, int n, int channel, int first, int last)
{
    ChannelCrossings crossings;
    // Each step reads frames k - 1 and k, so these bounds keep both inside first..last and the n
    // frames.
    const int from = std::max(first + 1, 1);
    const int to = std::min(last, n - 1);
    for (int k = from; k <= to && static_cast<int>(crossings.times.size()) < kMaxZeroCrossings; ++k) {
        const int before = frames[2 * (k - 1) + channel];
        const int after = frames[2 * k + channel];
        // Only strictly opposite signs pass, so a + b is above zero: 300 at frame 9 and -100 at
        // frame 10 give 9 + 300/400 = 9.75.
        if (static_cast<long>(before) * after >= 0)
            continue;
        const double a = std::abs(before), b = std::abs(after);
        crossings.times.push_back((k - 1) + a / (a + b));
        crossings.largest = std::max({crossings.largest, std::abs(before), std::abs(after)});
    }
    return crossings;
}

float CrossingSweep(const std::vector<double>& times, double sampleRate)
{
    const int count = static_cast<int>(times.size());
    if (count < 3 || !(sampleRate > 0.0))
        return 0.0f;
    const int points = count - 1;
    std::vector<float> x(static_cast<std::size_t>(points)), y(x.size()), sigma(x.size(), 0.1f);
    for (int i = 0; i < points; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        x[at] = static_cast<float>((times[at] - times[0]) / sampleRate);
        // Neighbours lie half a period apart: 2 frames at 192000 Hz give 48000 Hz.
        y[at] = static_cast<float>(sampleRate / ((times[at + 1] - times[at]) * 2.0));
    }
    // Every point has the same error, so the slope is that of the plain fit;
    // the unweighted fit also spares the goodness-of-fit probability.
    float a = 0, b = 0, sigmaA = 0, sigmaB = 0, chiSquare = 0, q = 0;
    FitLine(x.data(), y.data(), points, sigma.data(), 0, a, b, sigmaA, sigmaB, chiSquare, q);
    // Hz per second to kHz per ms: a thousandth twice.
    return b * 1e-6f;
}

int ZeroCrossings(OldClick& click, const ClickRanges& ranges, float* sweep)
{
    if (sweep)
        *sweep = 0.0f;
    const std::int16_t* filtered = click.GetFilteredWave();
    if (!filtered)
        return 0;
    const int n = click.Header().Samples;
    ChannelCrossings channels[2];
    for (int c = 0; c < 2; ++c)
        channels[c] = FindCrossings(filtered, n, c, ranges.start[static_cast<std::size_t>(c)],
                                    ranges.end[static_cast<std::size_t>(c)]);
    const ChannelCrossings& used = channels[1].largest > channels[0].largest ? channels[1] : channels[0];
    if (sweep)
        *sweep = CrossingSweep(used.times, g_InputWaveFormat.samplesPerSec);
    return static_cast<int>(used.times.size());
}
