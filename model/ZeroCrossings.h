// Zero crossings of a click's filtered waveform within given frame ranges,
// and the frequency sweep they imply. GUI thread only (the filtered
// waveform is a cache of the click made with the current settings).
#pragma once
#include "model/OldClick.h"

#include <vector>

// Up to this many crossings are kept per channel.
inline constexpr int kMaxZeroCrossings = 128;

struct ChannelCrossings {
    std::vector<double> times;   // in frames, placed by linear interpolation
    int largest = 0;             // largest absolute sample next to a crossing
};

// Crossings of one channel of n interleaved frames over frames first+1..last.
ChannelCrossings FindCrossings(const std::int16_t* frames, int n, int channel, int first, int last);

// The sweep in kHz per ms of crossing times: the slope of a straight line
// through the frequency implied by each pair of neighbours against time.
// 0 for fewer than 3 crossings.
float CrossingSweep(const std::vector<double>& times, double sampleRate);

// The crossing count of the channel with the larger crossing maximum
// (channel 0 on ties); its sweep goes to sweep when given. 0 without a waveform.
int ZeroCrossings(OldClick& click, const ClickRanges& ranges, float* sweep);
