// iirf: a first-order smoother of absolute values, one state per channel,
// with two smoothing constants chosen per step by a selector:
//   state <- (1 - a) state + a |x|   (x truncated toward zero first).
// The first-level trigger smooths its background and its signal with it.
// Built, run and deleted by one thread (the detection thread); no locks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class iirf {
public:
    // A negative second constant means the first one serves both selectors.
    iirf(float constant, int channels, float initialState, float secondConstant);

    // One step for every channel: in and out hold one value a channel;
    // selector 0 or 1 picks the constant.
    void Run(const float* in, float* out, std::uint8_t selector);
    // Starts every channel at the mean of what Run would take in over
    // `frames` frames of `in` (one value a channel per frame); no frames
    // leave the states as they are.
    void Seed(const float* in, std::size_t frames);

private:
    float constant_[2];
    float complement_[2];
    std::vector<float> state_;
};
