// The second-level tests: narrow band, energy and forward bearing veto, the
// backlog, classification and the type's own filter.
#include "test_measures_support.h"

#include "model/ClickLevels.h"
#include "model/ClickTypeServices.h"
#include "model/SecondLevelFeeds.h"
#include "model/SecondLevelTests.h"

#include <gtest/gtest.h>

using namespace measuretest;

namespace {

// Keeps the values handed over by the tests in call order, so a check can pick one by index or
// take the latest with back().
struct RecordedFeeds : SecondLevelFeeds {
    std::vector<float> energy, bearing, narrowBand;
    void AddEnergy(float v) override { energy.push_back(v); }
    void AddBearing(float v) override { bearing.push_back(v); }
    void AddNarrowBand(float v) override { narrowBand.push_back(v); }
};

// Installs a recorder for the length of a test and removes it afterwards, so later tests do not
// feed a recorder of this one. The shared pointer keeps the recorded values readable here while
// the code under test holds the same object.
class Feeds {
public:
    Feeds() : feeds(std::make_shared<RecordedFeeds>()) { installSecondLevelFeeds(feeds); }
    ~Feeds() { installSecondLevelFeeds(nullptr); }
    std::shared_ptr<RecordedFeeds> feeds;
};

} // namespace

TEST(NarrowBand, PairsOfBinsWithinTheRange)
{
    MeasureSettings settings;
    g_SecondLevelParams.limitRange = 1;
    g_SecondLevelParams.startFrequency = 1000;   // bin 23 of 512
    g_SecondLevelParams.endFrequency = 2000;     // bin 46
    // A single spike shows which bins count. With limits, the start bin 23 counts and the end bin
    // 46 does not, so 45 is the last one that matters. Limits of 0 and 0 leave nothing to search
    // and give 0, whereas with limiting off the search covers the spectrum up to bin 510, again
    // without the final bin.
    struct Case {
        std::uint8_t limit;
        std::int32_t start, end;
        int spike;
        double ratio;
    } cases[] = {
        {1, 1000, 2000, 22, 0}, {1, 1000, 2000, 23, 10}, {1, 1000, 2000, 45, 10}, {1, 1000, 2000, 46, 0},
        {1, 0, 0, 0, 0},        {1, 0, 0, 1, 0},         {0, 0, 0, 0, 10},        {0, 0, 0, 510, 10},
        {0, 0, 0, 511, 0},
    };
    for (const Case& c : cases) {
        g_SecondLevelParams.limitRange = c.limit;
        g_SecondLevelParams.startFrequency = c.start;
        g_SecondLevelParams.endFrequency = c.end;
        std::vector<float> spectrum(512, 0.0f);
        spectrum[static_cast<std::size_t>(c.spike)] = 10.0f;
        EXPECT_DOUBLE_EQ(NarrowBandRatio(spectrum.data(), 512, 100.0), c.ratio) << c.spike << " " << c.end;
    }
}

TEST(NarrowBand, ToneFailsWhereNoiseAndSilencePass)
{
    MeasureSettings settings;
    Feeds feeds;
    g_SecondLevelParams.active = 1;
    // Far above any real ratio, so both clicks pass and the first two calls serve only to measure
    // their ratios.
    g_SecondLevelParams.thresholdPercent = 1e30f;

    auto tone = MakeClickOf(Frames(1024, [](int, int i) { return 800 * std::sin(2 * std::numbers::pi * 100 * i / 1024.0); }));
    unsigned seed = 7;
    auto noise = MakeClickOf(Frames(1024, [&](int, int) {
        // A generator with a constant seed gives the same noise in every run. Unsigned overflow
        // wraps by definition, and the upper bits are used to get values from -800 to 799, the
        // same range as the tone.
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 16) % 1600) - 800.0;
    }));
    EXPECT_TRUE(SpectralTriggerTests(*tone, g_DetectionAnalysisParams));
    EXPECT_TRUE(SpectralTriggerTests(*noise, g_DetectionAnalysisParams));
    ASSERT_EQ(feeds.feeds->narrowBand.size(), 2u);
    const float toneRatio = feeds.feeds->narrowBand[0], noiseRatio = feeds.feeds->narrowBand[1];
    EXPECT_GT(toneRatio, 10 * noiseRatio);

    // The geometric mean lies between the two ratios. As the tone's is more than 10 times the
    // noise's, the threshold is over 3.16 times above the one and below the other, which leaves
    // room for rounding.
    g_SecondLevelParams.thresholdPercent = std::sqrt(toneRatio * noiseRatio);
    EXPECT_FALSE(SpectralTriggerTests(*tone, g_DetectionAnalysisParams));
    EXPECT_TRUE(SpectralTriggerTests(*noise, g_DetectionAnalysisParams));
    // The tone that was just rejected passes at the same threshold once the test is switched off.
    g_SecondLevelParams.active = 0;
    EXPECT_TRUE(SpectralTriggerTests(*tone, g_DetectionAnalysisParams));

    // No energy at all: the ratio is not a number and does not reject.
    g_SecondLevelParams.active = 1;
    // The strictest threshold here: a positive ratio would lie above it. Comparisons with NaN are
    // false, so silence still passes.
    g_SecondLevelParams.thresholdPercent = 0.0f;
    auto silent = MakeClickOf(Frames(256, [](int, int) { return 0; }));
    EXPECT_TRUE(SpectralTriggerTests(*silent, g_DetectionAnalysisParams));
    EXPECT_TRUE(std::isnan(feeds.feeds->narrowBand.back()));
}

TEST(EnergyTest, MeasureAroundTheThresholdAndForFewerBits)
{
    MeasureSettings settings;
    Feeds feeds;
    g_TriggerParams.energyTestOn = 1;
    auto click = MakeClickOf(Frames(256, [](int c, int i) { return (c + 1) * 3000 * std::sin(0.7 * i); }));
    // The return value is not needed; the call is made to feed the energy and to fill in the level
    // read below.
    SpectralTriggerTests(*click, g_DetectionAnalysisParams);
    ASSERT_EQ(feeds.feeds->energy.size(), 1u);
    const double level = click->HeaderSet(1).FilteredAmplitude;
    // 256 frames at 44.1 kHz and 2 ms: a 512-point transform (three times the largest delay), H = 256.
    const double expected = std::sqrt(2.0 * 256 * 256) * level * 1e-7;
    EXPECT_NEAR(feeds.feeds->energy[0], expected, expected * 1e-5);

    // Limits 0.1 % above and below the measure. That is wider than the 1e-5 tolerance checked
    // above and the rounding to float, so each row falls clearly on its side.
    struct Case {
        double minimum;
        bool passes;
    } cases[] = {{expected * 1.001, false}, {expected * 0.999, true}};
    for (const Case& c : cases) {
        g_TriggerParams.minClickEnergy = static_cast<float>(c.minimum);
        EXPECT_EQ(SpectralTriggerTests(*click, g_DetectionAnalysisParams), c.passes);
    }
    // Four bits short of the 16-bit samples, at a factor of 4 each, make the measure 4^4 = 256
    // times larger.
    g_InputDeviceParams.bits = 12;
    SpectralTriggerTests(*click, g_DetectionAnalysisParams);
    EXPECT_NEAR(feeds.feeds->energy.back(), expected * 256, expected * 256 * 1e-5);
}

TEST(BearingVeto, ClicksAheadOfTheVetoAngleFail)
{
    MeasureSettings settings;
    Feeds feeds;
    auto click = MakeClickOf(Frames(16, [](int, int) { return 1; }));
    // The angle is the arc cosine of delay / 88.2, so the largest delays lie closest to straight
    // ahead: 86 / 88.2 = 0.975 gives 12.8 degrees. Rows 87 and 86 bracket the default veto angle
    // between 9.4 and 12.8 degrees.
    struct Case {
        std::uint8_t vetoOn;
        std::int16_t delay;   // of 88.2 possible samples
        bool passes;
    } cases[] = {
        {1, 88, false},   // 3.9 degrees
        {1, 87, false},   // 9.4 degrees
        {1, 86, true},    // 12.8 degrees
        {1, 85, true},    // 15.5 degrees
        {1, 0, true},
        {0, 88, true},
    };
    for (const Case& c : cases) {
        g_TriggerParams.vetoRemovesClick = c.vetoOn;
        // The delay is written straight into the header, so one click with a flat waveform serves
        // for each row.
        click->HeaderSet(1).Delay = c.delay;
        EXPECT_EQ(BearingVetoTest(*click), c.passes) << c.delay;
    }
    // Six calls but five bearings: with the veto off nothing is fed. Index 3 is therefore the row
    // with delay 85.
    EXPECT_EQ(feeds.feeds->bearing.size(), 5u);
    EXPECT_NEAR(feeds.feeds->bearing[3], 15.5, 0.1);
}

TEST(SecondLevelTrigger, BacklogOnlyMeasuresPeaksAndMarksTheClick)
{
    MeasureSettings settings;
    Feeds feeds;
    g_TriggerParams.energyTestOn = 1;
    // No real click reaches this energy, so passing with the backlog flag set shows that the
    // energy test was skipped; the last call, without the flag, fails on it.
    g_TriggerParams.minClickEnergy = 1e30f;
    auto click = MakeClickOf(Frames(64, [](int c, int i) { return c == 0 ? i * 10 : -i; }));
    EXPECT_TRUE(SecondLevelTrigger(*click, true));
    EXPECT_EQ(click->HeaderSet(1).Flags & ClickFlagUnprocessed, ClickFlagUnprocessed);
    EXPECT_EQ(+click->HeaderSet(1).Peak0, 630);
    // Peaks are magnitudes: channel 1 runs down to -63 and is stored as 63.
    EXPECT_EQ(+click->HeaderSet(1).Peak1, 63);
    // Checked before the call below, which runs the energy test.
    EXPECT_TRUE(feeds.feeds->energy.empty());
    EXPECT_FALSE(SecondLevelTrigger(*click, false));
}

namespace {

// Classifies every click as one code whose type filter stops everything below 5 kHz.
struct OneType : ClickTypeServices {
    std::uint8_t code = 0;
    std::uint8_t ClassifyClick(OldClick&) override { return code; }
    // With code 0 this would hand out the 5 kHz filter too. The test below takes code 0 as its
    // unfiltered baseline, so it relies on SecondLevelTrigger applying no type filter to an
    // unclassified click.
    std::optional<AnalysisParams> TypeFilter(std::uint8_t c) override
    {
        if (c != code)
            return std::nullopt;
        AnalysisParams filter;
        filter.highPass = 5000;
        return filter;
    }
};

} // namespace

TEST(SecondLevelTrigger, ClassifiedClicksAreMeasuredThroughTheirTypesFilter)
{
    MeasureSettings settings;
    MeasureSettings::NoFilters();
    auto types = std::make_shared<OneType>();
    installClickTypeServices(types);
    // A 1 kHz tone on channel 0 leading channel 1 by 3 frames, an 8 kHz one lagging by 5.
    const auto frames = Frames(1024, [](int c, int i) {
        const double low = std::sin(2 * std::numbers::pi * 1000 * (i - (c ? 3 : 0) - 300) / 44100.0);
        const double high = std::sin(2 * std::numbers::pi * 8000 * (i + (c ? 5 : 0) - 500) / 44100.0);
        const double gate = i > 200 && i < 700 ? 1.0 : 0.0;
        // The two tones share a centre at frame 450 and together stay within 10000, inside the
        // 16-bit range. The low one is four times as strong, so removing what lies below 5 kHz
        // must cut the level to well under half.
        return gate * (8000 * low * std::exp(-0.0004 * (i - 450) * (i - 450)) + 2000 * high * std::exp(-0.001 * (i - 450) * (i - 450)));
    });

    g_TriggerParams.classifyNewClicks = 1;
    float unfiltered = 0.0f;
    // The order matters: code 0 sets the unfiltered level that code 4 is compared with. Each code
    // gets a new click, because the level is kept in the header.
    for (std::uint8_t code : {0, 4}) {
        types->code = code;
        auto click = MakeClickOf(frames);
        EXPECT_TRUE(SecondLevelTrigger(*click, false));
        EXPECT_EQ(+click->HeaderSet(1).Type, +code);
        if (code == 0)
            unfiltered = click->HeaderSet(1).FilteredAmplitude;
        else
            EXPECT_LT(float(click->HeaderSet(1).FilteredAmplitude), unfiltered * 0.5f);
    }
    // The services are global, so they are removed here or later tests would classify with this
    // object.
    installClickTypeServices(nullptr);
}
