// Conversions of the trigger's float values into the integer fields and
// message parameters they are written to: truncated toward zero and
// saturated at the field's range, so that a value beyond it (a threshold
// above 32767, a veto level above 65535, an infinite ratio) stores the
// nearest bound instead of wrapping; a value that is not a number stores
// the lower bound.
//
// Threads: any (pure functions).
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

template <class Int>
Int SaturatedTruncate(double value, double low, double high)
{
    if (std::isnan(value) || value <= low)
        return static_cast<Int>(low);
    if (value >= high)
        return static_cast<Int>(high);
    return static_cast<Int>(value);
}

// ON and OFF in TriggerParams +24 and +22.
inline std::int16_t ThresholdField(double value)
{
    return SaturatedTruncate<std::int16_t>(value, 0.0, 32767.0);
}

// The overload veto level in TriggerParams +55.
inline std::uint16_t VetoLevelField(double value)
{
    return SaturatedTruncate<std::uint16_t>(value, 0.0, 65535.0);
}

// A level carried in the 32-bit lParam of a message.
inline std::int32_t LevelParam(double value)
{
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    if (std::isnan(value))
        return 0;
    return SaturatedTruncate<std::int32_t>(value, low, high);
}
