#include "identification/AutoIdColours.h"

#include "session/AutoIdGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// One stretch of the scale: where its colour starts and which way each
// component moves, 25.5 per step (255 / 10), fractions truncated.
struct Stretch {
    std::array<double, 3> start;   // red, green, blue
    std::array<double, 3> slope;
};

constexpr std::array<Stretch, 5> Stretches{{
    {{0, 0, 0}, {0, 0, 1}},         // 0..10 black to blue
    {{0, 0, 255}, {0, 1, 0}},       // 11..20 blue to cyan
    {{0, 255, 255}, {0, 0, -1}},    // 21..30 cyan to green
    {{0, 255, 0}, {1, 0, 0}},       // 31..40 green to yellow
    {{255, 255, 0}, {0, -1, 0}},    // 41..50 yellow to red
}};

constexpr double Step = 25.5;

} // namespace

plat::ColourRef AutoIdScaleColour(int k)
{
    k = std::clamp(k, 0, AutoIdColourCount - 1);
    const int stretch = k <= 10 ? 0 : (k - 1) / 10;
    const int steps = k - 10 * stretch;
    plat::ColourRef colour = 0;
    for (int c = 0; c < 3; ++c) {
        const Stretch& s = Stretches[static_cast<std::size_t>(stretch)];
        const auto value = static_cast<plat::ColourRef>(std::trunc(s.start[c] + s.slope[c] * steps * Step));
        colour |= value << (8 * c);
    }
    return colour;
}

int AutoIdColourIndex(double weight, double halfLife)
{
    return TruncInRange(weight / halfLife * AutoIdColourCount, 0, AutoIdColourCount - 1);
}
