// Radix-2 decimation-in-frequency FFT, its inverse and the real FFT built on
// the complex one. Tables are kept per routine, per thread and per size, so
// transforms of sizes used before allocate and compute nothing, however the
// sizes alternate.
//
// The butterflies run four at a time in SSE2 registers on the real and
// imaginary parts held apart, two stages per pass over the values. Every
// value goes through exactly the operations of the textbook scalar loop, on
// the same operands in the same order, and nothing is fused (ISO C++ mode
// keeps contraction off, and SSE2 has no fused multiply-add), so the results
// are the same floats, bit for bit, as the scalar loop's: click files and
// detections depend on them.
#include "model/Fft.h"

#include "model/SettingsBlocks.h"

#include <emmintrin.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>
#include <numbers>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Larger transforms cannot be held in memory (and their sizes overflow int).
constexpr int kMaxExponent = 30;

// Transforms of fewer values run the plain scalar loops.
constexpr int kMinVectorExponent = 4;

using Vec = __m128;

Vec load(const float* p) { return _mm_loadu_ps(p); }
void store(float* p, Vec v) { _mm_storeu_ps(p, v); }

Vec reversed(Vec v) { return _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 1, 2, 3)); }

// Four interleaved complex values at p, their real and imaginary parts apart.
void loadApart(const float* p, Vec& re, Vec& im)
{
    const Vec low = load(p), high = load(p + 4);
    re = _mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0));
    im = _mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1));
}

// The factors one size needs, in arrays that fail to allocate as a whole: a
// table left invalid (exponent -1) is tried again by the next call of its
// size. Their values depend on the size alone.
struct Table {
    int exponent = -1;
    std::vector<float> re, im;
    std::vector<std::uint32_t> order;

    // Sizes the arrays for N = 2^m (re and im of the given length, order of
    // N/16 entries from the vector exponent on) and calls fill(*this, N).
    template <class Fill>
    bool prepare(int m, std::size_t length, Fill fill)
    {
        if (m == exponent)
            return true;
        exponent = -1;
        const std::size_t n = std::size_t{1} << m;
        try {
            re.assign(length, 1.0f);
            im.assign(length, 0.0f);
            order.assign(m >= kMinVectorExponent ? n / 16 : 0, 0);
        } catch (const std::bad_alloc&) {
            *this = {};
            return false;
        }
        fill(*this, n);
        exponent = m;
        return true;
    }
};

// The butterflies' factors, W^k with W = (cos(2 pi / N), sign sin(2 pi / N))
// built by repeated multiplication in double precision, stored per stage:
// stage s (span N / 2^(s+1), step 2^s) at offset N - N / 2^s, entry j
// holding W^(j step) (entry 0, never used, holds 1). With them, for the
// vector passes, the bit reversal of the N/16 block numbers.
bool prepareTwiddles(Table& table, int m, double sign)
{
    return table.prepare(m, std::size_t{1} << m, [m, sign](Table& t, std::size_t n) {
        const double angle = 2.0 * std::numbers::pi / static_cast<double>(n);
        const double wr = std::cos(angle), wi = sign * std::sin(angle);
        double re = wr, im = wi;
        for (std::size_t k = 1; k < n / 2; ++k) {
            for (int s = 0; s < m && k % (std::size_t{1} << s) == 0; ++s) {
                const std::size_t at = n - (n >> s) + (k >> s);
                t.re[at] = static_cast<float>(re);
                t.im[at] = static_cast<float>(im);
            }
            const double next = re * wr - im * wi;
            im = re * wi + im * wr;
            re = next;
        }
        const int bits = m - 4;
        for (std::size_t q = 1; q < t.order.size(); ++q)
            t.order[q] = (t.order[q >> 1] >> 1) | static_cast<std::uint32_t>((q & 1) << (bits - 1));
    });
}

// (cos(2 pi k / N), sin(2 pi k / N)) at entry k, each computed directly, for
// the real FFT's unpacking (entry 0 unused).
bool prepareRealFactors(Table& table, int m)
{
    return table.prepare(m, std::size_t{1} << (m - 1), [](Table& t, std::size_t n) {
        for (std::size_t k = 1; k < n / 2; ++k) {
            const double angle = 2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n);
            t.re[k] = static_cast<float>(std::cos(angle));
            t.im[k] = static_cast<float>(std::sin(angle));
        }
    });
}

// The textbook loops on the interleaved values, for the smallest sizes: the
// butterflies a + b, (a - b) W^(j step) of every stage (no factor for j = 0),
// then the swaps into natural order.
void scalarTransform(float* x, std::size_t n, const Table& table)
{
    for (std::size_t span = n / 2, at = 0; span >= 1; at += span, span /= 2) {
        const float* wr = table.re.data() + at;
        const float* wi = table.im.data() + at;
        for (std::size_t g = 0; g < n; g += 2 * span) {
            float* a = x + 2 * g;
            float* b = x + 2 * (g + span);
            for (std::size_t j = 0; j < span; ++j) {
                const float ar = a[2 * j], ai = a[2 * j + 1];
                const float br = b[2 * j], bi = b[2 * j + 1];
                const float dr = ar - br, di = ai - bi;
                a[2 * j] = ar + br;
                a[2 * j + 1] = ai + bi;
                b[2 * j] = j == 0 ? dr : dr * wr[j] - di * wi[j];
                b[2 * j + 1] = j == 0 ? di : dr * wi[j] + di * wr[j];
            }
        }
    }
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

// Four butterflies without factor: a + b into a, a - b into b.
void sumsAndDifferences(Vec& ar, Vec& ai, Vec& br, Vec& bi)
{
    const Vec dr = _mm_sub_ps(ar, br), di = _mm_sub_ps(ai, bi);
    ar = _mm_add_ps(ar, br);
    ai = _mm_add_ps(ai, bi);
    br = dr;
    bi = di;
}

// Four butterflies: a + b into a, (a - b) (fr, fi) into b; when first, the
// first lane is the first of its group and gets a - b alone (factor W^0).
template <bool first = false>
void butterflies(Vec& ar, Vec& ai, Vec& br, Vec& bi, Vec fr, Vec fi)
{
    const Vec dr = _mm_sub_ps(ar, br), di = _mm_sub_ps(ai, bi);
    ar = _mm_add_ps(ar, br);
    ai = _mm_add_ps(ai, bi);
    br = _mm_sub_ps(_mm_mul_ps(dr, fr), _mm_mul_ps(di, fi));
    bi = _mm_add_ps(_mm_mul_ps(dr, fi), _mm_mul_ps(di, fr));
    if constexpr (first) {
        br = _mm_move_ss(br, dr);
        bi = _mm_move_ss(bi, di);
    }
}

// The stage of span 4 left when the others pair up, a group of eight values
// at a time.
void stageOfSpan4(float* re, float* im, std::size_t n, const float* wr, const float* wi)
{
    const Vec fr = load(wr), fi = load(wi);
    for (std::size_t g = 0; g < n; g += 8) {
        Vec ar = load(re + g), ai = load(im + g), br = load(re + g + 4), bi = load(im + g + 4);
        butterflies<true>(ar, ai, br, bi, fr, fi);
        store(re + g, ar);
        store(im + g, ai);
        store(re + g + 4, br);
        store(im + g + 4, bi);
    }
}

// Two stages in one pass (span and span / 2, span of 8 or more): a group of
// 2 span values is four quarters; the first stage pairs quarters 0 and 2, 1
// and 3 (factors w[j], w[j + span / 2]), the second 0 and 1, 2 and 3 (its
// factors v[j]). Values come from read(index, re, im), four at a time, and
// go to the parts held apart.
template <class Read>
void stagePair(float* re, float* im, std::size_t n, std::size_t span, const float* wr, const float* wi,
               const float* vr, const float* vi, Read read)
{
    const std::size_t quarter = span / 2;
    const auto sixteen = [&](std::size_t at, std::size_t j, auto first) {
        Vec r0, r1, r2, r3, i0, i1, i2, i3;
        read(at, r0, i0);
        read(at + quarter, r1, i1);
        read(at + span, r2, i2);
        read(at + span + quarter, r3, i3);
        butterflies<first>(r0, i0, r2, i2, load(wr + j), load(wi + j));
        butterflies(r1, i1, r3, i3, load(wr + j + quarter), load(wi + j + quarter));
        const Vec fr = load(vr + j), fi = load(vi + j);
        butterflies<first>(r0, i0, r1, i1, fr, fi);
        butterflies<first>(r2, i2, r3, i3, fr, fi);
        store(re + at, r0);
        store(re + at + quarter, r1);
        store(re + at + span, r2);
        store(re + at + span + quarter, r3);
        store(im + at, i0);
        store(im + at + quarter, i1);
        store(im + at + span, i2);
        store(im + at + span + quarter, i3);
    };
    for (std::size_t g = 0; g < n; g += 2 * span) {
        sixteen(g, 0, std::true_type{});
        for (std::size_t j = 4; j < quarter; j += 4)
            sixteen(g + j, j, std::false_type{});
    }
}

// The last two stages (span 2 with factor w for j = 1, then span 1) on four
// groups of four values at a time, each value then multiplied by *scale if
// given and stored interleaved at its bit-reversed place in x. Value 16 p + e goes to rev(e) N/16 + rev(p), with
// rev(e) over 4 bits (value k of the p-th block's group l: e = 4 l + k,
// rev(e) = 4 rev(k) + rev(l) with rev over 2 bits).
void lastStagesInOrder(const float* re, const float* im, float* x, std::size_t n, float wr, float wi,
                       const std::uint32_t* order, const float* scale)
{
    const Vec fr = _mm_set1_ps(wr), fi = _mm_set1_ps(wi);
    const Vec factor = _mm_set1_ps(scale ? *scale : 1.0f);
    const std::size_t sixteenth = n / 16;
    const std::size_t reversed2[4] = {0, 2, 1, 3};
    for (std::size_t g = 0; g < n; g += 16) {
        Vec r[4] = {load(re + g), load(re + g + 4), load(re + g + 8), load(re + g + 12)};
        Vec i[4] = {load(im + g), load(im + g + 4), load(im + g + 8), load(im + g + 12)};
        _MM_TRANSPOSE4_PS(r[0], r[1], r[2], r[3]);
        _MM_TRANSPOSE4_PS(i[0], i[1], i[2], i[3]);
        sumsAndDifferences(r[0], i[0], r[2], i[2]);
        butterflies(r[1], i[1], r[3], i[3], fr, fi);
        sumsAndDifferences(r[0], i[0], r[1], i[1]);
        sumsAndDifferences(r[2], i[2], r[3], i[3]);
        float* const block = x + 2 * std::size_t{order[g / 16]};
        const auto to = [&](std::size_t k, std::size_t l) {
            return reinterpret_cast<__m64*>(block + 2 * sixteenth * (4 * reversed2[k] + reversed2[l]));
        };
        for (std::size_t k = 0; k < 4; ++k) {
            if (scale) {
                r[k] = _mm_mul_ps(r[k], factor);
                i[k] = _mm_mul_ps(i[k], factor);
            }
            const Vec low = _mm_unpacklo_ps(r[k], i[k]), high = _mm_unpackhi_ps(r[k], i[k]);
            _mm_storel_pi(to(k, 0), low);
            _mm_storeh_pi(to(k, 1), low);
            _mm_storel_pi(to(k, 2), high);
            _mm_storeh_pi(to(k, 3), high);
        }
    }
}

// The real FFT's bins k from the complex transform z of the even and odd
// samples: with a = z[k], b = z[N/2 - k] and (c, s) the angle of bin k,
// even = (a + conj b) / 2, odd = (a - conj b) / 2 and bin k =
// even - j odd (c - j s). Halving is a multiplication by 0.5: exact, so the
// same as a division by 2.
void unpackBins(Vec ar, Vec ai, Vec br, Vec bi, Vec c, Vec s, Vec& outRe, Vec& outIm)
{
    const Vec half = _mm_set1_ps(0.5f);
    const Vec er = _mm_mul_ps(_mm_add_ps(ar, br), half), ei = _mm_mul_ps(_mm_sub_ps(ai, bi), half);
    const Vec orr = _mm_mul_ps(_mm_sub_ps(ar, br), half), oi = _mm_mul_ps(_mm_add_ps(ai, bi), half);
    outRe = _mm_sub_ps(_mm_add_ps(er, _mm_mul_ps(c, oi)), _mm_mul_ps(s, orr));
    outIm = _mm_sub_ps(_mm_sub_ps(ei, _mm_mul_ps(s, oi)), _mm_mul_ps(c, orr));
}

// Work space for the parts held apart, per thread, grown to the largest size.
thread_local std::vector<float> t_parts;

// The butterflies of every stage, then the reordering, then each value
// multiplied by *scale if given. Returns false when the work space cannot be
// allocated (x untouched).
bool transform(float* x, int m, const Table& table, const float* scale = nullptr)
{
    const std::size_t n = std::size_t{1} << m;
    if (m < kMinVectorExponent) {
        scalarTransform(x, n, table);
        for (std::size_t i = 0; scale && i < 2 * n; ++i)
            x[i] *= *scale;
        return true;
    }
    if (t_parts.size() < 2 * n) {
        try {
            t_parts.resize(2 * n);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    float* re = t_parts.data();
    float* im = re + n;
    const auto interleaved = [x](std::size_t k, Vec& r, Vec& i) { loadApart(x + 2 * k, r, i); };
    const auto apart = [re, im](std::size_t k, Vec& r, Vec& i) {
        r = load(re + k);
        i = load(im + k);
    };
    const float* wr = table.re.data();
    const float* wi = table.im.data();
    std::size_t at = 0, span = n / 2;
    for (; span >= 8; at += span + span / 2, span /= 4) {
        const auto pass = [&](auto read) {
            stagePair(re, im, n, span, wr + at, wi + at, wr + at + span, wi + at + span, read);
        };
        // The first pass takes x apart.
        if (at == 0)
            pass(interleaved);
        else
            pass(apart);
    }
    if (span == 4) {
        stageOfSpan4(re, im, n, wr + at, wi + at);
        at += span;
    }
    lastStagesInOrder(re, im, x, n, table.re[at + 1], table.im[at + 1], table.order.data(), scale);
    return true;
}

// One table per exponent, made on its first use.
using Tables = std::array<Table, kMaxExponent + 1>;

thread_local Tables t_forward;
thread_local Tables t_inverse;
thread_local Tables t_real;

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
    Table& table = t_forward[static_cast<std::size_t>(m)];
    if (!prepareTwiddles(table, m, -1.0) || !transform(data, m, table))
        return 1;
    return 0;
}

int InverseRealFft(float* data, int m)
{
    if (m <= 0)
        return 0;
    if (m > kMaxExponent)
        return 1;
    Table& table = t_inverse[static_cast<std::size_t>(m)];
    const float scale = 1.0f / static_cast<float>(std::size_t{1} << m);
    if (!prepareTwiddles(table, m, +1.0) || !transform(data, m, table, &scale))
        return 1;
    return 0;
}

void RealFft(float* in, float* out, int m)
{
    // A one-point transform has no bins below the Nyquist bin.
    if (m <= 0 || m > kMaxExponent)
        return;
    if (ComplexFft(in, m - 1) != 0)
        return;
    Table& real = t_real[static_cast<std::size_t>(m)];
    if (!prepareRealFactors(real, m))
        return;
    const std::size_t half = std::size_t{1} << (m - 1);
    const float* z = in;
    out[0] = z[0] + z[1];
    out[1] = 0.0f;
    const float* c = real.re.data();
    const float* s = real.im.data();
    // Bins k .. k + 3 from values k .. k + 3 and half - k .. half - k - 3.
    std::size_t k = 1;
    for (; k + 4 <= half; k += 4) {
        Vec ar, ai, br, bi, outRe, outIm;
        loadApart(z + 2 * k, ar, ai);
        loadApart(z + 2 * (half - k - 3), br, bi);
        unpackBins(ar, ai, reversed(br), reversed(bi), load(c + k), load(s + k), outRe, outIm);
        store(out + 2 * k, _mm_unpacklo_ps(outRe, outIm));
        store(out + 2 * k + 4, _mm_unpackhi_ps(outRe, outIm));
    }
    // The last bins one at a time, in the first lane.
    for (; k < half; ++k) {
        Vec outRe, outIm;
        unpackBins(_mm_set_ss(z[2 * k]), _mm_set_ss(z[2 * k + 1]), _mm_set_ss(z[2 * (half - k)]),
                   _mm_set_ss(z[2 * (half - k) + 1]), _mm_set_ss(c[k]), _mm_set_ss(s[k]), outRe, outIm);
        out[2 * k] = _mm_cvtss_f32(outRe);
        out[2 * k + 1] = _mm_cvtss_f32(outIm);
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
