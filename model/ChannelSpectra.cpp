/*
 * Turns two-channel samples or ready real values into spectra, one channel at a time through a
 * single work array. Transform sizes the arrays itself; TransformReal works at the length left by
 * an earlier Prepare or Transform.
 */
#include "model/ChannelSpectra.h"

#include "model/DataWindow.h"
#include "model/Fft.h"

#include <algorithm>

void ChannelSpectra::Prepare(int log2Length)
{
    m = log2Length;
    const std::size_t length = std::size_t{1} << m;
    for (std::vector<float>& spectrum : channel)
        spectrum.assign(2 * length, 0.0f);
    real.assign(length, 0.0f);
}

void ChannelSpectra::Transform(const std::int16_t* frames, int n, int window, int log2Length)
{
    Prepare(log2Length);
    const int length = Length();
    for (int c = 0; c < 2; ++c) {
        // Removes the values of the channel before, and leaves an all-zero input when there are no
        // frames.
        std::fill(real.begin(), real.end(), 0.0f);
        if (n > 0)
            FftWindow(window, frames, c == 0 ? real.data() : nullptr, c == 1 ? real.data() : nullptr, n, length);
        RealFft(real.data(), channel[static_cast<std::size_t>(c)].data(), m);
    }
}

void ChannelSpectra::TransformReal(int c, const float* values, int count)
{
    const int length = Length();
    std::fill(real.begin(), real.end(), 0.0f);
    std::copy_n(values, std::clamp(count, 0, length), real.begin());
    RealFft(real.data(), channel[static_cast<std::size_t>(c)].data(), m);
}

int Log2Ceiling(int length)
{
    // A length of 1000 gives 10, and 0 to 2 give 1. The limit of 30 keeps the shift within a
    // 32-bit int.
    int m = 1;
    while ((1 << m) < length && m < 30)
        ++m;
    return m;
}
