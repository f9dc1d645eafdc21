// The arithmetic of the click waveform window: where the plot goes in the
// client area, how many traces it stacks, the power-of-two magnification
// that fits the largest sample into a band, and the phase-delayed
// difference of the two channels. Plain functions on values; the window
// (ClickWave.h) keeps the results.
//
// Threads: any.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

// The plot area in the window's client pixels.
struct WavePlotArea {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const WavePlotArea&) const = default;
};

// Four character widths on the left, two on the right, one and a half
// character heights above and below.
WavePlotArea WavePlotAreaFor(int clientWidth, int clientHeight, int charWidth, int charHeight);

// The three views of the waveform: both channels, their phase-delayed
// difference, or both together.
enum class WaveView { Normal, PhaseDelayed, Both };

// The view the display settings select (WaveBothViews wins).
WaveView CurrentWaveView();
// Traces stacked in a view: 2, 1 and 3.
int WavePanes(WaveView view);

// The power of two that magnifies a peak of this size to between a quarter
// and a half of full scale at this input bit depth: (bits - 2) - floor(log2 peak).
int WaveScaleExponent(int peak, int bits);

// Pixels per sample unit of a band: ((bottom - top) / 2^bits) / panes x gain x 0.95.
float WaveYScale(const WavePlotArea& area, int bits, int panes, double gain);

// The largest sample value of either channel of interleaved frames (signed, not
// its magnitude), at least 0.
int LargestSample(std::span<const std::int16_t> frames);

// The phase-delayed trace: channel 0 minus channel 1 shifted by d samples,
// n - |d| values long and empty when |d| is not below n. A trace and the d
// it was made with always travel together.
struct DifferenceTrace {
    std::vector<std::int32_t> values;
    float peak = 0.0f;          // the largest magnitude
    std::int32_t delay = 0;     // d
};

// d for a largest delay in milliseconds at a sample rate, truncated toward zero.
std::int32_t DelaySamples(double maxDelayMs, double sampleRate);
// For d > 0 value[i] = ch0[i] - ch1[i + d]; otherwise ch0[i + |d|] - ch1[i].
DifferenceTrace CalcDifferenceTrace(std::span<const std::int16_t> frames, std::int32_t delay);
