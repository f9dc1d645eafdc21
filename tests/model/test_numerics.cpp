// Line fit, incomplete gamma, boxcar smoothing, channel groups and masks.
#include "model/Boxcar.h"
#include "model/ChannelGroup.h"
#include "model/FComplex.h"
#include "model/Gamma.h"
#include "model/GaussLut.h"
#include "model/LineFit.h"
#include "platform/core/Seams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records the message boxes of a test.
struct Boxes {
    std::shared_ptr<plat::ScriptedAnswers> script = std::make_shared<plat::ScriptedAnswers>();
    // Members are initialised in the order declared, so the script exists by the time it is
    // installed. The services replaced are kept and put back by the destructor.
    std::shared_ptr<plat::UiServices> previous = plat::installUiServices(script);
    ~Boxes() { plat::installUiServices(previous); }
};

struct Fit {
    float a, b, sigmaA, sigmaB, chiSquare, q;
};

// Without sigmas the fit is told to run unweighted. The number of points comes from x, so y and
// sigma must be at least as long.
Fit FitOf(const std::vector<float>& x, const std::vector<float>& y, const std::vector<float>* sigma = nullptr)
{
    Fit f{};
    FitLine(x.data(), y.data(), static_cast<int>(x.size()), sigma ? sigma->data() : nullptr, sigma ? 1 : 0, f.a, f.b,
            f.sigmaA, f.sigmaB, f.chiSquare, f.q);
    return f;
}

TEST(LineFit, UnweightedFits)
{
    const Fit exact = FitOf({0, 1, 2}, {1, 3, 5});
    EXPECT_FLOAT_EQ(exact.a, 1.0f);
    EXPECT_FLOAT_EQ(exact.b, 2.0f);
    EXPECT_FLOAT_EQ(exact.chiSquare, 0.0f);
    EXPECT_FLOAT_EQ(exact.q, 1.0f);
    EXPECT_FLOAT_EQ(exact.sigmaA, 0.0f);
    EXPECT_FLOAT_EQ(exact.sigmaB, 0.0f);

    const Fit two = FitOf({1, 3}, {2, 6}); // n = 2: no chi-square, sigmas unscaled
    EXPECT_FLOAT_EQ(two.a, 0.0f);
    EXPECT_FLOAT_EQ(two.b, 2.0f);
    EXPECT_FLOAT_EQ(two.chiSquare, 0.0f);
    EXPECT_FLOAT_EQ(two.q, 0.0f);
    EXPECT_FLOAT_EQ(two.sigmaB, std::sqrt(1.0f / 2.0f));
    // The sum of x is 4 and the squared deviations from its mean 2 add up to 2, so sigmaA is
    // sqrt((1 + 16 / 4) / 2) = 1.58.
    EXPECT_FLOAT_EQ(two.sigmaA, std::sqrt((1.0f + 16.0f / (2.0f * 2.0f)) / 2.0f));

    const Fit scatter = FitOf({0, 1, 2, 3}, {0, 2, 1, 3}); // y = 0.3 + 0.8 x, residuals .3 -.3 ...
    EXPECT_NEAR(scatter.a, 0.3f, 1e-6);
    EXPECT_NEAR(scatter.b, 0.8f, 1e-6);
    // The squared residuals are 0.09 + 0.81 + 0.81 + 0.09 = 1.8.
    EXPECT_NEAR(scatter.chiSquare, 1.8f, 1e-5);
    // The 5 is the sum of squared deviations of x from 1.5. Without given sigmas the error is
    // scaled by the scatter, chi-square over n - 2 = 2.
    EXPECT_NEAR(scatter.sigmaB, std::sqrt(1.0f / 5.0f) * std::sqrt(1.8f / 2.0f), 1e-6);

    const Fit vertical = FitOf({2, 2, 2}, {1, 2, 3}); // no slope to fit: the mean, not 0 / 0
    EXPECT_FLOAT_EQ(vertical.a, 2.0f);
    EXPECT_FLOAT_EQ(vertical.b, 0.0f);
}

TEST(LineFit, WeightedFitGivesTheGoodnessOfFit)
{
    const std::vector<float> sigma(4, 0.5f);
    const Fit f = FitOf({0, 1, 2, 3}, {0, 2, 1, 3}, &sigma);
    EXPECT_NEAR(f.b, 0.8f, 1e-6);
    EXPECT_NEAR(f.chiSquare, 1.8f / 0.25f, 1e-4);          // 7.2
    EXPECT_NEAR(f.q, std::exp(-3.6f), 1e-4);                // Q(1, 3.6) = e^-3.6
    // With sigmas given, the error follows from them alone: there is no factor for the scatter as
    // in the unweighted fit.
    EXPECT_NEAR(f.sigmaB, std::sqrt(0.25f / 5.0f), 1e-6);
}

TEST(Gamma, KnownValues)
{
    EXPECT_NEAR(GammaQ(1.0f, 0.0f).value, 1.0f, 1e-6);
    EXPECT_NEAR(GammaQ(1.0f, 1.0f).value, std::exp(-1.0f), 1e-5);
    EXPECT_NEAR(GammaQ(1.0f, 5.0f).value, std::exp(-5.0f), 1e-5);  // continued fraction
    // For a whole number a, Q is a finite sum: e^-2 * (1 + 2 + 2^2 / 2) = 5 e^-2.
    EXPECT_NEAR(GammaQ(3.0f, 2.0f).value, 5.0f * std::exp(-2.0f), 1e-5);
    EXPECT_NEAR(GammaQ(31.5f, 40.0f).value, 0.0728955, 1e-5);   // chi-square of 63 degrees at 80
    EXPECT_TRUE(GammaQ(31.5f, 40.0f).boxes.empty());
    EXPECT_NEAR(GammaLn(1.0), 0.0, 1e-12);
    // Gamma(5) is 4! = 24, and Gamma(0.5) below is the square root of pi.
    EXPECT_NEAR(GammaLn(5.0), std::log(24.0), 1e-12);
    EXPECT_NEAR(GammaLn(0.5), std::log(std::sqrt(3.14159265358979323846)), 1e-12);
}

TEST(Gamma, InvalidArgumentsAreReported)
{
    // The first argument must be above 0 and the second not below 0; an x of exactly 0 is valid
    // and gives 1.
    for (const auto& [a, x] : {std::pair{0.0f, 1.0f}, std::pair{-1.0f, 1.0f}, std::pair{1.0f, -0.5f}}) {
        Boxes boxes;
        const plat::WithBoxes<float> q = GammaQ(a, x);
        EXPECT_EQ(q.value, 0.0f);
        EXPECT_EQ(q.boxes, (plat::BoxMessages{{"Invalid arguments in Gamma function", "Routine gammq",
                                               plat::MB_ICONERROR}}));
        // The message travels in the return value. The scripted services are installed only to
        // show that GammaQ puts up no box itself.
        EXPECT_TRUE(boxes.script->shown().empty());   // the caller shows it
    }
}

TEST(Boxcar, MovingAverageWithZeroPaddedEnds)
{
    const std::vector<float> ones(6, 1.0f);
    struct Case {
        int width;
        std::vector<float> out;
    };
    // The sum is divided by the full width at the ends too, as if zeros lay outside the data. With
    // width 5 the first mean covers three ones, 3 / 5 = 0.6, and the second four, 0.8.
    const Case cases[] = {
        {3, {2.0f / 3, 1, 1, 1, 1, 2.0f / 3}},
        {2, {2.0f / 3, 1, 1, 1, 1, 2.0f / 3}}, // even widths grow by one
        {1, {1, 1, 1, 1, 1, 1}},
        {5, {0.6f, 0.8f, 1, 1, 0.8f, 0.6f}},
        {13, std::vector<float>(6, 6.0f / 13)}, // wider than the data: every mean covers all six
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const std::vector<float> out = SmoothBoxcar(ones.data(), 6, c.width);
        ASSERT_EQ(out.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_NEAR(out[i], c.out[i], 1e-6);
    }
    const std::vector<float> ramp = {1, 2, 3, 4};
    EXPECT_EQ(SmoothBoxcar(ramp.data(), 4, 1), ramp);
    EXPECT_TRUE(SmoothBoxcar(nullptr, 0, 3).empty()); // nothing to smooth: nothing written
}

TEST(ChannelGroup, HoldsUpToEightNumbers)
{
    ChannelGroup group;
    EXPECT_TRUE(group.Add(5));
    EXPECT_TRUE(group.Add(3));
    // A number already held reports success without being stored twice, so the count stays at 2.
    EXPECT_TRUE(group.Add(5)); // already held
    EXPECT_EQ(group.Count(), 2);
    // Unused and out-of-range positions both read as 0, which could also be a channel number;
    // Count tells them apart.
    EXPECT_EQ(group.Get(5), 0); // unused position
    EXPECT_EQ(group.Get(8), 0);
    EXPECT_EQ(group.Get(-1), 0);
    group.Sort();
    EXPECT_EQ(group.Get(0), 3);
    EXPECT_EQ(group.Get(1), 5);
    // Six more numbers join 3 and 5 and fill the eight places.
    for (std::uint8_t n = 10; n < 16; ++n)
        EXPECT_TRUE(group.Add(n));
    EXPECT_FALSE(group.Add(99)); // the ninth
    EXPECT_FALSE(group.Contains(99));
    EXPECT_TRUE(group.Add(12));  // held already: still true when full
    EXPECT_EQ(group.Count(), 8);
    group.Clear();
    EXPECT_EQ(group.Count(), 0);
    EXPECT_EQ(group.Get(0), 0);
}

TEST(ChannelMask, BitsAndTexts)
{
    // Bits 2 and 4 are set. The index counts set bits from the lowest, and -1 means there are not
    // that many.
    EXPECT_EQ(NthChannelInMask(0b10100, 0), 2);
    EXPECT_EQ(NthChannelInMask(0b10100, 1), 4);
    EXPECT_EQ(NthChannelInMask(0b10100, 2), -1);
    EXPECT_EQ(CountChannelsInMask(0xFF), 8);
    EXPECT_EQ(CountChannelsInMask(0), 0);

    struct Case {
        std::uint8_t mask;
        int length;
        std::string text;
    };
    // Room is judged at 3 characters a channel, not by the text itself: "0, 1" with its terminator
    // would fit in 5, but two channels ask for 6. Too little room gives an empty text, not a
    // shortened one.
    const Case cases[] = {
        {3, 16, "0, 1"},
        {3, 6, "0, 1"},
        {3, 5, ""},          // 3 characters a channel are needed
        {0, 16, ""},
        {0x81, 6, "0, 7"},
        {0xFF, 24, "0, 1, 2, 3, 4, 5, 6, 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char buffer[32];
        // Filled with a visible character, so the string compare also shows that a terminator is
        // written, even for an empty text.
        std::fill(std::begin(buffer), std::end(buffer), 'x');
        EXPECT_EQ(FormatChannelMask(c.mask, buffer, c.length), static_cast<int>(c.text.size()));
        EXPECT_EQ(std::string(buffer), c.text);
    }
}

TEST(SmallTypes, ComplexAndQuantiles)
{
    FComplex z;
    EXPECT_EQ(z.re, 0.0f);
    z.Set(3.0f, -4.0f);
    EXPECT_FLOAT_EQ(z.Abs(), 5.0f);
    // Norm is the squared magnitude, 9 + 16 = 25, and Abs its root.
    EXPECT_FLOAT_EQ(z.Norm(), 25.0f);
    EXPECT_FLOAT_EQ(z.Scaled(2.0f).im, -8.0f);

    const Gauss_LUT lut;
    ASSERT_EQ(lut.count, 20);
    // One entry more than count: index 19 of 20 stands for 95 %, and index 20 would be 100 %,
    // where the normal quantile is infinite; the table holds 0 there.
    ASSERT_EQ(lut.table.size(), 21u);
    EXPECT_FLOAT_EQ(lut.table[19], 1.96f); // 95 %
    EXPECT_FLOAT_EQ(lut.table[20], 0.0f);
}

} // namespace
