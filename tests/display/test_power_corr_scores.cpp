// The scores of the power-spectrum correlation window: spectrum
// correlation with its amplitude gate, bearing consistency and its blend,
// the text file of a spectrum, the cepstrum and the pane's cursor labels.
#include "display/Cepstrum.h"
#include "display/PowerCorr.h"
#include "display/PowerCorrScores.h"
#include "display/PowerGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

std::vector<float> Scaled(const std::vector<float>& v, float k)
{
    std::vector<float> out(v);
    for (float& x : out)
        x *= k;
    return out;
}

TEST(PowerCorrScores, SpectrumCorrelationGatesOnTheAmplitudeRatio)
{
    const std::vector<float> b{1.0f, 4.0f, 2.0f, 0.5f};
    // Orthogonal to b because 1*4 + 4*(-1) = 0 and the other products vanish.
    const std::vector<float> orthogonal{4.0f, -1.0f, 0.0f, 0.0f};
    const std::vector<float> zero(4, 0.0f);
    struct Case {
        const char* what;
        std::vector<float> a;
        // The largest amplitude ratio between the two spectra that still lets them correlate; 0
        // turns the test off.
        int ratio;
        float expected;
    };
    const Case cases[] = {
        {"equal", b, 10, 1.0f},
        {"ten times: a ratio of exactly R passes", Scaled(b, 10.0f), 10, 1.0f},
        {"a tenth: the ratio is taken either way", Scaled(b, 0.1f), 10, 1.0f},
        {"twenty times is gated", Scaled(b, 20.0f), 10, 0.0f},
        {"R = 0 switches the gate off", Scaled(b, 20.0f), 0, 1.0f},
        {"orthogonal", orthogonal, 0, 0.0f},
        {"all zero", zero, 0, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SpectrumCorrelation(c.a, b, c.ratio), c.expected, 1e-5) << c.what;
    // The dot product 1 is divided by the lengths 1 and sqrt(2). No mean is removed first: {1, 1}
    // would then have no length left to divide by.
    EXPECT_NEAR(SpectrumCorrelation(std::vector<float>{1, 0}, std::vector<float>{1, 1}, 0), 1.0 / std::sqrt(2.0), 1e-6);
}

TEST(PowerCorrScores, BearingScoreAndBlend)
{
    constexpr double fs = 44100.0;
    constexpr std::int64_t second = 44100;
    struct Case {
        const char* what;
        bool topHat, constant;
        // In samples, signed: the click's start relative to the reference's.
        std::int64_t difference;
        float bc;
    };
    // The bearings are 92 and 90, so d = 2 against D = 3. Constant mode compares d itself,
    // differential mode d per second: 2 degrees over 22050 samples is 4 deg/s, which exceeds 3 and
    // scores 0. The sign of the time is dropped, and equal starts must not divide by zero.
    const Case cases[] = {
        {"top hat, 2 degrees apart", true, true, second / 10, 1.0f},
        {"Gaussian", false, true, second / 10, std::exp(-(2.0f / 3.0f) * (2.0f / 3.0f))},
        {"differential over 1 s: 2 deg/s", true, false, second, 1.0f},
        {"differential over 0.5 s: 4 deg/s", true, false, second / 2, 0.0f},
        {"equal starts", true, false, 0, 1.0f},
        {"0.5 s before the reference: 4 deg/s as well", true, false, -second / 2, 0.0f},
        {"1 s before the reference", true, false, -second, 1.0f},
    };
    BearingScoreSettings settings;   // D = 3, w = 0.5
    for (const Case& c : cases) {
        settings.topHat = c.topHat;
        settings.constantBearing = c.constant;
        const BlendedScore score = BlendScores(0.6f, 92.0f, 90.0f, c.difference, fs, settings);
        EXPECT_NEAR(score.bc, c.bc, 1e-3) << c.what;
        // With equal weights, bc = 1 gives p = 0.3 + 0.5 = 0.8 and bc = 0 leaves 0.3.
        EXPECT_NEAR(score.p, 0.5f * 0.6f + 0.5f * c.bc, 1e-3) << c.what;
    }
    EXPECT_NEAR(std::exp(-(2.0 / 3.0) * (2.0 / 3.0)), 0.641, 1e-3);
    settings = {};
    // One second apart, d is 3 whether or not it is divided by time, so this checks the strict
    // limit in either mode.
    EXPECT_EQ(BlendScores(0.0f, 93.0f, 90.0f, second, fs, settings).bc, 0.0f) << "d equal to D fails";
    settings.topHat = false;
    // With D = 0 the Gaussian's exponent has no divisor, so equal bearings must score 1 and others
    // 0.
    settings.bearingDifference = 0.0f;
    EXPECT_EQ(BlendScores(0.0f, 90.0f, 90.0f, second, fs, settings).bc, 1.0f) << "a Gaussian of no width";
    EXPECT_EQ(BlendScores(0.0f, 91.0f, 90.0f, second, fs, settings).bc, 0.0f);
}

TEST(PowerCorrScores, SpectrumTextGivesBinCentresAndScaledPower)
{
    const std::vector<float> power{4.0f, 8.0f, 0.0f, 2.0f};
    // A bin is 8000 / 8 = 1000 Hz wide, so the first centre is 500 Hz. Each power comes out as a
    // quarter of its input: 8 gives 2.000.
    EXPECT_EQ(SpectrumText(power, 8, 8000.0),
              "   500.0    1.000\n"
              "  1500.0    2.000\n"
              "  2500.0    0.000\n"
              "  3500.0    0.500\n");
}

TEST(PowerCorrScores, CepstrumPeaksAtTheRippleOfTheLogSpectrum)
{
    constexpr int n = 512;
    std::vector<float> spectrum(n);
    for (int i = 0; i < n; ++i)
        spectrum[i] = std::exp(std::cos(2.0 * std::numbers::pi * 20.0 * i / n));
    const auto c = CepstrumOf(spectrum);
    // Asserted, since the lines below dereference the result.
    ASSERT_TRUE(c);
    ASSERT_EQ(c->size(), std::size_t{n});
    // The search skips the first two values and the upper half, where a transform of real data
    // mirrors the lower half.
    EXPECT_EQ(std::max_element(c->begin() + 2, c->begin() + n / 2) - c->begin(), 20);
    EXPECT_FALSE(CepstrumOf(std::vector<float>(1, 1.0f))) << "one bin has no cepstrum";
    EXPECT_FALSE(CepstrumOf(std::vector<float>(6, 1.0f))) << "nor a length that is no power of two";
}

TEST(PowerCorrScores, CursorLabels)
{
    // 512 bins belong to a 1024-point FFT, so bin 100 lies at 100 * 44100 / 1024 = 4307 Hz.
    EXPECT_EQ(SpectrumCursorText(100, 512, 44100.0), " 4.31 kHz");
    // A cepstrum step lasts two samples, as the cepstrum is made from half the FFT length: 2 * 10
    // / 44100 s = 0.45 ms.
    EXPECT_EQ(CepstrumCursorText(10, 44100.0), " 0.45 ms");
    EXPECT_EQ(SpectrumCursorText(3, 0, 44100.0), " 0.00 kHz") << "no bins";
}

} // namespace
