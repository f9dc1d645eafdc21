// Filter records for the filter tests, at the program's default 44100 Hz.
#pragma once

#include "model/FilterDesign.h"
#include "model/SettingsBlocks.h"

#include <cstdint>
#include <numbers>

namespace filter_test {

inline constexpr unsigned kRate = 44100;
inline constexpr double kPi = std::numbers::pi;

inline DigitalFilterParams Record(int type, int band, int order, float ripple = 2.0f, int low = 2000,
                                  int high = 10000)
{
    DigitalFilterParams p;
    p.type = static_cast<std::int16_t>(type);
    p.band = static_cast<std::int16_t>(band);
    p.order = order;
    p.rippleDb = ripple;
    p.lowCut = low;
    p.highCut = high;
    return p;
}

} // namespace filter_test
