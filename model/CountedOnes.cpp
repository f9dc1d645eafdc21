#include "model/CountedOnes.h"

#include <cmath>
#include <cstring>

namespace {

// The power of two above a normal float: its exponent one up, no mantissa.
float OctaveEnd(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits = (bits & 0x7F800000u) + 0x00800000u;
    float end;
    std::memcpy(&end, &bits, sizeof end);
    return end;
}

} // namespace

float CountedOnes(float count, std::uint32_t times)
{
    constexpr float Whole = 16777216.0f;   // 2^24: from here on a float has no room for one more
    while (times > 0) {
        if (!(count >= 1.0f) || count >= Whole) {
            // Below 1 (or not a number, or past every whole number) one step
            // at a time; from below 1 a single step reaches 1.
            count += 1.0f;
            --times;
            continue;
        }
        // Within the count's octave [2^e, 2^(e+1)) its spacing divides 1, so
        // each step is exact until the end of the octave; the step that
        // reaches it rounds to the coarser spacing above.
        const float octaveEnd = OctaveEnd(count);
        const auto exact = static_cast<std::uint32_t>(std::ceil(octaveEnd - count)) - 1;   // steps that stay below
        if (times <= exact)
            return count + static_cast<float>(times);
        count += static_cast<float>(exact);
        count += 1.0f;
        times -= exact + 1;
    }
    return count;
}
