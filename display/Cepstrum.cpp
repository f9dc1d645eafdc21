/*
 * Turns a spectrum into the magnitudes of its transformed logarithm, refusing sizes the transform
 * cannot take.
 */
#include "display/Cepstrum.h"

#include "model/Fft.h"

#include <algorithm>
#include <bit>
#include <cmath>

std::optional<std::vector<float>> CepstrumOf(std::span<const float> spectrum)
{
    const std::size_t n = spectrum.size();
    if (n < 2 || !std::has_single_bit(n))
        return std::nullopt;
    std::vector<float> c(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i)
        if (spectrum[i] > 0.0f)
            c[i] = std::log(spectrum[i]);
    std::vector<float> transform(n, 0.0f);   // n / 2 complex values
    // The last argument is the exponent of n: 1024 values give 10.
    RealFft(c.data(), transform.data(), std::countr_zero(n));
    // Reused for the result, so the upper half stays 0.
    std::fill(c.begin(), c.end(), 0.0f);
    for (std::size_t k = 0; k < n / 2; ++k)
        c[k] = std::hypot(transform[2 * k], transform[2 * k + 1]);
    return c;
}
