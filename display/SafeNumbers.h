// Conversions of the display's floating-point coordinates and sample
// numbers to integers that never overflow: out-of-range values saturate
// and NaN becomes 0, so that a bad setting (a zero range, an infinite
// scale) draws off the pane instead of invoking undefined behaviour.
// Any thread.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

template <class Int>
Int SaturateTo(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max());
    if (value <= lo)
        return std::numeric_limits<Int>::min();
    if (value >= hi)
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);   // truncates toward zero
}

inline int SaturateInt(double value) { return SaturateTo<int>(value); }
inline std::uint32_t SaturateU32(double value) { return SaturateTo<std::uint32_t>(value); }

// A range or length that must divide: one that is not above 0 (or NaN) counts as 1.
inline double PositiveOrOne(double value)
{
    return value > 0.0 ? value : 1.0;
}
