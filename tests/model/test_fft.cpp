// The complex, inverse and real FFTs, bin/frequency conversions and the data windows.
#include "model/DataWindow.h"
#include "model/Fft.h"
#include "tests/model/FftReference.h"
#include "tests/model/test_fft_settings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// The seed fixes the sequence, so a failing run repeats with the same values. The callers read the
// result either as plain real samples or as interleaved real and imaginary parts.
std::vector<float> Random(std::size_t count, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    std::vector<float> v(count);
    for (float& x : v)
        x = value(generator);
    return v;
}

// The forward transform against a plain DFT in double precision, and the
// inverse back to the input, for every size from 2 to 1024 (each size makes
// its own tables).
TEST(Fft, ComplexTransformsMatchThePlainDft)
{
    // The plain DFT costs n * n terms, about a million at n = 1024, which is why the sizes stop
    // there.
    for (int m = 1; m <= 10; ++m) {
        SCOPED_TRACE(m);
        const int n = 1 << m;
        const std::vector<float> input = Random(2 * static_cast<std::size_t>(n), static_cast<unsigned>(m));
        std::vector<float> x = input;
        ASSERT_EQ(ComplexFft(x.data(), m), 0);
        for (int k = 0; k < n; ++k) {
            // Each bin is summed with a negative exponent and no scaling, which is the convention
            // the forward transform has to follow.
            std::complex<double> sum = 0.0;
            for (int j = 0; j < n; ++j)
                sum += std::complex<double>(input[2 * j], input[2 * j + 1]) * std::polar(1.0, -2 * kPi * j * k / n);
            // The allowed error grows with the number of terms summed: 2e-5 at n = 2, about 0.01
            // at n = 1024.
            EXPECT_NEAR(x[2 * k], sum.real(), 1e-5 * n);
            EXPECT_NEAR(x[2 * k + 1], sum.imag(), 1e-5 * n);
        }
        // Runs in place on the forward result. The output is compared with the input without
        // dividing by n, so the inverse has to apply the 1/n itself, and it has to restore the
        // imaginary parts as well as the real ones.
        ASSERT_EQ(InverseRealFft(x.data(), m), 0);
        for (std::size_t i = 0; i < x.size(); ++i)
            EXPECT_NEAR(x[i], input[i], 1e-5);
    }
}

// The routines against the scalar loops they replaced, byte for byte, for
// every size from 2 to 65536 and inputs that reach every corner of float
// arithmetic: signed zeros (a factor of 1 would turn -0 into +0), impulses,
// subnormals, values that overflow, infinities and NaN.
TEST(Fft, SameBytesAsTheScalarLoops)
{
    using Fill = std::function<float(std::mt19937&, std::size_t)>;
    const auto uniform = [](std::mt19937& g, float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(g);
    };
    // The sign comes from the lowest bit of one draw and the size from another. The language
    // leaves the order of the two draws open, which does no harm because both routines under
    // comparison get copies of the same input.
    const auto signedValue = [&](std::mt19937& g, float magnitude) {
        return (g() & 1 ? -1.0f : 1.0f) * magnitude * uniform(g, 0.0f, 1.0f);
    };
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        Fill fill;
    } cases[] = {
        {"random", [&](std::mt19937& g, std::size_t) { return uniform(g, -1.0f, 1.0f); }},
        {"signed zeros", [](std::mt19937& g, std::size_t) { return g() & 1 ? -0.0f : 0.0f; }},
        {"impulse", [](std::mt19937&, std::size_t i) { return i == 2 ? 1.0f : 0.0f; }},
        {"any exponent",
         [&](std::mt19937& g, std::size_t) {
             // 2^-149 is the smallest positive float and 2^127 the largest power of two, so the
             // magnitudes spread over the whole range of the type.
             return signedValue(g, std::ldexp(1.0f, std::uniform_int_distribution<int>(-149, 127)(g)));
         }},
        {"subnormals", [&](std::mt19937& g, std::size_t) { return signedValue(g, 1e-38f); }},
        {"overflowing", [&](std::mt19937& g, std::size_t) { return signedValue(g, 3e38f); }},
        {"infinities",
         [&](std::mt19937& g, std::size_t i) { return i == 3 ? kInf : i == 6 ? -kInf : uniform(g, -1.0f, 1.0f); }},
        {"NaN",
         [&](std::mt19937& g, std::size_t i) {
             return i == 5 ? std::numeric_limits<float>::quiet_NaN() : uniform(g, -1.0f, 1.0f);
         }},
    };
    // Returns the index of the first float whose bits differ, or -1. Comparing with == would not
    // do: it takes -0 and +0 as equal and a NaN as different from itself. Both vectors must have
    // the same length, as only the first one's size is used.
    const auto firstDifference = [](const std::vector<float>& a, const std::vector<float>& b) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i]))
                return static_cast<std::ptrdiff_t>(i);
        return std::ptrdiff_t{-1};
    };
    for (const auto& c : cases) {
        for (int m = 1; m <= 16; ++m) {
            SCOPED_TRACE(testing::Message() << c.name << ", 2^" << m);
            const std::size_t n = std::size_t{1} << m;
            // Seeded by the size alone, so each case and size can be repeated without running the
            // ones before it.
            std::mt19937 generator(static_cast<unsigned>(m));
            std::vector<float> input(2 * n);
            // The index counts floats, not complex points: the impulse at 2 is the real part of
            // point 1, the infinity at 3 its imaginary part. With m = 1 there are four floats, so
            // the NaN at 5 and the infinity at 6 first appear at m = 2.
            for (std::size_t i = 0; i < input.size(); ++i)
                input[i] = c.fill(generator, i);

            std::vector<float> x = input, expected = input;
            ASSERT_EQ(ComplexFft(x.data(), m), 0);
            fft_reference::ComplexFft(expected.data(), m);
            EXPECT_EQ(firstDifference(x, expected), -1) << "forward";

            // Both buffers were overwritten in place, so they are loaded again. The inverse thus
            // gets the raw special values, not a spectrum in which they have already spread.
            x = input;
            expected = input;
            ASSERT_EQ(InverseRealFft(x.data(), m), 0);
            fft_reference::InverseRealFft(expected.data(), m);
            EXPECT_EQ(firstDifference(x, expected), -1) << "inverse";

            // The real transform takes n samples, so the first half of the 2n floats serves as its
            // input.
            std::vector<float> real(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(n));
            // Both outputs start at 7, so an element written by only one of the two routines shows
            // up as a difference.
            std::vector<float> expectedReal = real, out(n, 7.0f), expectedOut(n, 7.0f);
            RealFft(real.data(), out.data(), m);
            fft_reference::RealFft(expectedReal.data(), expectedOut.data(), m);
            EXPECT_EQ(firstDifference(real, expectedReal), -1) << "real, work space";
            EXPECT_EQ(firstDifference(out, expectedOut), -1) << "real";
        }
    }
}

// Signals whose spectra are known exactly, at 64 points. They pin down the scaling (none in the
// forward direction), the sign of the exponent (the tone lands in bin 3, not 61) and the layout of
// the real transform's output.
TEST(Fft, Identities)
{
    constexpr int m = 6, n = 64;
    std::vector<float> x(2 * n, 0.0f);

    x[0] = 1.0f; // impulse -> all ones
    ComplexFft(x.data(), m);
    for (int k = 0; k < n; ++k) {
        EXPECT_NEAR(x[2 * k], 1.0f, 1e-6);
        EXPECT_NEAR(x[2 * k + 1], 0.0f, 1e-6);
    }

    for (int i = 0; i < n; ++i) { // e^(j 2 pi 3 n / N) -> N at bin 3
        x[2 * i] = static_cast<float>(std::cos(2 * kPi * 3 * i / n));
        x[2 * i + 1] = static_cast<float>(std::sin(2 * kPi * 3 * i / n));
    }
    ComplexFft(x.data(), m);
    for (int k = 0; k < n; ++k) {
        EXPECT_NEAR(x[2 * k], k == 3 ? n : 0.0f, 1e-4);
        EXPECT_NEAR(x[2 * k + 1], 0.0f, 1e-4);
    }

    // The output holds n floats, that is n / 2 complex bins. It starts at -1, a value no bin
    // should have, so a bin left unwritten fails.
    std::vector<float> real(n, 1.0f), out(n, -1.0f); // constant -> (N, 0) at bin 0
    RealFft(real.data(), out.data(), m);
    for (int k = 0; k < n / 2; ++k) {
        EXPECT_NEAR(out[2 * k], k == 0 ? n : 0.0f, 1e-4);
        EXPECT_NEAR(out[2 * k + 1], 0.0f, 1e-4);
    }

    // The samples are written anew because RealFft uses its input as work space. A real cosine
    // splits evenly between bin 5 and its mirror, bin 59, so the lower half shows 32 and not 64.
    for (int i = 0; i < n; ++i) // cos 5 -> (N/2, 0) at bin 5
        real[i] = static_cast<float>(std::cos(2 * kPi * 5 * i / n));
    RealFft(real.data(), out.data(), m);
    for (int k = 0; k < n / 2; ++k) {
        EXPECT_NEAR(out[2 * k], k == 5 ? n / 2 : 0.0f, 1e-4);
        EXPECT_NEAR(out[2 * k + 1], 0.0f, 1e-4);
    }

    std::vector<float> untouched = {3.0f, 4.0f}; // a one-point transform changes nothing
    EXPECT_EQ(ComplexFft(untouched.data(), 0), 0);
    EXPECT_EQ(InverseRealFft(untouched.data(), 0), 0);
    EXPECT_EQ(untouched, (std::vector<float>{3.0f, 4.0f}));
}

// The real FFT gives the lower half of the complex FFT of the same samples.
TEST(Fft, RealTransformIsTheLowerHalfOfTheComplexOne)
{
    // At m = 1 the loop over k has no steps, and only bin 0 is checked.
    for (int m : {1, 2, 9, 12}) {
        SCOPED_TRACE(m);
        const int n = 1 << m;
        std::vector<float> real = Random(static_cast<std::size_t>(n), 99);
        std::vector<float> complex(2 * static_cast<std::size_t>(n), 0.0f);
        // The copy has to be made before RealFft runs, since that call overwrites the real
        // samples.
        for (int i = 0; i < n; ++i)
            complex[2 * i] = real[i];
        std::vector<float> out(static_cast<std::size_t>(n));
        RealFft(real.data(), out.data(), m);
        ComplexFft(complex.data(), m);
        // Bin 0 of a real signal is a plain sum with no imaginary part. The slot must be exactly
        // zero; the value of bin n / 2 is not packed into it.
        EXPECT_EQ(out[1], 0.0f);
        for (int k = 1; k < n / 2; ++k) {
            EXPECT_NEAR(out[2 * k], complex[2 * k], 2e-5 * n);
            EXPECT_NEAR(out[2 * k + 1], complex[2 * k + 1], 2e-5 * n);
        }
        EXPECT_NEAR(out[0], complex[0], 2e-5 * n);
    }
}

// Each thread keeps its own tables, one per size: two threads alternating
// sizes get the same results as one thread alone, bit for bit.
TEST(Fft, ThreadsKeepTheirOwnTables)
{
    const std::vector<float> input = Random(2 * 1024, 5);
    // Transforms a private copy of the first 2^m points, so the threads only read the shared
    // input. Size 6 uses 128 floats of it, size 10 all 2048.
    const auto transformed = [&](int m) {
        std::vector<float> x(input.begin(), input.begin() + 2 * (std::ptrdiff_t{1} << m));
        ComplexFft(x.data(), m);
        return x;
    };
    // Made before the threads start and only read afterwards, so they need no lock.
    const std::vector<float> small = transformed(6), large = transformed(10);
    std::atomic<int> mismatches = 0;
    const auto worker = [&](int first) {
        for (int i = 0; i < 100; ++i) {
            // The first thread begins with size 6 and the second with size 10; each then switches
            // size at every step, 50 rounds of each.
            const int m = (i + first) % 2 ? 10 : 6;
            if (transformed(m) != (m == 6 ? small : large))
                ++mismatches;
        }
    };
    std::thread a(worker, 0), b(worker, 1);
    // Both joins must come before the count is read and before the locals the threads hold by
    // reference go away.
    a.join();
    b.join();
    EXPECT_EQ(mismatches, 0);
    // Room for a single point, so the call has to refuse before it writes anything.
    std::vector<float> huge(2, 1.0f);
    EXPECT_EQ(ComplexFft(huge.data(), 40), 1); // beyond any memory: refused, data untouched
    EXPECT_EQ(huge, (std::vector<float>{1.0f, 1.0f}));
}

TEST(Fft, BinsAndFrequencies)
{
    fft_test::SavedSettings settings; // 44100 Hz
    EXPECT_EQ(FrequencyToBin(0, 1024), 0);
    EXPECT_EQ(FrequencyToBin(200, 1024), 4);          // 4.64 truncated
    // 22049 * 1024 / 44100 is 511.98, truncated to the last bin below Nyquist.
    EXPECT_EQ(FrequencyToBin(22049, 1024), 511);
    EXPECT_EQ(FrequencyToBin(30000, 1024), 511);      // above Nyquist: n/2 - 1
    EXPECT_EQ(FrequencyToBin(4000000000u, 65536), 32767);
    // A bin may be fractional. 198450 / 1024 is exact even in a float, so the strict comparison in
    // double holds.
    EXPECT_DOUBLE_EQ(static_cast<double>(BinToFrequency(4.5f, 1024)), 44100.0 * 4.5 / 1024);
    g_InputWaveFormat.samplesPerSec = 0;              // no rate: no division by zero
    EXPECT_EQ(FrequencyToBin(200, 1024), 0);
}

TEST(DataWindow, Weights)
{
    struct Case {
        int type, length;
        std::vector<double> weights;
    };
    // Types 1 to 4 are symmetric and span length - 1 steps, so type 3 at length 4 peaks between
    // two points and reaches only 2/3. Type 5 spans length steps: its peak is at index 2 of 4,
    // with equal neighbours at 1 and 3. A span of length - 1 would be zero at length 1, hence the
    // last case.
    const Case cases[] = {
        {0, 3, {1, 1, 1}},
        {3, 5, {0, 0.5, 1, 0.5, 0}},
        {3, 4, {0, 2.0 / 3, 2.0 / 3, 0}},
        {1, 3, {0.08, 1, 0.08}},
        {2, 3, {0, 1, 0}},
        {4, 3, {0, 1, 0}},
        {5, 4, {0.00006, 0.21747, 1, 0.21747}}, // periodic: the last point is not repeated
        {2, 1, {1}},                            // one point keeps its sample
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " length " << c.length);
        for (int i = 0; i < c.length; ++i)
            EXPECT_NEAR(DataWindowWeight(c.type, i, c.length), c.weights[static_cast<std::size_t>(i)], 1e-12);
    }
}

TEST(DataWindow, WindowsTheFirstPairsAndPadsWithZeros)
{
    // Interleaved pairs with a different size and sign per channel, so swapped channels would be
    // noticed.
    std::vector<std::int16_t> samples(2 * 200);
    for (std::size_t i = 0; i < 200; ++i) {
        samples[2 * i] = 1000;
        samples[2 * i + 1] = -500;
    }
    std::vector<float> out0(128, 7.0f), out1(128, 7.0f);

    FftWindow(2, samples.data(), out0.data(), out1.data(), 100, 128); // shorter than the output
    EXPECT_FLOAT_EQ(out0[30], static_cast<float>(1000 * DataWindowWeight(2, 30, 100)));
    EXPECT_FLOAT_EQ(out1[30], static_cast<float>(-500 * DataWindowWeight(2, 30, 100)));
    for (int i = 100; i < 128; ++i)
        EXPECT_EQ(out0[i] + out1[i], 0.0f);

    FftWindow(2, samples.data(), out0.data(), nullptr, 200, 128); // longer: the window spans 128
    EXPECT_FLOAT_EQ(out0[64], static_cast<float>(1000 * DataWindowWeight(2, 64, 128)));
    // Type 2 is zero at its ends, so a zero here shows that the window closes at the last output
    // point. Stretched over all 200 pairs it would still be well above zero.
    EXPECT_FLOAT_EQ(out0[127], 0.0f);
    EXPECT_FLOAT_EQ(out1[30], static_cast<float>(-500 * DataWindowWeight(2, 30, 100))); // not given: untouched

    std::vector<float> before = out0;
    FftWindow(6, samples.data(), out0.data(), out1.data(), 200, 128); // unknown type writes nothing
    EXPECT_EQ(out0, before);
}

// Windows of every type and of more lengths than are kept made, taken in
// turn and again: each point is the sample times its weight, bit for bit.
TEST(DataWindow, WindowsTakenInTurnAreEachTheirOwnWeights)
{
    std::vector<std::int16_t> samples(2 * 300);
    // Spreads the samples over -10000 to 10000. The arithmetic is unsigned, so a remainder below
    // 10000 wraps, and the cast brings back the negative value: i = 1 gives 7919 - 10000 = -2081,
    // i = 2 gives 5838.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>((i * 7919) % 20001 - 10000);
    for (int round = 0; round < 2; ++round)
        for (int length : {300, 17, 256, 2, 1, 299, 64, 128, 255, 31, 100}) {
            for (int type = 0; type < kDataWindowCount; ++type) {
                SCOPED_TRACE(testing::Message() << "type " << type << " length " << length);
                // The buffers are longer than the 300 points asked for, so the 7s from index 300
                // on act as a guard.
                std::vector<float> out0(512, 7.0f), out1(512, 7.0f);
                FftWindow(type, samples.data(), out0.data(), out1.data(), length, 300);
                bool same = true;
                for (int i = 0; i < length; ++i) {
                    // The product is formed in double and rounded to float once. Rounding the
                    // weight to float first could change the last bit and fail the exact
                    // comparison.
                    const double w = DataWindowWeight(type, i, length);
                    same = same && out0[static_cast<std::size_t>(i)] == static_cast<float>(samples[2 * i] * w) &&
                           out1[static_cast<std::size_t>(i)] == static_cast<float>(samples[2 * i + 1] * w);
                }
                EXPECT_TRUE(same);
                // The flag is not reset, so a wrong weight above fails the padding check too.
                for (int i = length; i < 300; ++i)
                    same = same && out0[static_cast<std::size_t>(i)] == 0.0f && out1[static_cast<std::size_t>(i)] == 0.0f;
                EXPECT_TRUE(same) << "padded with zeros";
                EXPECT_EQ(out0[300], 7.0f) << "nothing past the output";
            }
        }
}

} // namespace
