#include "model/Histo.h"
#include "model/Level.h"
#include "platform/core/Seams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// The bin that one value lands in.
int BinOf(Histo& h, double value)
{
    std::vector<float> before(h.GetBins(), h.GetBins() + h.GetNBins() + 2);
    h.Add(value);
    for (int i = 0; i < h.GetNBins() + 2; ++i)
        if (h.GetBins()[i] != before[static_cast<std::size_t>(i)])
            return i;
    return -1;   // not counted
}

constexpr double inf = std::numeric_limits<double>::infinity();

} // namespace

TEST(Histo, LinearBins)
{
    Histo h(0, 100, 10, false);
    struct Case {
        double value;
        int bin;
    } cases[] = {
        {100, 10}, {100.5, 11}, {-0.5, 1}, {-20, 0}, {0, 1}, {9.99, 1}, {10, 2}, {55, 6},
        {-1e30, 0}, {1e30, 11}, {inf, 11}, {-inf, 0}, {std::nan(""), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BinOf(h, c.value), c.bin) << c.value;
}

TEST(Histo, LogBins)
{
    Histo h(1, 1000, 3, true);
    struct Case {
        double value;
        int bin;
    } cases[] = {
        {0, 1}, {-0.5, 1}, {-1, 0}, {1, 1}, {10.5, 2}, {150, 3}, {1000, 3}, {1001, 4},
        {0.5, 1}, {0.01, 0}, {inf, 4}, {-inf, 0}, {std::nan(""), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BinOf(h, c.value), c.bin) << c.value;
}

TEST(Histo, LogMinimumMustBePositive)
{
    auto script = std::make_shared<plat::ScriptedAnswers>();
    auto previous = plat::installUiServices(script);
    Histo h(0, 100, 4, true);
    plat::installUiServices(previous);
    EXPECT_FLOAT_EQ(h.GetLow(), 1.0f);
    ASSERT_EQ(script->shown().size(), 1u);
    EXPECT_EQ(script->shown()[0].text, "Histo Minimum cannot be <= 0 if Log scale is chosen !");
    EXPECT_EQ(script->shown()[0].caption, "Error");
    EXPECT_EQ(script->shown()[0].style & plat::MB_ICONERROR, plat::MB_ICONERROR);
}

TEST(Histo, PeakScaleAndIndependentCopy)
{
    Histo h(0, 10, 5, false);
    for (double v : {1.0, 1.5, 1.9, 7.0})
        h.Add(v);
    EXPECT_FLOAT_EQ(h.GetMaxCount(), 3.0f);
    h.Scale(0.5f);
    EXPECT_FLOAT_EQ(h.GetMaxCount(), 1.5f);
    EXPECT_FLOAT_EQ(h.GetBins()[1], 1.5f);
    EXPECT_FLOAT_EQ(h.GetBins()[4], 0.5f);

    std::unique_ptr<Histo> copy = h.Copy();
    h.Add(1.0);
    EXPECT_FLOAT_EQ(copy->GetBins()[1], 1.5f);
    EXPECT_FLOAT_EQ(copy->GetMaxCount(), 1.5f);
    EXPECT_EQ(copy->GetNBins(), 5);
    EXPECT_FLOAT_EQ(copy->GetHigh(), 10.0f);
    EXPECT_FALSE(copy->IsLog());
    EXPECT_FLOAT_EQ(h.GetBins()[1], 2.5f);
}

TEST(AmplitudeToDb, Levels)
{
    struct Case {
        float x;
        int bits;
        float range, sensitivity, expected;
    } cases[] = {
        {0, 16, 2.0f, -170, -999.0f},
        {16384, 16, 2.0f, -170, 170.0f},
        {-16384, 16, 2.0f, -170, 170.0f},
        {16384, 0, 2.0f, -170, 170.0f},     // bits 0 act as 16
        {16384, 16, 0.0f, -170, 0.0f},      // no converter range
        {2048, 12, 0.1f, -170, static_cast<float>(20 * std::log10(0.1) + 170)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AmplitudeToDb(c.x, c.bits, c.range, c.sensitivity), c.expected, 1e-4) << c.x << " " << c.bits;
}
