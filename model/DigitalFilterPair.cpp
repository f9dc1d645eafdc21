/*
 * Turns poles and zeros into a section's real coefficients, with signs set so that the step
 * functions only add.
 */
#include "model/DigitalFilterPair.h"

#include <cmath>

FilterPair::FilterPair(int channels, FilterComplex pole, FilterComplex zero)
    : channels_(channels), order_(1), a1_(pole.real()), b1_(-zero.real()),
      history_(4 * static_cast<std::size_t>(channels > 0 ? channels : 0), 0.0)
{
}

// Pole 0.5+0.5i gives a1 = 1 and a2 = -0.5; zeros +1 and -1 give b1 = 0, b2 = -1.
FilterPair::FilterPair(int channels, FilterComplex pole, FilterComplex zero1, FilterComplex zero2)
    : channels_(channels), order_(2), a1_(2.0 * pole.real()), a2_(-std::norm(pole)),
      b1_(-(zero1 + zero2).real()), b2_((zero1 * zero2).real()),
      history_(4 * static_cast<std::size_t>(channels > 0 ? channels : 0), 0.0)
{
}

bool FilterPair::Finite() const
{
    return std::isfinite(a1_) && std::isfinite(a2_) && std::isfinite(b1_) && std::isfinite(b2_);
}
