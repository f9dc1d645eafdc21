// What playback does to the samples it sends to the sound card: the gain,
// the lift of recordings of fewer than 16 bits to full scale, and the
// noise-reduced difference of the two hydrophones.
//
// Threads: pure functions, any thread.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Each sample times 10^(gain / 20), cut to [-25000, 25000]; also at 0 dB,
// where it only cuts. A product that is no number (an infinite factor
// times 0) gives 0.
void ApplyPlaybackGain(std::int16_t* samples, std::size_t count, std::int16_t gainDb);

// Each sample times 2^(16 - bits), cut to the 16-bit range, so that a
// recording of fewer bits plays at full scale. Only for 0 < bits < 16:
// other values leave the samples as they are.
void ScaleToSixteenBits(std::int16_t* samples, std::size_t count, int bits);

// The lag of the noise-reduced difference: trunc(maximum delay (ms) x rate
// / 1000) samples.
int NoiseReductionLag(float maxDelayMs, std::uint32_t rate);

// From n two-channel frames, the one-channel difference of n - |lag|
// samples: ch0[i]/2 - ch1[i + lag]/2 for lag >= 0, ch0[i - lag]/2 - ch1[i]/2
// otherwise (halves truncated toward zero). Empty when n <= |lag|.
std::vector<std::int16_t> NoiseReducedDifference(const std::int16_t* frames, std::size_t n, int lag);
