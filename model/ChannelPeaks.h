// The peak of each channel of a click: the largest absolute sample, with a
// sample of -32768 (whose absolute value does not fit 16 bits) counting as
// the full-scale 32767. Plain functions; MeasurePeaks belongs to the GUI thread.
#pragma once
#include <array>
#include <cstdint>

class OldClick;

// Peaks of n interleaved two-channel frames.
std::array<std::int16_t, 2> ChannelPeaks(const std::int16_t* frames, int n);

// Writes both peaks into header set 1 of the click; false without a waveform.
bool MeasurePeaks(OldClick& click);
