/*
 * Does the smoother's work around its steps: setting the constants, starting the states from real
 * input and turning a run of inputs into magnitudes in bulk. Seed and Magnitudes apply the same
 * truncation as Run, so their results fit its steps.
 */
#include "model/Smoother.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// complement_ is computed from constant_, which works because the class declares constant_ first.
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
        // Channels are interleaved: with 2 of them, frame 3 of channel 1 is in[7].
        for (std::size_t f = 0; f < frames; ++f)
            sum += Magnitude(in[f * channels + c]);
        state_[c] = static_cast<float>(sum / static_cast<double>(frames));
    }
}

void iirf::Magnitudes(float* values, std::size_t count, bool square)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    // Magnitude on four values at once, lane by lane the same steps.
    const __m128 sign = _mm_set1_ps(-0.0f);
    const __m128 limit = _mm_set1_ps(8388608.0f);
    for (; i + 4 <= count; i += 4) {
        __m128 x = _mm_loadu_ps(values + i);
        if (square)
            x = _mm_mul_ps(x, x);
        const __m128 v = _mm_andnot_ps(sign, x);
        const __m128 small = _mm_cmplt_ps(v, limit);
        // Lanes at the limit or above are zeroed before the integer conversion, whose range large
        // floats exceed.
        const __m128 whole = _mm_cvtepi32_ps(_mm_cvttps_epi32(_mm_and_ps(small, v)));
        const __m128 large = _mm_and_ps(v, _mm_cmpord_ps(v, v));
        _mm_storeu_ps(values + i, _mm_or_ps(_mm_and_ps(small, whole), _mm_andnot_ps(small, large)));
    }
#endif
    for (; i < count; ++i)
        values[i] = Magnitude(square ? values[i] * values[i] : values[i]);
}
