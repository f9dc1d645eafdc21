#include "model/Smoother.h"

iirf::iirf(float constant, int channels, float initialState, float secondConstant)
    : constant_{constant, secondConstant >= 0.0f ? secondConstant : constant},
      complement_{1.0f - constant_[0], 1.0f - constant_[1]},
      state_(static_cast<std::size_t>(channels > 0 ? channels : 0), initialState)
{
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
