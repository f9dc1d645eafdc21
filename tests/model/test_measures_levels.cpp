// Levels, spectral measures, click length and zero crossings of a click.
#include "test_measures_support.h"

#include "model/ClickLength.h"
#include "model/ClickLevels.h"
#include "model/ClickReanalysis.h"
#include "model/PeakFrequency.h"
#include "model/ZeroCrossings.h"

#include <gtest/gtest.h>

using namespace measuretest;

TEST(ClickLevels, AmplitudeDbFromPeaksOrBandLevel)
{
    // Must stand before the writes to the global settings blocks: its constructor saves them and
    // resets them to defaults, and its destructor puts them back even when an ASSERT leaves the
    // test early.
    MeasureSettings settings;
    g_TriggerParams.adcRangeVolts = 2.0f;
    g_TriggerParams.sensitivityDb = -170.0f;
    auto click = MakeClickOf(Frames(64, [](int, int i) { return i == 10 ? 16384 : 0; }));
    click->HeaderSet(1).Peak0 = 16384;
    click->HeaderSet(1).Peak1 = 16384;
    // Half of full scale times 2 V is 16384 / 32768 * 2 = 1 V, which is 0 dB; subtracting the
    // sensitivity of -170 dB gives 170.
    EXPECT_NEAR(AmplitudeDb(*click, 0), 170.0, 1e-4);

    // Any other mode measures the band level first when the header has none.
    ASSERT_EQ(float(click->HeaderSet(1).FilteredAmplitude), 0.0f);
    const float db = AmplitudeDb(*click, 1);
    // Has to be read after the AmplitudeDb call, which stores the measured level in the header.
    // The expected value below divides that level by 8 before applying the same volts and
    // sensitivity scaling as for the peaks.
    const float level = click->HeaderSet(1).FilteredAmplitude;
    EXPECT_GT(level, 0.0f);
    EXPECT_NEAR(db, 20 * std::log10(level / 8.0 / 32768 * 2.0) + 170.0, 1e-3);
}

TEST(ClickLevels, PeakToPeakLeavesTheRecordedSamplesInPlace)
{
    MeasureSettings settings;
    MeasureSettings::NoFilters();
    g_TriggerParams.preSamples = 0;
    g_TriggerParams.postSamples = 0;
    const auto frames = Frames(64, [](int c, int i) {
        return 1000 * (c + 1) * std::sin(2 * std::numbers::pi * 8 * i / 64.0);
    });
    auto click = MakeClickOf(frames);
    // Eight frames a period put samples exactly on the crests, so channel 0 spans 2000 and channel
    // 1 spans 4000. The 3000 expected is the mean of the two.
    EXPECT_NEAR(PeakToPeak(*click), 3000, 40);
    ASSERT_TRUE(click->HasWave());
    const std::int16_t* wave = click->GetWave();
    EXPECT_EQ(std::vector<std::int16_t>(wave, wave + frames.size()), frames);
}

TEST(ClickLevels, BandEnergyOverInclusiveBins)
{
    MeasureSettings settings;
    std::vector<float> spectrum(512, 1.0f);
    // 44.1 kHz, 1024-point transform: 1000 Hz is bin 23, 2000 Hz bin 46.
    EXPECT_DOUBLE_EQ(BandEnergy(spectrum.data(), 512, 1000.0, 2000.0), 24.0);
    // Reversed limits select no bins and give 0. In the next check 30000 Hz would be bin 696, so
    // the sum has to stop at the last of the 512 bins.
    EXPECT_DOUBLE_EQ(BandEnergy(spectrum.data(), 512, 2000.0, 1000.0), 0.0);
    EXPECT_DOUBLE_EQ(BandEnergy(spectrum.data(), 512, 0.0, 30000.0), 512.0);
}

TEST(PeakFrequency, SineAtABinAndTheSmoothingWidths)
{
    MeasureSettings settings;
    MeasureSettings::NoFilters();
    auto click = MakeClickOf(Frames(1024, [](int, int i) { return 8000 * std::sin(2 * std::numbers::pi * 100 * i / 1024.0); }));
    // Starts at a value no width can have, so the 0 expected below shows that the call wrote it.
    double width = -1;
    // One hundred whole cycles in 1024 frames fall exactly on bin 100, which is 100 * 44100 / 1024
    // = 4306.64 Hz.
    EXPECT_NEAR(PeakFrequency(*click, 0, 20000, 1, -6, &width), 4306.64, 0.01);
    EXPECT_DOUBLE_EQ(width, 0.0);

    // A peak whose smoothed width depends on the smoothing: 0 acts as 1, 4 as 5.
    std::vector<float> spectrum(64, 0.0f);
    // The gap at bin 32 makes the smoothing matter: no run of 3 bins holds both 30 and 33, while
    // the run of 5 centred on 31 does and sums 10 + 9 + 4 = 23.
    spectrum[30] = 10;
    spectrum[31] = 9;
    spectrum[33] = 4;
    auto widthFor = [&](int smoothing) {
        double w = 0;
        PeakFrequencyOf(spectrum.data(), 64, 0, 20000, smoothing, 3.0, &w);
        return w;
    };
    EXPECT_EQ(widthFor(0), widthFor(1));
    EXPECT_EQ(widthFor(4), widthFor(5));
    EXPECT_NE(widthFor(3), widthFor(5));
    // The mean is weighted by the spectrum values: 711 / 23 = bin 30.91, at 344.53 Hz a bin about
    // 10650 Hz.
    EXPECT_NEAR(MeanFrequencyOf(spectrum.data(), 64, 0, 22050),
                static_cast<double>((30 * 10 + 31 * 9 + 33 * 4) / 23.0 * 44100 / 128), 0.1);
}

TEST(ZeroCrossings, CountAndSweep)
{
    MeasureSettings settings;
    MeasureSettings::NoFilters();
    // Period 4, +-100: a crossing every second frame.
    auto click = MakeClickOf(Frames(16, [](int c, int i) { return (c == 0 ? 100 : 50) * ((i / 2) % 2 ? -1 : 1); }));
    float sweep = 1.0f;
    ClickRanges ranges{{0, 0}, {15, 15}};
    // The sign changes after frames 1, 3, 5, 7, 9, 11 and 13, which makes 7 crossings. They are
    // evenly spaced, so the sweep is 0.
    EXPECT_EQ(ZeroCrossings(*click, ranges, &sweep), 7);
    EXPECT_NEAR(sweep, 0.0f, 1e-6f);

    // Fewer than 3 crossings: the count, no sweep.
    ranges = ClickRanges{{0, 0}, {4, 4}};
    EXPECT_EQ(ZeroCrossings(*click, ranges, &sweep), 2);
    EXPECT_EQ(sweep, 0.0f);

    // Crossings that come closer together: a rising frequency.
    const std::vector<double> times{0, 20, 38, 54, 68, 80};
    EXPECT_GT(CrossingSweep(times, 44100.0), 0.0f);
}

TEST(ZeroCrossings, TheChannelWithTheLargerCrossingSampleIsUsed)
{
    const auto frames = Frames(12, [](int c, int i) {
        return c == 0 ? ((i / 2) % 2 ? -10 : 10) : (i < 6 ? 500 : -500);
    });
    ChannelCrossings a = FindCrossings(frames.data(), 12, 0, 0, 11);
    ChannelCrossings b = FindCrossings(frames.data(), 12, 1, 0, 11);
    EXPECT_EQ(a.times.size(), 5u);
    ASSERT_EQ(b.times.size(), 1u);
    // From 500 at frame 5 to -500 at frame 6 the crossing is interpolated halfway, at 5.5.
    EXPECT_DOUBLE_EQ(b.times[0], 5.5);
    // One crossing between samples of 500 outranks five between samples of 10: the size of the
    // samples counts here, not the number of crossings.
    EXPECT_GT(b.largest, a.largest);
}

TEST(ClickLength, RunOfTheEnvelopeAroundItsPeak)
{
    MeasureSettings settings;
    MeasureSettings::NoFilters();
    // A 4 kHz burst of 200 frames inside 512 silent ones.
    auto click = MakeClickOf(Frames(512, [](int, int i) {
        return i >= 150 && i < 350 ? 6000 * std::sin(2 * std::numbers::pi * 4000 * i / 44100.0) : 0;
    }));
    ClickRanges ranges;
    const double seconds = ClickLength(*click, 6.0, 5, &ranges);
    // The result is in seconds, so it is turned back into frames. The tolerance of 12 frames is
    // about one period of the tone (44100 / 4000 = 11), since the envelope cannot place the edges
    // more finely than that.
    EXPECT_NEAR(seconds * 44100, 200, 12);
    EXPECT_NEAR(ranges.start[0], 150, 8);
    // Range ends are inclusive: the last frame of the burst is 349, not 350.
    EXPECT_NEAR(ranges.end[1], 349, 8);
}

TEST(ClickReanalysis, ATypeRecalculationKeepsTheSamplesOfAnUnwrittenClick)
{
    MeasureSettings settings;
    auto click = MakeClickOf(Frames(64, [](int, int i) { return 100 * (i % 7); }));
    click->HeaderSet(1).Peak0 = 600;
    // A non-zero start value, so that the 0 returned below is a real change.
    click->HeaderSet(1).Type = 9;
    EXPECT_EQ(RecalculateType(*click), 0);   // no types installed: unclassified
    // The unary plus promotes the byte to int, so a failure prints a number and not a character.
    EXPECT_EQ(+click->HeaderSet(2).Type, 0);
    // The click has no file offset, so samples dropped by the recalculation could not be read back
    // from disk.
    EXPECT_TRUE(click->HasWave());
}
