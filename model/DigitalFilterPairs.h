// The cascade of a DigitalFilter run over frames of two 16-bit channels with
// both channels side by side in one vector of two doubles, the sections'
// histories held in registers across a run of frames, and optionally a
// second filter fused behind the first in the same pass. Every value is
// computed by the same operations in the same order as FilterPair does, so
// the samples are bit for bit those of filtering frame by frame.
//
// A first-order section runs as a second-order one whose second coefficients
// are 0: the terms it adds are zeros, which change no sum that is not itself
// zero, and the sign of a zero never reaches a 16-bit sample.
//
// Threads: the thread that owns the filters (the detection thread).
#pragma once
#include <cstddef>
#include <cstdint>

class DigitalFilter;

// `frameCount` frames in place through `first`, then (when not null)
// through `second`, each result truncated and saturated to 16 bits as
// FilterShorts does. Both filters must be two channels wide.
void FilterShortPairs(DigitalFilter& first, DigitalFilter* second, std::int16_t* frames, std::size_t frameCount);
