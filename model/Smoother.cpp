#include "model/Smoother.h"

#include <cmath>
#include <cstdlib>

namespace {

// The integer part of the input, made non-negative. Converting a value beyond
// the integer range (or not a number) is undefined, so the truncation is done
// in floating point; not a number counts as 0.
float Magnitude(float x)
{
    const float v = std::fabs(std::trunc(x));
    return v == v ? v : 0.0f;
}

} // namespace

iirf::iirf(float constant, int channels, float initialState, float secondConstant)
    : constant_{constant, secondConstant >= 0.0f ? secondConstant : constant},
      complement_{1.0f - constant_[0], 1.0f - constant_[1]},
      state_(static_cast<std::size_t>(channels > 0 ? channels : 0), initialState)
{
}

void iirf::Run(const float* in, float* out, std::uint8_t selector)
{
    const int s = selector != 0 ? 1 : 0;
    for (std::size_t c = 0; c < state_.size(); ++c) {
        float state = complement_[s] * state_[c];
        state += Magnitude(in[c]) * constant_[s];
        state_[c] = state;
        out[c] = state;
    }
}

void iirf::Seed(const float* in, std::size_t frames)
{
    if (frames == 0)
        return;
    const std::size_t channels = state_.size();
    for (std::size_t c = 0; c < channels; ++c) {
        double sum = 0.0;
        for (std::size_t f = 0; f < frames; ++f)
            sum += Magnitude(in[f * channels + c]);
        state_[c] = static_cast<float>(sum / static_cast<double>(frames));
    }
}
