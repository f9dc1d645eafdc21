// The arithmetic of the trigger windows: levels and their colours, line
// positions and drag values, axes, curves, pass rates and number texts.
#include "acquisition/windows/TriggerWindowScales.h"

#include "acquisition/TriggerHistograms.h"
#include "model/Histo.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

constexpr plat::ColourRef Red = plat::rgb(255, 0, 0);
constexpr plat::ColourRef DarkBlue = plat::rgb(0, 0, 128);
constexpr plat::ColourRef DarkGreen = plat::rgb(0, 128, 0);

std::vector<int> Xs(const std::vector<AxisTick>& ticks)
{
    std::vector<int> xs;
    for (const AxisTick& t : ticks)
        xs.push_back(t.x);
    return xs;
}

std::vector<std::string> Labels(const std::vector<AxisTick>& ticks)
{
    std::vector<std::string> labels;
    for (const AxisTick& t : ticks)
        labels.push_back(t.label);
    return labels;
}

FirstLevelScale AmplitudeScale()
{
    const TriggerHistoScale s = TriggerHistoScaleFor(false, 16);
    return {s.low, s.high, s.log, false};
}

} // namespace

TEST(TriggerWindowScales, BlockPeaksGiveLevelsAndColours)
{
    struct Case {
        std::int32_t peak;
        int gauge;
        plat::ColourRef colour;
    } cases[] = {
        {0, -60, DarkGreen},       // no signal
        {-5, -60, DarkGreen},
        {1000, -30, DarkGreen},    // -30.3 dB: at or below -30
        {1037, -29, DarkBlue},     // -29.99 dB
        {16384, -6, DarkBlue},     // -6.02 dB
        {16500, -5, Red},          // -5.96 dB
        {32767, 0, Red},
    };
    for (const Case& c : cases) {
        const float db = PeakLevelDb(c.peak, 16);
        EXPECT_EQ(static_cast<int>(db), c.gauge) << c.peak;
        EXPECT_EQ(LevelColour(db), c.colour) << c.peak;
    }
    EXPECT_NEAR(PeakLevelDb(2048, 12), 0.0f, 1e-4f);   // full scale of a 12-bit board
}

TEST(TriggerWindowScales, FirstLevelLinesAndDragValuesAreInverse)
{
    const FirstLevelScale amp = AmplitudeScale();
    const int width = 300;
    EXPECT_EQ(FirstLevelThresholdX(1.0, amp, width), 0);
    EXPECT_EQ(FirstLevelThresholdX(32768.0, amp, width), width);
    EXPECT_EQ(FirstLevelThresholdX(0.0, amp, width), 0);        // no log of 0
    EXPECT_EQ(FirstLevelThresholdX(-20.0, amp, width), 0);
    // Dragging to where a value's line sits gives the value back, within a pixel.
    for (double v : {2.0, 1000.0, 2000.0, 20000.0}) {
        const int x = FirstLevelThresholdX(v, amp, width);
        const double back = FirstLevelValueAtX(x, amp, width);
        EXPECT_LE(back, v) << v;
        EXPECT_GT(back, FirstLevelValueAtX(x - 1, amp, width)) << v;
        EXPECT_GE(FirstLevelValueAtX(x + 1, amp, width), v) << v;
    }
    // A 16-bit field holds at most 32767.
    EXPECT_EQ(FirstLevelValueAtX(width, amp, width), 32767.0);
    EXPECT_EQ(FirstLevelValueAtX(width + 50, amp, width), 32767.0);

    // True dB levels: the line of 20 dB sits at two thirds of the 60 dB span
    // from -20 dB, and a dropped line stands for the level it shows.
    FirstLevelScale power = amp;
    power.power = true;
    EXPECT_EQ(FirstLevelThresholdX(-20.0, power, width), 0);
    EXPECT_EQ(FirstLevelThresholdX(20.0, power, width), 200);
    EXPECT_NEAR(FirstLevelValueAtX(200, power, width), 20.0, 1e-6);
    EXPECT_NEAR(FirstLevelValueAtX(0, power, width), -20.0, 1e-6);
}

TEST(TriggerWindowScales, FirstLevelAxes)
{
    const FirstLevelScale amp = AmplitudeScale();
    const std::vector<AxisTick> ticks = FirstLevelAxis(amp, 301);
    ASSERT_EQ(ticks.size(), 16u);   // 2^0 .. 2^15
    EXPECT_EQ(ticks.front(), (AxisTick{0, "0"}));
    EXPECT_EQ(ticks.back().label, "15");
    EXPECT_EQ(ticks[4].x, 80);

    FirstLevelScale power = amp;
    power.power = true;
    EXPECT_EQ(Labels(FirstLevelAxis(power, 600)), (std::vector<std::string>{"-20", "-10", "0", "10", "20", "30", "40"}));
    EXPECT_EQ(Xs(FirstLevelAxis(power, 600)), (std::vector<int>{0, 100, 200, 300, 400, 500, 600}));
}

TEST(TriggerWindowScales, FirstLevelCurveSpansFourDecadesBelowThePeak)
{
    Histo h(1.0f, 32768.0f, 75, true);
    for (int i = 0; i < 10000; ++i)
        h.Add(100.0);   // the peak
    h.Add(1000.0);      // one count: four decades down, on the floor
    for (int i = 0; i < 100; ++i)
        h.Add(10000.0); // two decades down: half way up
    h.Add(1.0e9);       // overflow: not drawn
    const std::vector<plat::Point> curve = FirstLevelCurve(h, h.GetMaxCount(), 150, 101);
    ASSERT_EQ(curve.size(), 75u);
    EXPECT_EQ(curve[1].x, 2);
    int top = 0, floor = 0, middle = 0;
    for (const plat::Point& p : curve) {
        top += p.y == 0;
        middle += p.y == 50;
        floor += p.y == 101;
    }
    EXPECT_EQ(top, 1);
    EXPECT_EQ(middle, 1);
    EXPECT_EQ(floor, 73);
    EXPECT_TRUE(FirstLevelCurve(h, 0.5f, 150, 100).empty());
}

TEST(TriggerWindowScales, SecondLevelAxes)
{
    // Built from the histograms' single-precision ends.
    const SecondLevelScale energy{0.01f, 100000.0f, true};
    const SecondLevelScale bearing{0.0f, 180.0f, false};
    const SecondLevelScale narrow{0.1f, 100.0f, true};
    EXPECT_EQ(Labels(SecondLevelAxis(energy, 25, 274)),
              (std::vector<std::string>{"-2", "-1", "0", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(SecondLevelAxis(energy, 25, 274).front().x, 25);
    EXPECT_EQ(SecondLevelAxis(energy, 25, 274).back().x, 273);
    EXPECT_EQ(Labels(SecondLevelAxis(narrow, 25, 274)), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(SecondLevelAxis(bearing, 25, 274),
              (std::vector<AxisTick>{{25, "0"}, {149, "90"}, {274, "180"}}));
}

TEST(TriggerWindowScales, SecondLevelLinesAndDragValues)
{
    const SecondLevelScale energy{0.01f, 100000.0f, true};
    const SecondLevelScale bearing{0.0f, 180.0f, false};
    const int w = 350;
    EXPECT_EQ(SecondLevelLineX(0.001, energy, w), 0);   // below the low end: at the left edge
    EXPECT_EQ(SecondLevelLineX(10.0, energy, w), 150);  // 3 of 7 decades
    EXPECT_NEAR(SecondLevelValueAtX(150, energy, w), 10.0, 1e-4);
    EXPECT_NEAR(SecondLevelValueAtX(0, energy, w), 0.01, 1e-9);
    EXPECT_LT(SecondLevelValueAtX(-10, energy, w), 0.01);   // left of the graph
    EXPECT_EQ(SecondLevelLineX(90.0, bearing, w), 175);
    EXPECT_DOUBLE_EQ(SecondLevelValueAtX(175, bearing, w), 90.0);
    EXPECT_LT(SecondLevelValueAtX(-3, bearing, w), 0.0);
    EXPECT_GT(SecondLevelValueAtX(w + 3, bearing, w), 180.0);
}

TEST(TriggerWindowScales, SecondLevelCurveEndsWithTheOverflow)
{
    std::vector<float> stored(4 + 2, 0.0f);
    stored[1] = 1000.0f;   // first bin: the peak
    stored[2] = 1.0f;      // three decades down: the floor
    stored[5] = 10.0f;     // overflow, two decades down
    const std::vector<plat::Point> curve = SecondLevelCurve(stored, 1000.0f, 100, 91);
    EXPECT_EQ(curve, (std::vector<plat::Point>{{0, 0}, {25, 91}, {50, 91}, {75, 91}, {100, 60}}));
    EXPECT_TRUE(SecondLevelCurve(stored, 0.0f, 100, 91).empty());
}

TEST(TriggerWindowScales, PassRates)
{
    struct Case {
        std::int32_t passed;
        std::uint32_t ms;
        std::int32_t trigger;
        PassRates expected;
    } cases[] = {
        {30, 1500, 40, {20, 50}},
        {30, 1500, 0, {20, 0}},    // no first-level rate: no percentage
        {0, 1000, 10, {0, 0}},
        {5, 0, 10, {0, 0}},        // the same tick: rate 0
        {7, 1000, 3, {7, 233}},    // more passes than the first-level rate of the second before
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputePassRates(c.passed, c.ms, c.trigger), c.expected) << c.passed << " " << c.ms;
}

TEST(TriggerWindowScales, NumberTextsInTheCLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");   // where present, a ',' locale
    EXPECT_EQ(FormatNumber("%3.3g", 12345.0), "1.23e+04");
    EXPECT_EQ(FormatNumber("%3.3g", 5.0), "  5");
    EXPECT_EQ(FormatNumber("%3.3g ", 0.01), "0.01 ");
    EXPECT_EQ(FormatNumber("%.2g ", 50.0), "50 ");
    EXPECT_EQ(FormatNumber("%d ", 2000), "2000 ");
    std::setlocale(LC_NUMERIC, saved.c_str());

    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"1.23e+04", 12300.0}, {"  5", 5.0}, {"0.01 ", 0.01}, {"2000 ", 2000.0},
        {"-3", -3.0},          {"", 0.0},    {"abc", 0.0},    {"+7x", 7.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << c.text;
}
