// The FFT routines as they were before they were vectorized: a plain radix-2
// decimation in frequency with a while-loop bit reversal. Kept as the
// reference the vectorized routines must match bit for bit, and as the
// baseline of their benchmark.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>
#include <vector>

namespace fft_reference {

// W^k, entry k - 1 holding W^k for k = 1 .. N/2 - 1, by repeated
// multiplication in double precision.
inline const std::vector<float>& Twiddles(int m, double sign)
{
    // One set of tables per thread, so filling them needs no lock. Index 0 takes negative signs
    // and index 1 positive ones, and the 31 entries allow m from 0 to 30.
    thread_local std::array<std::vector<float>, 31> tables[2];
    std::vector<float>& out = tables[sign > 0][static_cast<std::size_t>(m)];
    const std::size_t n = std::size_t{1} << m;
    // Below n = 4 the table stays empty, and Transform does not read it then: with n = 2 its only
    // span is 1 and the inner loop does not run.
    if (out.empty() && n >= 4) {
        out.resize(2 * (n / 2 - 1));
        const double angle = 2.0 * std::numbers::pi / static_cast<double>(n);
        const double wr = std::cos(angle), wi = sign * std::sin(angle);
        double re = wr, im = wi;
        for (std::size_t k = 0; k < n / 2 - 1; ++k) {
            out[2 * k] = static_cast<float>(re);
            out[2 * k + 1] = static_cast<float>(im);
            // The next line still needs the old re, so the new real part waits here.
            const double next = re * wr - im * wi;
            im = re * wi + im * wr;
            re = next;
        }
    }
    return out;
}

// Works in place on 2^m complex values stored as re, im pairs and does not scale. The butterflies
// leave the result in bit-reversed order, which the last loop undoes.
inline void Transform(float* x, int m, double sign)
{
    const std::size_t n = std::size_t{1} << m;
    const float* w = Twiddles(m, sign).data();
    for (int s = 0; s < m; ++s) {
        const std::size_t span = n >> (s + 1);
        const std::size_t step = std::size_t{1} << s;
        for (std::size_t g = 0; g < n; g += 2 * span) {
            float* a = x + 2 * g;
            float* b = x + 2 * (g + span);
            {
                // For j = 0 the factor is 1, which the table does not hold, so this butterfly is
                // done without it.
                const float ar = a[0], ai = a[1], br = b[0], bi = b[1];
                a[0] = ar + br;
                a[1] = ai + bi;
                b[0] = ar - br;
                b[1] = ai - bi;
            }
            for (std::size_t j = 1; j < span; ++j) {
                // With n = 8, s = 1 and j = 1 the step is 2, which picks entry 1, holding W^2.
                const float* f = w + 2 * (j * step - 1);
                const float ar = a[2 * j], ai = a[2 * j + 1];
                const float br = b[2 * j], bi = b[2 * j + 1];
                const float dr = ar - br, di = ai - bi;
                a[2 * j] = ar + br;
                a[2 * j + 1] = ai + bi;
                b[2 * j] = dr * f[0] - di * f[1];
                b[2 * j + 1] = dr * f[1] + di * f[0];
            }
        }
    }
    // j is i with its bits reversed, stepped by adding one from the top bit down: for n = 8 it
    // runs 4, 2, 6, 1, 5, 3. The first and last index map to themselves and are left out.
    std::size_t j = 0;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        std::size_t k = n / 2;
        while (k <= j) {
            j -= k;
            k /= 2;
        }
        j += k;
        // Without this test a pair would be swapped twice and end up where it began.
        if (i < j) {
            std::swap(x[2 * i], x[2 * j]);
            std::swap(x[2 * i + 1], x[2 * j + 1]);
        }
    }
}

inline void ComplexFft(float* data, int m)
{
    if (m > 0)
        Transform(data, m, -1.0);
}

// Takes 2^m complex values, not a half spectrum, and undoes ComplexFft up to rounding.
inline void InverseRealFft(float* data, int m)
{
    if (m <= 0)
        return;
    Transform(data, m, +1.0);
    const std::size_t n = std::size_t{1} << m;
    const float scale = 1.0f / static_cast<float>(n);
    for (std::size_t i = 0; i < 2 * n; ++i)
        data[i] *= scale;
}

// (cos(2 pi k / N), sin(2 pi k / N)), entry k - 1 for k = 1 .. N/2 - 1.
inline const std::vector<float>& RealFactors(int m)
{
    thread_local std::array<std::vector<float>, 31> tables;
    std::vector<float>& out = tables[static_cast<std::size_t>(m)];
    const std::size_t n = std::size_t{1} << m;
    if (out.empty() && n >= 4) {
        out.resize(2 * (n / 2 - 1));
        for (std::size_t k = 1; k < n / 2; ++k) {
            const double angle = 2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n);
            out[2 * (k - 1)] = static_cast<float>(std::cos(angle));
            out[2 * (k - 1) + 1] = static_cast<float>(std::sin(angle));
        }
    }
    return out;
}

// Treats the 2^m real inputs as half as many complex values, transforms them in place, so in is
// overwritten, and then separates the spectra of the even and odd samples. Bins 0 to half - 1 are
// written; bin half is not. The two buffers must not overlap, since the loop reads mirrored bins
// after writing lower ones.
inline void RealFft(float* in, float* out, int m)
{
    if (m <= 0)
        return;
    ComplexFft(in, m - 1);
    const std::size_t half = std::size_t{1} << (m - 1);
    const float* z = in;
    out[0] = z[0] + z[1];
    out[1] = 0.0f;
    const float* cs = RealFactors(m).data();
    for (std::size_t k = 1; k < half; ++k) {
        const float ar = z[2 * k], ai = z[2 * k + 1];
        const float br = z[2 * (half - k)], bi = z[2 * (half - k) + 1];
        const float c = cs[2 * (k - 1)], s = cs[2 * (k - 1) + 1];
        // (er, ei) is the even samples' bin and (oi, -orr) the odd samples' bin, which is turned
        // by (c, -s) and added.
        const float er = (ar + br) / 2, ei = (ai - bi) / 2;
        const float orr = (ar - br) / 2, oi = (ai + bi) / 2;
        out[2 * k] = er + c * oi - s * orr;
        out[2 * k + 1] = ei - s * oi - c * orr;
    }
}

} // namespace fft_reference
