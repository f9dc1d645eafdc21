// Channel peaks and the three ways of measuring the delay between the hydrophones.
#include "test_measures_support.h"

#include "model/ChannelPeaks.h"
#include "model/ClickDelay.h"
#include "model/ClickReanalysis.h"
#include "model/SecondLevelTests.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace measuretest;

// Samples are interleaved, channel 0 first. In the second case channel 0 holds -32768, 32767 and
// 100; the absolute value 32768 does not fit in 16 bits, so the peak is held at 32767.
TEST(ChannelPeaks, LargestAbsoluteSampleAndFullScaleForMinus32768)
{
    struct Case {
        std::vector<std::int16_t> frames;
        std::int16_t peak0, peak1;
    } cases[] = {
        {{1, -2, -7, 3, 5, 1}, 7, 3},
        {{-32768, 0, 32767, 10, 100, -20}, 32767, 20},
        {{100, 5, 0, -32768, 0, 0}, 100, 32767},
        {{0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        // The second argument counts frames, not samples: six values make three frames of two
        // channels.
        const auto peaks = ChannelPeaks(c.frames.data(), static_cast<int>(c.frames.size() / 2));
        EXPECT_EQ(peaks[0], c.peak0);
        EXPECT_EQ(peaks[1], c.peak1);
    }
}

namespace {

// Impulse 10000 at frame 100 on channel 0 and at 103 on channel 1 (sign on channel 1).
std::vector<std::int16_t> ImpulsePair(int n, int sign = 1)
{
    // Channel 1 lags by 103 - 100 = 3 frames, the delay the tests below expect. A click needs at
    // least 104 frames to hold both impulses.
    return Frames(n, [=](int c, int i) { return c == 0 ? (i == 100 ? 10000 : 0) : (i == 103 ? sign * 10000 : 0); });
}

} // namespace

TEST(ClickDelay, KnownImpulsePairGivesTheSameDelayByEveryMethod)
{
    MeasureSettings settings;
    MeasureSettings::NoFilters();
    auto click = MakeClickOf(ImpulsePair(512));
    EXPECT_EQ(SpectrumDelay(*click, nullptr).delay, 3);
    EXPECT_EQ(EnvelopeDelay(*click, nullptr).delay, 3);
    EXPECT_EQ(DifferenceDelay(*click), 3);
    // Both channels carry the same shape, only shifted, so at the right delay they match almost
    // perfectly.
    EXPECT_GT(SpectrumDelay(*click, nullptr).correlation, 0.99);

    // The method chosen by the settings, as the second-level stage stores it.
    struct Case {
        std::uint8_t envelope;
        std::uint32_t noiseReduction;
    } cases[] = {{0, 1}, {1, 1}, {0, 2}};
    for (const Case& c : cases) {
        g_TriggerParams.envelopeBearing = c.envelope;
        g_InputDeviceParams.bearingNoiseReduction = c.noiseReduction;
        // A new click for each pass, so that a delay stored under the previous settings cannot
        // pass for this one's.
        auto fresh = MakeClickOf(ImpulsePair(512));
        EXPECT_TRUE(SecondLevelTrigger(*fresh, false));
        // The unary plus makes a plain value, so the macro's reference parameters do not bind to
        // the header field itself.
        EXPECT_EQ(+fresh->HeaderSet(1).Delay, 3) << int(c.envelope) << " " << c.noiseReduction;
        EXPECT_EQ(+fresh->HeaderSet(1).Peak0, 10000);
    }
}

TEST(ClickDelay, InvertedChannelTwoIsTurnedBackBeforeCorrelating)
{
    MeasureSettings settings;
    MeasureSettings::NoFilters();
    auto click = MakeClickOf(ImpulsePair(512, -1));
    // The setting counts channels from 1, so its channel 2 is index 1 here, the one with the
    // -10000 impulse. Turned back, the pair is the one that gives 3.
    g_TriggerParams.invertChannel2 = 1;
    EXPECT_EQ(SpectrumDelay(*click, nullptr).delay, 3);
}

TEST(ClickDelay, DifferenceDelayOfAClickNoLongerThanTheLargestDelayIsTheLargestDelay)
{
    MeasureSettings settings;
    g_InputDeviceParams.bearingNoiseReduction = 2;
    // 88 is the largest delay itself, so the last length tests the boundary. The second-level
    // stage still succeeds and stores that limit as the delay.
    for (int n : {1, 50, 88}) {
        auto click = MakeClickOf(Frames(n, [](int c, int i) { return c == 0 ? 1000 * (i % 3) : -500; }));
        EXPECT_EQ(DifferenceDelay(*click), 88) << n;
        EXPECT_TRUE(SecondLevelTrigger(*click, false));
        EXPECT_EQ(+click->HeaderSet(1).Delay, 88);
    }
}

TEST(ClickDelay, RotatingTheEndsWorksOnACopyOfTheRecordedSamples)
{
    MeasureSettings settings;
    g_OfflineAnalysisParams.rotateEnds = 1;
    g_DetectionAnalysisParams.rotateEnds = 1;
    // The ramp runs from 300 to 300 + 20 * 255 = 5400, so the ends lie far apart and a rotation
    // done in place would show in the samples.
    const auto frames = Frames(256, [](int c, int i) { return 300 + 20 * i + (i == 60 + c ? 5000 : 0); });
    auto click = MakeClickOf(frames);
    SpectrumDelay(*click, nullptr);
    EXPECT_TRUE(SecondLevelTrigger(*click, false));
    const std::int16_t* wave = click->GetWave();
    ASSERT_NE(wave, nullptr);
    // The size counts the samples of both channels, 512 for 256 frames, so the whole recording is
    // compared.
    EXPECT_EQ(std::vector<std::int16_t>(wave, wave + frames.size()), frames);
}

TEST(ClickReanalysis, UnchangedDelayMarksNothingAndAChangedOneIsStored)
{
    MeasureSettings settings;
    MeasureSettings::NoFilters();
    auto click = MakeClickOf(ImpulsePair(512));
    ASSERT_TRUE(SecondLevelTrigger(*click, false));
    // Clears the marks first, so that one seen later can only come from RecalculateDelay. The
    // stored delay is already 3, so measuring 3 again changes nothing.
    click->SetModified(ModifiedSet1 | ModifiedSet2, false);
    EXPECT_FALSE(RecalculateDelay(*click));
    EXPECT_FALSE(click->IsModified(ModifiedSet1 | ModifiedSet2));

    // Only set 1 is made wrong; afterwards both sets must hold the measured 3.
    click->HeaderSet(1).Delay = 7;
    EXPECT_TRUE(RecalculateDelay(*click));
    EXPECT_EQ(+click->HeaderSet(1).Delay, 3);
    EXPECT_EQ(+click->HeaderSet(2).Delay, 3);
    EXPECT_TRUE(click->IsModified(ModifiedSet1));
}

// A filter that leaves nothing of a click measures nothing: its stored
// delay, correlation and amplitude stay as they were. A filter that keeps
// the click's band measures it.
TEST(ClickReanalysis, AClickTheFilterLeavesNothingOfKeepsItsMeasures)
{
    MeasureSettings settings;
    const struct {
        const char* name;
        std::uint32_t rate;
        // A low pass of 0 sets no upper limit: the last case has 200 and 0 and is still measured.
        std::int16_t highPass, lowPass;
        bool measured;
    } cases[] = {
        {"high pass above half the rate", 44100, 30000, 0, false},
        {"high pass at half the rate", 44100, 22050, 0, false},
        {"low pass below the high pass", 44100, 5000, 3000, false},
        {"high pass below half the rate", 44100, 200, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The filter of the previous pass is still in the global settings and would otherwise act
        // on this click's first measurement.
        MeasureSettings::NoFilters();
        g_InputWaveFormat.samplesPerSec = c.rate;
        auto click = MakeClickOf(ImpulsePair(512));
        ASSERT_TRUE(SecondLevelTrigger(*click, false));
        for (int set : {1, 2}) {
            // These values differ from what measuring gives, so an untouched field can be told
            // from a rewritten one. The wrong delay also makes RecalculateDelay report a change
            // when it does measure.
            click->HeaderSet(set).Delay = 7;
            click->HeaderSet(set).SetCorrelation(0.5);
            click->HeaderSet(set).FilteredAmplitude = 123.0f;
        }
        const ClickHeader before1 = click->HeaderSet(1), before2 = click->HeaderSet(2);
        g_OfflineAnalysisParams.highPass = c.highPass;
        g_OfflineAnalysisParams.lowPass = c.lowPass;
        EXPECT_EQ(RecalculateDelay(*click), c.measured);
        EXPECT_EQ(RecalculateAmplitude(*click), c.measured);
        if (c.measured) {
            EXPECT_EQ(+click->HeaderSet(1).Delay, 3);
            EXPECT_NE(+click->HeaderSet(1).FilteredAmplitude, 123.0f);
        } else {
            // Comparing the headers' bytes also catches a write to a field other than the three
            // set above.
            EXPECT_EQ(0, std::memcmp(&before1, &click->HeaderSet(1), sizeof before1));
            EXPECT_EQ(0, std::memcmp(&before2, &click->HeaderSet(2), sizeof before2));
        }
    }
}
