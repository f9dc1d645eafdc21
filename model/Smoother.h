// iirf: a first-order smoother of absolute values, one state per channel,
// with two smoothing constants chosen per step by a selector:
//   state <- (1 - a) state + a |x|   (x truncated toward zero first).
// The first-level trigger smooths its background and its signal with it,
// once a frame; the step is inline so that it runs in the trigger's loop.
// Built, run and deleted by one thread (the detection thread); no locks.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

class iirf {
public:
    // A negative second constant means the first one serves both selectors.
    iirf(float constant, int channels, float initialState, float secondConstant);

    // One step for every channel: in and out hold one value a channel;
    // selector 0 or 1 picks the constant.
    void Run(const float* in, float* out, std::uint8_t selector)
    {
        const Stepper step = StepFor(selector);
        for (std::size_t c = 0; c < state_.size(); ++c)
            out[c] = state_[c] = step(state_[c], Magnitude(in[c]));
    }
    // One step's constants for a selector, as a value that a loop keeps in
    // registers: the new state from the old one and the input's Magnitude.
    struct Stepper {
        float complement, constant;
        float operator()(float state, float magnitude) const
        {
            float next = complement * state;
            next += magnitude * constant;
            return next;
        }
    };
    Stepper StepFor(std::uint8_t selector) const
    {
        const int s = selector != 0 ? 1 : 0;
        return {complement_[s], constant_[s]};
    }
    // A channel's state, for a loop that keeps it itself and puts it back.
    float State(int channel) const { return state_[static_cast<std::size_t>(channel)]; }
    void SetState(int channel, float state) { state_[static_cast<std::size_t>(channel)] = state; }
    // Magnitude of each of `count` values in place, each squared first when
    // `square` is set: the inputs of a run of steps.
    static void Magnitudes(float* values, std::size_t count, bool square);
    // Starts every channel at the mean of what Run would take in over
    // `frames` frames of `in` (one value a channel per frame); no frames
    // leave the states as they are.
    void Seed(const float* in, std::size_t frames);

    // The integer part of the input, made non-negative; not a number counts
    // as 0. Below 2^23 a float may have a fraction, and the truncation goes
    // through the integers (in range there); from 2^23 up, infinity too, it
    // is whole already. Not a number passes neither test. Written without
    // branches, so that a loop over many inputs runs in vectors.
    static float Magnitude(float x)
    {
        const float v = std::fabs(x);
        const bool small = v < 8388608.0f;
        const float whole = static_cast<float>(static_cast<std::int32_t>(small ? v : 0.0f));
        return small ? whole : (v == v ? v : 0.0f);
    }

private:
    float constant_[2];
    float complement_[2];
    std::vector<float> state_;
};
