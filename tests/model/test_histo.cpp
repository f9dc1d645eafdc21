#include "model/CountedOnes.h"
#include "model/Histo.h"
#include "model/HistoEdges.h"
#include "model/HistoTally.h"
#include "model/Level.h"
#include "platform/core/Seams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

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
    EXPECT_TRUE(script->shown().empty());   // a caller with the user's shape shows the box
    const plat::BoxMessages refused{
        {"Histo Minimum cannot be <= 0 if Log scale is chosen !", "Error", plat::MB_ICONERROR}};
    EXPECT_EQ(Histo::ShapeBoxes(0, true), refused);
    EXPECT_EQ(Histo::ShapeBoxes(-1, true), refused);
    EXPECT_TRUE(Histo::ShapeBoxes(0, false).empty());
    EXPECT_TRUE(Histo::ShapeBoxes(0.01f, true).empty());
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

namespace {

// The bin that the logarithm puts a value in: the histogram's original
// rule, against which the bins found from edges are held.
int LogBinByLogarithm(double value, float minimum, float maximum, int n)
{
    if (std::isnan(value))
        return -1;
    const float binsPerUnit = static_cast<float>(n / std::log(maximum / minimum));
    double position;
    if (value == static_cast<double>(maximum))
        position = n - 1;
    else if (value > 0.0)
        position = std::log(value / minimum) * binsPerUnit;
    else
        position = value;
    position = std::clamp(position, -1.0, static_cast<double>(n));
    return static_cast<int>(position) + 1;
}

struct LogShape {
    float minimum, maximum;
    int n;
};
const LogShape kLogShapes[] = {
    {1.0f, 32768.0f, 75},       // amplitude, 16 bits
    {1.0f, 8388608.0f, 115},    // amplitude, 24 bits
    {0.01f, 10000.0f, 60},      // power, one bin a dB
    {1.0f, 1000.0f, 3},
    {0.3f, 7.7f, 13},
    {2.5f, 2.6f, 200},          // bins far narrower than the lookup's steps
};

} // namespace

// Bins found without a logarithm are exactly the logarithm's: around every
// bin edge (the doubles and the floats next to it), at the range's ends,
// and over values spread across and beyond the range, for the trigger's
// scales and a few odd ones.
TEST(Histo, LogBinsAreTheLogarithmsAtEveryEdge)
{
    std::mt19937_64 random(5);
    for (const LogShape& s : kLogShapes) {
        SCOPED_TRACE(testing::Message() << s.minimum << ".." << s.maximum << " in " << s.n);
        Histo h(s.minimum, s.maximum, s.n, true);
        int wrong = 0;
        const auto check = [&](double v) {
            const int expected = LogBinByLogarithm(v, s.minimum, s.maximum, s.n);
            const int seen = BinOf(h, v);
            if (seen != expected && ++wrong <= 5)
                ADD_FAILURE() << std::hexfloat << v << ": bin " << seen << ", the logarithm gives " << expected;
        };
        // Where the logarithm's positions cross whole numbers, to a few ulps.
        const double binsPerUnit = static_cast<float>(s.n / std::log(s.maximum / s.minimum));
        for (int k = -1; k <= s.n + 1; ++k) {
            const double edge = s.minimum * std::exp(k / binsPerUnit);
            double up = edge, down = edge;
            for (int i = 0; i < 100; ++i) {
                check(up);
                check(down);
                up = std::nextafter(up, inf);
                down = std::nextafter(down, 0.0);
            }
            float fup = static_cast<float>(edge), fdown = fup;
            for (int i = 0; i < 40; ++i) {
                check(fup);
                check(fdown);
                fup = std::nextafter(fup, std::numeric_limits<float>::infinity());
                fdown = std::nextafter(fdown, 0.0f);
            }
        }
        for (double v : {static_cast<double>(s.minimum), static_cast<double>(s.maximum),
                         std::nextafter(static_cast<double>(s.maximum), inf),
                         std::nextafter(static_cast<double>(s.maximum), 0.0), 4.9e-324, 1e-300, 1e300,
                         std::numeric_limits<double>::max(), inf, 0.0, -0.5, -1.0, -inf})
            check(v);
        std::uniform_real_distribution<double> exponent(std::log(s.minimum) - 3.0, std::log(s.maximum) + 3.0);
        for (int i = 0; i < 20000; ++i) {
            const double v = std::exp(exponent(random));
            check(v);
            check(static_cast<float>(v));
        }
        EXPECT_EQ(wrong, 0);
    }
}

// Counting a run of values at once gives the counts and the peak of adding
// the positive ones one by one: around every edge, at the range's ends,
// beyond it, for values that are not counted, and on counts that were
// halved so often in between that adding ones to them rounds.
TEST(Histo, ARunOfValuesCountsAsEachPositiveOneAdded)
{
    std::mt19937_64 random(9);
    for (const LogShape& s : kLogShapes) {
        SCOPED_TRACE(testing::Message() << s.minimum << ".." << s.maximum << " in " << s.n);
        std::vector<float> values = {0.0f, -0.0f, -1.0f, s.minimum, s.maximum, std::nextafter(s.maximum, 0.0f),
                                     std::nextafter(s.maximum, 1e30f), std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(), std::nanf(""), 1e-45f, 3e38f};
        // Not-a-numbers beside infinity and at the top, of either sign, and
        // the smallest floats of either sign.
        for (const std::uint32_t bits : {0x7F800001u, 0x7F87FFFFu, 0x7FFFFFFFu, 0xFF800001u, 0xFFC00000u, 0x00000001u,
                                         0x0007FFFFu, 0x00080000u, 0x80000001u, 0x807FFFFFu, 0x00800000u})
            values.push_back(std::bit_cast<float>(bits));
        const double binsPerUnit = static_cast<float>(s.n / std::log(s.maximum / s.minimum));
        for (int k = -1; k <= s.n + 1; ++k) {
            float v = static_cast<float>(s.minimum * std::exp(k / binsPerUnit));
            for (int i = 0; i < 3; ++i)
                v = std::nextafter(v, 0.0f);
            for (int i = 0; i < 7; ++i, v = std::nextafter(v, 1e30f))
                values.push_back(v);
        }
        std::uniform_real_distribution<double> exponent(std::log(s.minimum) - 3.0, std::log(s.maximum) + 3.0);
        std::bernoulli_distribution negative(0.4);
        for (int i = 0; i < 10000; ++i)
            values.push_back(static_cast<float>(std::exp(exponent(random))) * (negative(random) ? -1.0f : 1.0f));
        Histo one(s.minimum, s.maximum, s.n, true), run(s.minimum, s.maximum, s.n, true);
        for (int pass = 0; pass < 40; ++pass) {
            for (const float v : values)
                if (v > 0.0f)
                    one.Add(v);
            HistoTally tally(run);
            for (std::size_t i = 0; i < values.size(); ++i)
                tally.Count(values[i]);
            tally.Finish();
            ASSERT_EQ(std::vector<float>(run.GetBins(), run.GetBins() + s.n + 2),
                      std::vector<float>(one.GetBins(), one.GetBins() + s.n + 2));
            ASSERT_EQ(run.GetMaxCount(), one.GetMaxCount());
            one.Scale(0.5f);
            run.Scale(0.5f);
        }
    }
}

// The trigger's shapes (the first three) find every float's bin by its
// slot, the maximum's included, and that is the bin Add counts it in, or
// none for a value Add leaves out.
TEST(Histo, TriggerShapesFindEachFloatsBinByItsSlot)
{
    for (std::size_t k = 0; k < 3; ++k) {
        const LogShape& s = kLogShapes[k];
        SCOPED_TRACE(testing::Message() << s.minimum << ".." << s.maximum << " in " << s.n);
        const Histo shape(s.minimum, s.maximum, s.n, true);
        const HistoEdges edges(s.n, [&](double v) { return shape.Position(v); }, s.maximum);
        ASSERT_TRUE(edges.HasFloatSlots());
        std::vector<float> values = {0.0f, -0.0f, -1.0f, s.minimum, s.maximum, std::nextafter(s.maximum, 0.0f),
                                     std::nextafter(s.maximum, 1e30f), 2.0f * s.maximum,
                                     std::numeric_limits<float>::infinity(), std::nanf(""),
                                     std::bit_cast<float>(0x7F800001u), std::bit_cast<float>(0x00000001u)};
        for (float v = s.minimum / 8.0f; v < s.maximum * 8.0f; v *= 1.01f)
            values.push_back(v);
        for (const float v : values) {
            Histo one(s.minimum, s.maximum, s.n, true);
            one.Add(v);
            const float* bins = one.GetBins();
            const int added = one.GetMaxCount() > 0.0f
                                  ? static_cast<int>(std::find(bins, bins + s.n + 2, 1.0f) - bins)
                                  : -1;
            EXPECT_EQ(edges.SlotBin(edges.FloatSlot(v)), v > 0.0f ? added : -1) << v;
        }
    }
}

// Raising a count by many ones at once rounds as adding them one by one:
// from 0, below 1, with fractions that run out of room at an octave's end,
// just below octave ends, around 2^24 where one more no longer fits, and
// for counts that are not numbers.
TEST(Histo, CountedOnesRoundAsOneAtATime)
{
    const auto oneByOne = [](float count, std::uint32_t times) {
        for (std::uint32_t i = 0; i < times; ++i)
            count += 1.0f;
        return count;
    };
    const auto bits = [](float v) {
        std::uint32_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    std::vector<float> counts = {0.0f, 1e-45f, 0.3f, 0.999999f, 1.0f, 1.5f, 7.75f, 1023.0f + 1.0f / 64,
                                 8388607.5f, 8388608.0f, 16777215.0f, 16777216.0f, 16777218.0f, 3e7f,
                                 std::nanf(""), std::numeric_limits<float>::infinity()};
    std::mt19937_64 random(3);
    std::uniform_int_distribution<std::uint32_t> anyBits(0x00000000u, 0x4C000000u);   // 0 .. 2^25
    for (int i = 0; i < 2000; ++i) {
        const std::uint32_t b = anyBits(random);
        float v;
        std::memcpy(&v, &b, sizeof v);
        counts.push_back(v);
        // A full mantissa just below an octave's end.
        counts.push_back(std::nextafter(std::ldexp(1.0f, static_cast<int>(b % 24)), 0.0f));
    }
    for (const float count : counts)
        for (const std::uint32_t times : {0u, 1u, 2u, 3u, 17u, 1000u, 4096u})
            ASSERT_EQ(bits(CountedOnes(count, times)), bits(oneByOne(count, times)))
                << std::hexfloat << count << " + " << times << " ones";
}
