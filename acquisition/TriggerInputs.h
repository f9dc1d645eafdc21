// The buffer's 16-bit samples as the first-level trigger's floats, a run of
// frames at a time, in vectors where the processor has them: every value
// is the one the plain conversion (and subtraction) gives.
//
// Threads: any (pure functions over the caller's memory).
#pragma once
#include <cstddef>
#include <cstdint>

// Each of `count` samples as a float.
void SamplesAsFloats(const std::int16_t* samples, std::size_t count, float* out);
// For each of `frames` two-channel frames: channel 0 minus channel 1 of the
// frame as far on from `later` (channel 0 alone when `later` is null).
void DifferencesAsFloats(const std::int16_t* frames, const std::int16_t* later, std::size_t count, float* out);
