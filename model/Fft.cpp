// Radix-2 decimation-in-frequency FFT, its inverse and the real FFT built on
// the complex one. Twiddle tables are kept per routine, per thread and per
// size, so transforms of sizes used before allocate and compute nothing,
// however the sizes alternate.
#include "model/Fft.h"

#include "model/SettingsBlocks.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <new>
#include <numbers>
#include <utility>
#include <vector>

namespace {

// Larger transforms cannot be held in memory (and their sizes overflow int).
constexpr int kMaxExponent = 30;

// A table of N/2 - 1 complex factors (interleaved re, im) for one exponent,
// filled by the given function of k = 1 .. N/2 - 1 and N. A table that failed
// to allocate is left invalid (exponent -1), so the next call of that size
// tries again. Its values depend on the size alone.
struct FactorTable {
    int exponent = -1;
    std::vector<float> factors;

    template <class Fill>
    bool prepare(int m, Fill fill)
    {
        if (m == exponent)
            return true;
        exponent = -1;
        const std::size_t n = std::size_t{1} << m;
        const std::size_t count = n / 2 > 0 ? n / 2 - 1 : 0;
        try {
            factors.assign(2 * count, 0.0f);
        } catch (const std::bad_alloc&) {
            factors = {};
            return false;
        }
        fill(factors.data(), count, n);
        exponent = m;
        return true;
    }
};

// W^k with W = (cos(2 pi / N), sign sin(2 pi / N)), entry k - 1 holding W^k,
// built by repeated multiplication in double precision.
bool prepareTwiddles(FactorTable& table, int m, double sign)
{
    return table.prepare(m, [sign](float* out, std::size_t count, std::size_t n) {
        const double angle = 2.0 * std::numbers::pi / static_cast<double>(n);
        const double wr = std::cos(angle), wi = sign * std::sin(angle);
        double re = wr, im = wi;
        for (std::size_t k = 0; k < count; ++k) {
            out[2 * k] = static_cast<float>(re);
            out[2 * k + 1] = static_cast<float>(im);
            const double next = re * wr - im * wi;
            im = re * wi + im * wr;
            re = next;
        }
    });
}

// (cos(2 pi k / N), sin(2 pi k / N)), each computed directly, for the real
// FFT's unpacking.
bool prepareRealFactors(FactorTable& table, int m)
{
    return table.prepare(m, [](float* out, std::size_t count, std::size_t n) {
        for (std::size_t k = 1; k <= count; ++k) {
            const double angle = 2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n);
            out[2 * (k - 1)] = static_cast<float>(std::cos(angle));
            out[2 * (k - 1) + 1] = static_cast<float>(std::sin(angle));
        }
    });
}

// Swaps complex values into natural order after the decimation in frequency.
void bitReverse(float* x, std::size_t n)
{
    std::size_t j = 0;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        std::size_t k = n / 2;
        while (k <= j) {
            j -= k;
            k /= 2;
        }
        j += k;
        if (i < j) {
            std::swap(x[2 * i], x[2 * j]);
            std::swap(x[2 * i + 1], x[2 * j + 1]);
        }
    }
}

// The butterflies of every stage, then the reordering. Each group of 2 span
// values is walked contiguously; every value sees the same operations as in
// the textbook loop order (factor W^(j step) for offset j in its group).
void transform(float* x, int m, const FactorTable& table)
{
    const std::size_t n = std::size_t{1} << m;
    const float* w = table.factors.data();
    for (int s = 0; s < m; ++s) {
        const std::size_t span = n >> (s + 1);
        const std::size_t step = std::size_t{1} << s;
        for (std::size_t g = 0; g < n; g += 2 * span) {
            float* a = x + 2 * g;
            float* b = x + 2 * (g + span);
            {
                const float ar = a[0], ai = a[1], br = b[0], bi = b[1];
                a[0] = ar + br;
                a[1] = ai + bi;
                b[0] = ar - br;
                b[1] = ai - bi;
            }
            for (std::size_t j = 1; j < span; ++j) {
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
    bitReverse(x, n);
}

// One table per exponent, made on its first use.
using FactorTables = std::array<FactorTable, kMaxExponent + 1>;

thread_local FactorTables t_forward;
thread_local FactorTables t_inverse;
thread_local FactorTables t_real;

unsigned inputSampleRate()
{
    return g_InputWaveFormat.samplesPerSec;
}

} // namespace

int ComplexFft(float* data, int m)
{
    if (m <= 0)
        return 0;
    if (m > kMaxExponent)
        return 1;
    FactorTable& table = t_forward[static_cast<std::size_t>(m)];
    if (!prepareTwiddles(table, m, -1.0))
        return 1;
    transform(data, m, table);
    return 0;
}

int InverseRealFft(float* data, int m)
{
    if (m <= 0)
        return 0;
    if (m > kMaxExponent)
        return 1;
    FactorTable& table = t_inverse[static_cast<std::size_t>(m)];
    if (!prepareTwiddles(table, m, +1.0))
        return 1;
    transform(data, m, table);
    const std::size_t n = std::size_t{1} << m;
    const float scale = 1.0f / static_cast<float>(n);
    for (std::size_t i = 0; i < 2 * n; ++i)
        data[i] *= scale;
    return 0;
}

void RealFft(float* in, float* out, int m)
{
    // A one-point transform has no bins below the Nyquist bin.
    if (m <= 0 || m > kMaxExponent)
        return;
    if (ComplexFft(in, m - 1) != 0)
        return;
    FactorTable& real = t_real[static_cast<std::size_t>(m)];
    if (!prepareRealFactors(real, m))
        return;
    const std::size_t half = std::size_t{1} << (m - 1);
    const float* z = in;
    out[0] = z[0] + z[1];
    out[1] = 0.0f;
    const float* cs = real.factors.data();
    for (std::size_t k = 1; k < half; ++k) {
        const float ar = z[2 * k], ai = z[2 * k + 1];
        const float br = z[2 * (half - k)], bi = z[2 * (half - k) + 1];
        const float c = cs[2 * (k - 1)], s = cs[2 * (k - 1) + 1];
        const float er = (ar + br) / 2, ei = (ai - bi) / 2;
        const float orr = (ar - br) / 2, oi = (ai + bi) / 2;
        out[2 * k] = er + c * oi - s * orr;
        out[2 * k + 1] = ei - s * oi - c * orr;
    }
}

long double BinToFrequency(float bin, int n)
{
    if (n == 0)
        return 0.0L;
    return static_cast<long double>(inputSampleRate()) * bin / n;
}

int FrequencyToBin(unsigned int frequency, int n)
{
    const unsigned rate = inputSampleRate();
    if (rate == 0 || n < 2)
        return 0;
    const std::uint64_t bin = static_cast<std::uint64_t>(frequency) * static_cast<std::uint64_t>(n) / rate;
    const std::uint64_t top = static_cast<std::uint64_t>(n / 2 - 1);
    return static_cast<int>(bin > top ? top : bin);
}
