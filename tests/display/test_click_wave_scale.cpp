// The waveform window's arithmetic and texts: the power-of-two scale, the
// band heights, the phase-delayed difference, the header rows and the text
// output of each view.
#include "DisplayTestSupport.h"
#include "display/ClickWaveScale.h"
#include "display/ClickWaveTexts.h"
#include "model/SettingsBlocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using disptest::DisplayTest;

struct ExponentCase {
    int bits, peak, exponent;
};

// The exponent is the largest one that keeps peak * 2^e below half of 2^bits. For 16 bits a peak
// of 1000 gives 1000 * 32 = 32000 of 65536, and one more doubling would pass the half. A peak of
// 1024 stops at 4, because 1024 * 32 is exactly the half, which is excluded.
TEST(ClickWaveScale, ExponentFitsThePeakBetweenAQuarterAndAHalfOfFullScale)
{
    for (const ExponentCase& c : {ExponentCase{16, 1000, 5}, {16, 1, 14}, {16, 32767, 0}, {12, 1000, 1},
                                  {16, 1024, 4}, {16, 0, 14}}) {
        const int e = WaveScaleExponent(c.peak, c.bits);
        EXPECT_EQ(e, c.exponent) << c.bits << " bits, peak " << c.peak;
        // A silent click has no reach to test; it gets the exponent of a peak of 1.
        if (c.peak > 0) {
            const double reach = c.peak * std::ldexp(1.0, e) / std::ldexp(1.0, c.bits);
            EXPECT_GE(reach, 0.25 - 1e-9);
            EXPECT_LT(reach, 0.5);
        }
    }
}

TEST(ClickWaveScale, BandsShareTheHeightAndAPeakReachesAtMostHalfABand)
{
    // The height shared by the bands is 424 - 24 = 400 pixels.
    const WavePlotArea area{32, 24, 600, 424};
    const double gain = std::ldexp(1.0, WaveScaleExponent(1000, 16));
    for (int panes : {1, 2, 3}) {
        // For one pane, 400 / 65536 * 32 * 0.95 is 0.1855 pixels per unit, so the peak of 1000
        // rises 185.5 pixels of the 200 above the centre line. The factor 0.95 keeps it off the
        // edge of the band.
        const float y = WaveYScale(area, 16, panes, gain);
        EXPECT_FLOAT_EQ(y, static_cast<float>(400.0 / 65536.0 / panes * gain * 0.95)) << panes;
        EXPECT_LT(1000 * y, 400.0 / panes / 2) << "the peak stays inside its band";
    }
    // The side margins are 4 * 7 = 28 and 2 * 7 = 14 pixels, those above and below 1.5 * 16 = 24.
    EXPECT_EQ(WavePlotAreaFor(640, 400, 7, 16), (WavePlotArea{28, 24, 626, 376}));
    EXPECT_EQ(WavePanes(WaveView::Normal), 2);
    EXPECT_EQ(WavePanes(WaveView::PhaseDelayed), 1);
    EXPECT_EQ(WavePanes(WaveView::Both), 3);
}

// The frames are interleaved, 10..50 in channel 0 and 1..5 in channel 1. For d = 2 the values are
// 10 - 3, 20 - 4, 30 - 5; for d = -2 channel 0 is read ahead instead: 30 - 1, 40 - 2, 50 - 3. Five
// frames with |d| of 5 or more leave no pair, hence an empty trace with peak 0.
TEST(ClickWaveScale, DifferenceShiftsTheLaterChannelAndIsEmptyWhenTheDelayLeavesNothing)
{
    const std::vector<std::int16_t> frames{10, 1, 20, 2, 30, 3, 40, 4, 50, 5};
    struct Case {
        int delay;
        std::vector<std::int32_t> values;
        float peak;
    };
    for (const Case& c : {Case{2, {7, 16, 25}, 25.0f}, Case{-2, {29, 38, 47}, 47.0f},
                          Case{0, {9, 18, 27, 36, 45}, 45.0f}, Case{5, {}, 0.0f}, Case{-7, {}, 0.0f}}) {
        const DifferenceTrace trace = CalcDifferenceTrace(frames, c.delay);
        EXPECT_EQ(trace.values, c.values) << "d = " << c.delay;
        EXPECT_EQ(trace.peak, c.peak) << "d = " << c.delay;
        EXPECT_EQ(trace.delay, c.delay);
    }
    // The widest difference of two 16-bit samples needs 17 bits, so the values must be held in 32.
    const std::vector<std::int16_t> extremes{-32768, 32767};
    EXPECT_EQ(CalcDifferenceTrace(extremes, 0).values, std::vector<std::int32_t>{-65535});
    EXPECT_EQ(DelaySamples(2.0, 44100), 88);
    EXPECT_EQ(DelaySamples(-2.0, 44100), -88);
    // Converting an infinite double to int is undefined in C++, so the value has to be limited
    // before the cast.
    EXPECT_EQ(DelaySamples(std::numeric_limits<double>::infinity(), 44100), std::numeric_limits<int>::max());
}

class ClickWaveTexts : public DisplayTest {};

TEST_F(ClickWaveTexts, TimeInSectionTimeOrUtc)
{
    // The two fives are the day of the week and the day of the month: 5 March 2010 was a Friday.
    const plat::SystemTime noon{2010, 3, 5, 5, 12, 0, 0, 0};
    // 3329550 / 44100 = 75.5 s, shown as minutes and seconds.
    EXPECT_EQ(WaveTimeText(3329550, 44100, 1, noon), "01:15.500 s");
    EXPECT_EQ(WaveTimeText(441, 44100, 1, noon), "00:00.010 s");
    // The time is 119.9998 s. Rounding must come before the split into minutes, or this would read
    // 01:60.000.
    EXPECT_EQ(WaveTimeText(44100 * 120 - 10, 44100, 1, noon), "02:00.000 s") << "rounded to the millisecond";
    EXPECT_EQ(WaveTimeText(3329550, 44100, 0, noon), "UTC: 12:01:15.500");
    // An all-zero section start counts as unknown, and no clock time is made up from it.
    EXPECT_EQ(WaveTimeText(3329550, 44100, 0, plat::SystemTime{}), "UTC: No time");
    EXPECT_EQ(WaveTimeText(3329550, 0, 1, noon), "00:00.000 s") << "no rate divides nothing";
}

TEST_F(ClickWaveTexts, BearingWithItsIpiAndNoneWithoutALargestDelay)
{
    ClickHeader header;
    header.Delay = 0;
    EXPECT_EQ(WaveBearingText(header), "Bearing:  90.0");
    // The header keeps the IPI in samples: 100 / 44100 s = 2.27 ms. At 0 the text leaves it out.
    header.IPI = 100;
    EXPECT_EQ(WaveBearingText(header), "Bearing:  90.0,   ipi: 2.27 ms");
    g_OfflineAnalysisParams.maxDelayMs = 0.0f;
    EXPECT_EQ(WaveBearingText(header), "") << "no largest delay, no bearing";
    // NaN compares false with everything, so a check for "zero or less" alone would let it pass.
    g_OfflineAnalysisParams.maxDelayMs = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(WaveBearingText(header), "");
}

TEST_F(ClickWaveTexts, EventTitleAndScale)
{
    ClickHeader header;
    EXPECT_EQ(WaveEventTitle(header), "");
    header.EventColour = 3;
    header.EventId = 12;
    EXPECT_EQ(WaveEventTitle(header), "Event 12 Click");
    // The echo flag changes only the last word; the event number stays.
    header.Flags = ClickFlagEcho;
    EXPECT_EQ(WaveEventTitle(header), "Event 12 Echo");
    EXPECT_EQ(WaveScaleText(5), " X 2^5");
}

TEST(ClickWaveTextLines, EachViewWritesItsColumns)
{
    const std::vector<std::int16_t> frames{10, 1, 20, 2, 30, 3, -40, 4};
    // The trace is shorter than the frames, as it is for any delay but 0. Rows past its end are
    // written with the two channel columns only.
    const std::vector<std::int32_t> difference{7, -16};
    EXPECT_EQ(WaveTextLines(frames, difference, WaveView::Normal),
              "   10      1\n   20      2\n   30      3\n  -40      4\n");
    EXPECT_EQ(WaveTextLines(frames, difference, WaveView::Both),
              "   10      1      7\n   20      2    -16\n   30      3\n  -40      4\n");
    EXPECT_EQ(WaveTextLines(frames, difference, WaveView::PhaseDelayed), "      7\n    -16\n");
    EXPECT_EQ(WaveTextLines(frames, {}, WaveView::Both), WaveTextLines(frames, {}, WaveView::Normal))
        << "an empty trace adds no column";
}

} // namespace
