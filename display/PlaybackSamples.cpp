/*
 * Works on 16-bit samples with wider intermediate values and cuts the results back into range, so
 * that loud input flattens instead of wrapping round. Gain and bit scaling change the caller's
 * buffer in place; the difference of two channels returns a new, shorter buffer, shifted by a lag
 * that NoiseReductionLag can supply.
 */
#include "display/PlaybackSamples.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float kGainLimit = 25000.0f;

std::int16_t Saturate(std::int32_t value)
{
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, INT16_MIN, INT16_MAX));
}

} // namespace

void ApplyPlaybackGain(std::int16_t* samples, std::size_t count, std::int16_t gainDb)
{
    // The factor in single precision, as the sound has always been scaled.
    const float factor = std::pow(10.0f, static_cast<float>(gainDb) * 0.05f);
    for (std::size_t i = 0; i < count; ++i) {
        const float product = static_cast<float>(samples[i]) * factor;
        // The test for NaN comes first because clamp would let it through, and casting it to an
        // integer is undefined.
        samples[i] = std::isnan(product) ? 0 : static_cast<std::int16_t>(std::clamp(product, -kGainLimit, kGainLimit));
    }
}

void ScaleToSixteenBits(std::int16_t* samples, std::size_t count, int bits)
{
    if (bits <= 0 || bits >= 16)
        return;
    // 12 bits give a factor of 16: 2047 becomes 32752, while 2048 would become 32768 and is cut to
    // 32767.
    const std::int32_t factor = std::int32_t{1} << (16 - bits);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = Saturate(samples[i] * factor);
}

int NoiseReductionLag(float maxDelayMs, std::uint32_t rate)
{
    // 1.5 ms at 11025 Hz is 16.5375, so a lag of 16 samples.
    const double lag = std::trunc(0.001 * static_cast<double>(maxDelayMs) * rate);
    // A delay setting far out of range is no lag any click could have.
    return static_cast<int>(std::clamp(std::isnan(lag) ? 0.0 : lag, -1e9, 1e9));
}

std::vector<std::int16_t> NoiseReducedDifference(const std::int16_t* frames, std::size_t n, int lag)
{
    // Widened before abs, since the absolute value of the smallest int does not fit an int.
    const std::size_t shift = static_cast<std::size_t>(std::abs(static_cast<long long>(lag)));
    if (n <= shift)
        return {};
    const std::size_t first0 = lag >= 0 ? 0 : shift;   // where channel 0 starts
    const std::size_t first1 = lag >= 0 ? shift : 0;   // where channel 1 starts
    std::vector<std::int16_t> out(n - shift);
    // Ten frames at lag 3 give seven samples, the first from channel 0 of frame 0 and channel 1 of
    // frame 3. Halving first keeps the extremes at 32767 and -32767.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::int16_t>(frames[2 * (i + first0)] / 2 - frames[2 * (i + first1) + 1] / 2);
    return out;
}
