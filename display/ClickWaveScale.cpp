/*
 * Turns the client size, sample peak and bit depth into plot geometry and scale factors, and
 * subtracts one channel from the other at a delay. No function keeps state; CurrentWaveView alone
 * reads a global, the display settings. WavePanes gives the band count that WaveYScale divides by,
 * and DelaySamples the delay that CalcDifferenceTrace takes.
 */
#include "display/ClickWaveScale.h"

#include "display/SafeNumbers.h"
#include "model/SettingsBlocks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

WavePlotArea WavePlotAreaFor(int clientWidth, int clientHeight, int charWidth, int charHeight)
{
    const int margin = (3 * charHeight) / 2;
    return {4 * charWidth, margin, clientWidth - 2 * charWidth, clientHeight - margin};
}

WaveView CurrentWaveView()
{
    if (g_DisplayParams.waveBothViews)
        return WaveView::Both;
    return g_DisplayParams.wavePhaseDelayed ? WaveView::PhaseDelayed : WaveView::Normal;
}

int WavePanes(WaveView view)
{
    switch (view) {
    case WaveView::PhaseDelayed:
        return 1;
    case WaveView::Both:
        return 3;
    case WaveView::Normal:
        break;
    }
    return 2;
}

int WaveScaleExponent(int peak, int bits)
{
    // A peak below 1 counts as 1, since log2(0) is not finite. With 16 bits a peak of 1000 gives e
    // = 9 and 14 - 9 = 5, magnifying it to 32000.
    const int e = static_cast<int>(std::log2(static_cast<double>(std::max(peak, 1))));
    return (bits - 2) - e;
}

float WaveYScale(const WavePlotArea& area, int bits, int panes, double gain)
{
    const double full = std::ldexp(1.0, bits);
    return static_cast<float>((area.bottom - area.top) / full / std::max(panes, 1) * gain * 0.95);
}

int LargestSample(std::span<const std::int16_t> frames)
{
    int largest = 0;
    for (std::int16_t sample : frames)
        largest = std::max<int>(largest, sample);
    return largest;
}

std::int32_t DelaySamples(double maxDelayMs, double sampleRate)
{
    return SaturateInt(0.001 * maxDelayMs * sampleRate);
}

DifferenceTrace CalcDifferenceTrace(std::span<const std::int16_t> frames, std::int32_t delay)
{
    DifferenceTrace trace;
    trace.delay = delay;
    const std::int64_t n = static_cast<std::int64_t>(frames.size() / 2);
    // Widened first: the magnitude of the lowest 32-bit delay does not fit in 32 bits.
    const std::int64_t shift = std::llabs(static_cast<long long>(delay));
    if (shift >= n)
        return trace;
    const std::size_t count = static_cast<std::size_t>(n - shift);
    trace.values.resize(count);
    // The later channel is read `shift` frames further on.
    const std::size_t first0 = delay > 0 ? 0 : static_cast<std::size_t>(shift);
    const std::size_t first1 = delay > 0 ? static_cast<std::size_t>(shift) : 0;
    for (std::size_t i = 0; i < count; ++i) {
        // With 5 frames and d = 2 there are 3 values, the first being ch0[0] - ch1[2]. Two 16-bit
        // samples can differ by 65535, hence the 32-bit value.
        const std::int32_t value = std::int32_t{frames[2 * (i + first0)]} - frames[2 * (i + first1) + 1];
        trace.values[i] = value;
        trace.peak = std::max(trace.peak, static_cast<float>(std::abs(value)));
    }
    return trace;
}
