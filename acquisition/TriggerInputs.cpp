#include "acquisition/TriggerInputs.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

#if defined(__SSE2__)
// Eight 16-bit values from memory.
__m128i Load8(const std::int16_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
// The even (channel 0) and the odd (channel 1) values of four frames as floats.
__m128 Channel0(__m128i frames)
{
    return _mm_cvtepi32_ps(_mm_srai_epi32(_mm_slli_epi32(frames, 16), 16));
}
__m128 Channel1(__m128i frames)
{
    return _mm_cvtepi32_ps(_mm_srai_epi32(frames, 16));
}
#endif

} // namespace

void SamplesAsFloats(const std::int16_t* samples, std::size_t count, float* out)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= count; i += 8) {
        // Each sample into the upper half of a 32-bit lane, shifted down with its sign.
        const __m128i v = Load8(samples + i);
        _mm_storeu_ps(out + i, _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(_mm_setzero_si128(), v), 16)));
        _mm_storeu_ps(out + i + 4, _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpackhi_epi16(_mm_setzero_si128(), v), 16)));
    }
#endif
    for (; i < count; ++i)
        out[i] = static_cast<float>(samples[i]);
}

void DifferencesAsFloats(const std::int16_t* frames, const std::int16_t* later, std::size_t count, float* out)
{
    std::size_t f = 0;
#if defined(__SSE2__)
    for (; f + 4 <= count; f += 4) {
        const __m128 channel0 = Channel0(Load8(frames + 2 * f));
        _mm_storeu_ps(out + f, later ? _mm_sub_ps(channel0, Channel1(Load8(later + 2 * f))) : channel0);
    }
#endif
    for (; f < count; ++f)
        out[f] = static_cast<float>(frames[2 * f]) - (later ? static_cast<float>(later[2 * f + 1]) : 0.0f);
}
