// The first-level trigger on its own, over recordings held whole in the
// buffer: click lengths and masks, where the background starts, thresholds
// and their way into the settings with the report, the overload veto, the
// preparing state, the level messages, and the mended faults (saturated
// write-backs, a vanished background, a pending reload, a report older than
// a change, an end count of 0, a difference click stored twice, the two
// hydrophones' sounds of one click stored apart), and the checks Start makes
// of the trigger's room for a click and of the filters at the rate.
#include "test_detection_support.h"

#include "acquisition/FilterRateCheck.h"
#include "acquisition/TriggerLimits.h"
#include "acquisition/TriggerRoom.h"

#include <limits>

namespace dettest {
namespace {

constexpr std::uint32_t Rate = 44100;

struct Pulse {
    int channel;
    std::uint32_t frame;
    std::uint32_t frames;
    std::int16_t value;
};

Recording WithPulses(std::uint32_t frames, const std::vector<Pulse>& pulses)
{
    Recording r(2 * std::size_t{frames}, 0);
    for (const Pulse& p : pulses)
        for (std::uint32_t n = p.frame; n < p.frame + p.frames && n < frames; ++n)
            r[2 * std::size_t{n} + static_cast<std::size_t>(p.channel)] = p.value;
    return r;
}

class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetDetectionSettings();
        g_TriggerFilterParams.type = 0;
        g_PreFilterParams.type = 0;
        g_InputDeviceParams.triggerMethod = 1;
        g_ThresholdParams.flags = 0;   // fixed ON 2000, OFF 1000
    }
    void TearDown() override { ResetDetectionSettings(); }

    // A background that never moves from where the first run puts it: the
    // mean level of that run's frames (0 for quiet ones, and the trigger
    // value is then |x|).
    static void FlatBackground()
    {
        g_TriggerParams.backgroundConstant = 0.0f;
        g_TriggerParams.backgroundConstant2 = 0.0f;
    }
    static TriggerParams Stored() { return LockedCopy(g_TriggerParams); }
};

struct LengthCase {
    const char* name;
    std::uint32_t mode;
    std::int16_t endCount;
    std::vector<Pulse> pulses;
    std::vector<std::array<std::uint32_t, 3>> clicks;   // start, samples, mask
};

class TriggerLengthTest : public TriggerTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(TriggerLengthTest, ClickStartLengthAndMask)
{
    const LengthCase& c = GetParam();
    FlatBackground();
    g_InputDeviceParams.triggerMethod = c.mode;
    g_TriggerParams.endCount = c.endCount;
    TriggerBench bench(WithPulses(8000, c.pulses));
    ASSERT_TRUE(bench.Setup());
    bench.Run(7000);
    std::vector<std::array<std::uint32_t, 3>> seen;
    for (const SeenClick& click : bench.main.clicks)
        seen.push_back({click.start, click.samples, click.triggers});
    EXPECT_EQ(seen, c.clicks);
    for (const SeenClick& click : bench.main.clicks)
        EXPECT_EQ(click.wave.size(), 2u * click.samples);
}

const LengthCase LengthCases[] = {
    // Cut at 1024 frames with an empty mask; the next click opens at once.
    // Pre-trigger 40 + the trigger frame + the frame it ends on + post-trigger 20.
    {"OneFrameClick", 1, 1, {{0, 1000, 1, 5000}}, {{1000, 62, 1}}},
    {"BothChannels", 1, 1, {{0, 1000, 1, 5000}, {1, 1000, 2, 5000}}, {{1000, 63, 3}}},
    // A click heard by one hydrophone waits for the other's sound as long
    // as the separation (88 frames at 2 ms) allows: one click from the
    // first trigger to the post-trigger frames after the second.
    {"ChannelsApartAreOneClick", 1, 1, {{0, 1000, 1, 5000}, {1, 1003, 1, 5000}}, {{1000, 65, 3}}},
    {"ChannelsAsFarApartAsTheSeparation", 1, 1, {{1, 1000, 1, 5000}, {0, 1088, 1, 5000}}, {{1000, 150, 3}}},
    // Beyond the separation, or the same hydrophone again: two clicks.
    {"ChannelsFurtherApartAreTwoClicks", 1, 1, {{0, 1000, 1, 5000}, {1, 1100, 1, 5000}}, {{1000, 62, 1}, {1100, 62, 2}}},
    {"TheSameHydrophoneAgainIsTheNextClick", 1, 1, {{0, 1000, 1, 5000}, {0, 1030, 1, 5000}},
     {{1000, 62, 1}, {1030, 62, 1}}},
    {"HeldOnIsCutAtTheMaximum", 1, 100, {{1, 1000, 3000, 5000}},
     {{1000, 1024, 0}, {1964, 1024, 0}, {2928, 1024, 0}, {3892, 268, 2}}},
    {"EndCountZeroCountsAsOne", 1, 0, {{0, 1000, 1, 5000}}, {{1000, 62, 1}}},
    // Mode 2: channel 1 is taken 88 frames later (2 ms), added on both sides.
    {"DifferenceAddsTheDelay", 2, 1, {{0, 1000, 1, 5000}}, {{1000, 150, 0}}},
    {"DifferenceCancelsTheDelayedEcho", 2, 1, {{0, 1000, 1, 5000}, {1, 1088, 1, 5000}}, {}},
    // Channel 1 hears the click 50 frames first: the difference shows it at
    // 862 (channel 1's sound taken 88 frames early) and at 1000; one click
    // from the first to 88 + 20 frames after the second holds both.
    {"DifferenceKeepsBothImagesInOneClick", 2, 1, {{0, 1000, 1, 5000}, {1, 950, 1, 5000}}, {{862, 288, 0}}},
    // Cut at the maximum length; the next click opens after the frames the
    // last one holds, the pre-trigger frames before.
    {"DifferenceHeldOnOpensAfterTheStoredFrames", 2, 100, {{0, 1000, 3000, 5000}},
     {{1000, 1024, 0}, {1984, 1024, 0}, {2968, 1024, 0}, {3952, 296, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Lengths, TriggerLengthTest, ::testing::ValuesIn(LengthCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SeedCase {
    const char* name;
    std::uint32_t mode;
    std::uint16_t flags;
    bool rawTriggerFilter;                               // the default high-pass on the trigger's own frames
    std::vector<Pulse> pulses;                           // later ones overwrite earlier ones
    std::vector<std::array<std::uint32_t, 2>> clicks;    // start, mask
};

void PrintTo(const SeedCase& c, std::ostream* out) { *out << c.name; }

class TriggerSeedTest : public TriggerTest, public ::testing::WithParamInterface<SeedCase> {};

// The background never moves after the start (constants 0): only where it
// starts decides which pulses reach ON.
TEST_P(TriggerSeedTest, TheBackgroundStartsAtTheMeanLevelOfTheFirstBlock)
{
    const SeedCase& c = GetParam();
    FlatBackground();
    g_InputDeviceParams.triggerMethod = c.mode;
    g_ThresholdParams.flags = c.flags;
    if (c.rawTriggerFilter) {
        g_TriggerFilterParams = DigitalFilterParams{};
        g_InputDeviceParams.keepRawData = 1;
    }
    TriggerBench bench(WithPulses(3000, c.pulses));
    ASSERT_TRUE(bench.Setup());
    bench.Run(2000);
    std::vector<std::array<std::uint32_t, 2>> seen;
    for (const SeenClick& click : bench.main.clicks)
        seen.push_back({click.start, click.triggers});
    EXPECT_EQ(seen, c.clicks);
}

const SeedCase SeedCases[] = {
    // Channel 0 sits at 1500, so its pulse stays below ON; channel 1's does not.
    {"EachChannelFromItsOwnLevel", 1, 0, false,
     {{0, 0, 3000, 1500}, {0, 700, 1, 3000}, {1, 500, 1, 2500}}, {{500, 2}}},
    // Equal channels cancel in the difference: its level is 0, not 1500.
    {"DifferenceFromItsOwnLevel", 2, 0, false,
     {{0, 0, 3000, 1500}, {1, 0, 3000, 1500}, {0, 700, 1, 3600}}, {{700, 0}}},
    // Squared samples: 400 over 100 is 16 times the power (above 10 dB),
    // 250 over 100 only 6.25 times.
    {"PowerScaleFromTheMeanPower", 1, 4, false,
     {{0, 0, 3000, 100}, {1, 0, 3000, 100}, {0, 500, 1, 400}, {1, 800, 1, 250}}, {{500, 1}}},
    // A step at the very start still reaches the run through the trigger's
    // own filter: the first block is looked at without moving that filter on.
    {"RawTriggerFilterStartsFresh", 1, 0, true, {{0, 0, 3000, 10000}}, {{0, 1}}},
};

INSTANTIATE_TEST_SUITE_P(Seeds, TriggerSeedTest, ::testing::ValuesIn(SeedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, ClickCopyWrapsAroundTheBufferEnd)
{
    FlatBackground();
    g_TriggerParams.endCount = 1;
    // A separation within the pre-trigger frames: the click begins no earlier.
    g_OfflineAnalysisParams.maxDelayMs = 0.5f;
    // A buffer of 1030 frames: the click from frame 980 runs over its end.
    Recording r = WithPulses(1030, {{0, 1020, 1, 5000}});
    for (std::uint32_t n = 0; n < 1030; ++n)
        r[2 * n + 1] = static_cast<std::int16_t>(n % 1000);   // channel 1 stays below ON
    TriggerBench bench(r);
    ASSERT_TRUE(bench.Setup());
    bench.ctx.available = 2000;   // as if frames 1030.. had come round again
    bench.Run(1029);
    bench.Run(100);   // on until the other hydrophone's wait is over
    ASSERT_EQ(bench.main.clicks.size(), 1u);
    const SeenClick& click = bench.main.clicks[0];
    ASSERT_EQ(click.samples, 62);
    for (std::uint32_t k = 0; k < 62; ++k)
        EXPECT_EQ(click.wave[2 * k + 1], static_cast<std::int16_t>(((980 + k) % 1030) % 1000)) << k;
}

TEST_F(TriggerTest, FramesBeyondTheCountAreCopiedAsZero)
{
    FlatBackground();
    g_TriggerParams.endCount = 1;
    Recording r = WithPulses(2000, {{0, 1000, 1, 5000}});
    for (std::uint32_t n = 1001; n < 2000; ++n)
        r[2 * n + 1] = 7;   // stale frames
    TriggerBench bench(r);
    ASSERT_TRUE(bench.Setup());
    bench.ctx.available = 1010;
    bench.Run(1200);   // on until the other hydrophone's wait is over
    ASSERT_EQ(bench.main.clicks.size(), 1u);
    const SeenClick& click = bench.main.clicks[0];
    for (std::uint32_t k = 0; k < click.samples; ++k)
        EXPECT_EQ(click.wave[2 * k + 1], 960 + k < 1001 || 960 + k >= 1010 ? 0 : 7) << k;
}

struct ThresholdCase {
    const char* name;
    std::uint16_t flags;
    std::int16_t input;     // on both channels, followed at once by the background
    std::int16_t on, off;   // written back by the report
};

class TriggerThresholdTest : public TriggerTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(TriggerThresholdTest, WrittenBackByTheReport)
{
    const ThresholdCase& c = GetParam();
    g_ThresholdParams.flags = c.flags;
    g_TriggerParams.backgroundConstant = 1.0f;
    Recording r(2 * 200, c.input);
    TriggerBench bench(r);
    ASSERT_TRUE(bench.Setup());
    bench.Run(100);
    bench.Report();
    const TriggerParams stored = Stored();
    EXPECT_EQ(+stored.onThreshold, c.on);
    EXPECT_EQ(+stored.offThreshold, c.off);
}

const ThresholdCase ThresholdCases[] = {
    {"AdaptiveLevel100", 1, 100, 536, 268},
    {"AdaptiveFloorOf2", 1, 0, 2, 1},
    {"PowerScaleInDb", 4 | 1, 100, 10, 10},
    {"PowerScaleFixedKeepsTheStoredThresholds", 4, 100, 2000, 1000},
    {"Fixed", 0, 100, 2000, 1000},
    {"AdaptiveSaturates", 1, 30000, 32767, 32767},
};

INSTANTIATE_TEST_SUITE_P(Thresholds, TriggerThresholdTest, ::testing::ValuesIn(ThresholdCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, WriteBacksSaturateAtTheirFields)
{
    EXPECT_EQ(ThresholdField(1e5), 32767);
    EXPECT_EQ(ThresholdField(-3.0), 0);
    EXPECT_EQ(ThresholdField(std::numeric_limits<double>::infinity()), 32767);
    EXPECT_EQ(ThresholdField(std::nan("")), 0);
    EXPECT_EQ(VetoLevelField(4.8e6), 65535);
    EXPECT_EQ(LevelParam(std::numeric_limits<double>::infinity()), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(LevelParam(-1e12), std::numeric_limits<std::int32_t>::min());

    // 24-bit input: the adaptive veto level stays within its 16-bit field.
    g_ThresholdParams.flags = 3;
    g_InputDeviceParams.bits = 24;
    g_TriggerParams.backgroundConstant = 1.0f;
    TriggerBench bench(Recording(2 * 200, 30000));
    ASSERT_TRUE(bench.Setup());
    bench.Run(100);
    bench.Report();
    EXPECT_EQ(+Stored().overloadVetoLevel, 65535);
}

// The detector writes no settings block: what it works out reaches
// TriggerParams when the main window takes its report, and a user's veto
// level reaches the detector at its next block unless the level follows
// the background.
TEST_F(TriggerTest, ThresholdsReachTheSettingsOnlyWithTheReport)
{
    g_ThresholdParams.flags = 3;   // ON, OFF and the veto level follow the background
    g_TriggerParams.backgroundConstant = 1.0f;
    TriggerBench bench(Recording(2 * 400, 100));
    ASSERT_TRUE(bench.Setup());
    bench.Run(100);
    const TriggerParams before = Stored();
    RefreshDetectionSettings(bench.ctx.settings);
    bench.trigger.TakeVetoLevel();
    bench.trigger.NoiseReport();
    EXPECT_EQ(std::memcmp(&before, &g_TriggerParams, sizeof before), 0);
    plat::pumpWaitingMessages();
    EXPECT_EQ(+Stored().onThreshold, 536);
    EXPECT_EQ(+Stored().offThreshold, 268);
    EXPECT_EQ(+Stored().overloadVetoLevel, 16205);

    struct Case {
        std::uint16_t flags;
        std::uint16_t level;   // the veto level in force after the user stored 1234
    } cases[] = {{3, 16205}, {1, 1234}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        {
            std::lock_guard<std::mutex> guard(SettingsLock());
            g_ThresholdParams.flags = c.flags;
            g_TriggerParams.overloadVetoLevel = 1234;
        }
        RefreshDetectionSettings(bench.ctx.settings);
        bench.trigger.TakeVetoLevel();
        bench.Report();
        EXPECT_EQ(+Stored().overloadVetoLevel, c.level);
        EXPECT_EQ(bench.main.histograms.back()->vetoLevel.has_value(), (c.flags & 2) != 0);
    }
}

TEST_F(TriggerTest, APendingReloadIsNotOverwrittenByTheReport)
{
    TriggerBench bench(Recording(2 * 200, 0));
    ASSERT_TRUE(bench.Setup());
    bench.Run(100);
    StoreThresholdsForReload(500, 250);
    bench.Report();
    EXPECT_EQ(+Stored().onThreshold, 500);
    EXPECT_EQ(+Stored().offThreshold, 250);
    bench.trigger.ReloadThresholds();
    EXPECT_FALSE(DetectionRequested(DetectionReload));
    EXPECT_EQ(bench.trigger.On(), 500.0f);
    EXPECT_EQ(bench.trigger.Off(), 250.0f);
}

// The main window may take a report only after the detector has reloaded a
// change made while the report waited: that report holds the old values.
TEST_F(TriggerTest, AReportMadeBeforeAChangeNeverPutsTheOldThresholdsBack)
{
    TriggerBench bench(Recording(2 * 200, 0));
    ASSERT_TRUE(bench.Setup());
    bench.Run(100);
    bench.trigger.NoiseReport();   // on its way
    StoreThresholdsForReload(500, 250);
    bench.trigger.ReloadThresholds();
    plat::pumpWaitingMessages();
    ASSERT_EQ(bench.main.histograms.size(), 1u);
    EXPECT_EQ(+bench.main.histograms[0]->thresholds->on, 2000);
    EXPECT_EQ(+Stored().onThreshold, 500);
    EXPECT_EQ(+Stored().offThreshold, 250);
    // The next report is made from the change.
    bench.Run(50);
    bench.Report();
    EXPECT_EQ(+bench.main.histograms[1]->thresholds->on, 500);
    EXPECT_EQ(+Stored().onThreshold, 500);
    EXPECT_EQ(+Stored().offThreshold, 250);
}

TEST_F(TriggerTest, VetoDropsTheOpenClickIsHeldAboveItsLevelAndEndsAfterTheHoldTime)
{
    FlatBackground();
    g_TriggerParams.overloadVetoOn = 1;
    g_TriggerParams.overloadVetoLevel = 10000;
    g_TriggerParams.overloadVetoTime = 0.01f;   // 441 frames
    TriggerBench bench(WithPulses(3000, {{0, 100, 50, 5000}, {0, 130, 100, 20000}}));
    ASSERT_TRUE(bench.Setup());
    bench.Run(100);
    bench.Run(129 + 441);
    EXPECT_EQ(bench.main.vetoes, (std::vector<plat::LParam>{20000}));
    bench.Run(2);
    EXPECT_EQ(bench.main.vetoes, (std::vector<plat::LParam>{20000, 0}));
    bench.Run(1000);
    EXPECT_TRUE(bench.main.clicks.empty());
}

// A difference click whose channel has gone off waits for the other
// hydrophone's image; a section end, or an overload veto, hands it over
// instead of dropping it: at the veto as it closed, at the section end
// without the sound that comes after the end.
TEST_F(TriggerTest, AWaitingDifferenceClickIsHandedOverAtASectionEndOrAVeto)
{
    FlatBackground();
    g_InputDeviceParams.triggerMethod = 2;
    g_TriggerParams.endCount = 1;
    g_TriggerParams.overloadVetoLevel = 10000;
    for (const bool veto : {false, true}) {
        SCOPED_TRACE(veto ? "veto" : "section end");
        g_TriggerParams.overloadVetoOn = veto ? 1 : 0;
        TriggerBench bench(WithPulses(3000, {{0, 1000, 1, 5000}, {0, 1050, 1, 20000}}));
        ASSERT_TRUE(bench.Setup());
        bench.Run(1040);
        EXPECT_TRUE(bench.main.clicks.empty()) << "waits for the other image until frame 1177";
        if (veto) {
            bench.Run(20);
            EXPECT_EQ(bench.main.vetoes.size(), 1u);
        } else {
            bench.trigger.SectionEnded();
            plat::pumpWaitingMessages();
        }
        ASSERT_EQ(bench.main.clicks.size(), 1u);
        const SeenClick& click = bench.main.clicks[0];
        const std::uint32_t first = click.start - 40;
        if (veto) {
            EXPECT_EQ(click.start, 1000u);
            EXPECT_EQ(click.samples, 150u);
        } else {
            EXPECT_LE(first, 1000u);
            EXPECT_GT(first + click.samples, 1000u);
            EXPECT_LE(first + click.samples, 1049u);
        }
    }
}

TEST_F(TriggerTest, PreparingOpensNoClickButFillsTheHistograms)
{
    FlatBackground();
    TriggerBench bench(WithPulses(3000, {{0, 1000, 5, 5000}}), AnalysisPreparing);
    ASSERT_TRUE(bench.Setup());
    bench.Run(2000);
    bench.Report();
    EXPECT_TRUE(bench.main.clicks.empty());
    ASSERT_EQ(bench.main.histograms.size(), 1u);
    EXPECT_GT(bench.main.histograms[0]->histo[0]->GetMaxCount(), 0.0f);
}

// A trigger set up again without a teardown between (a new run on the same
// trigger) counts into fresh histograms exactly as a trigger set up once.
TEST_F(TriggerTest, SettingUpAgainCountsAsAFreshTrigger)
{
    FlatBackground();
    const Recording recording = WithPulses(3000, {{0, 500, 5, 5000}, {0, 2500, 5, 5000}, {1, 2600, 5, 5000}});
    TriggerBench again(recording, AnalysisPreparing);
    ASSERT_TRUE(again.Setup());
    again.Run(2000);
    ASSERT_TRUE(again.Setup());
    again.Run(1000);
    again.Report();
    TriggerBench once(Recording(recording.begin() + 2 * 2000, recording.end()), AnalysisPreparing);
    ASSERT_TRUE(once.Setup());
    once.Run(1000);
    once.Report();
    ASSERT_EQ(again.main.histograms.size(), 1u);
    ASSERT_EQ(once.main.histograms.size(), 1u);
    for (int ch = 0; ch < 2; ++ch) {
        const Histo& seen = *again.main.histograms[0]->histo[ch];
        const Histo& fresh = *once.main.histograms[0]->histo[ch];
        EXPECT_GT(fresh.GetMaxCount(), 0.0f);
        EXPECT_EQ(std::vector<float>(seen.GetBins(), seen.GetBins() + seen.GetNBins() + 2),
                  std::vector<float>(fresh.GetBins(), fresh.GetBins() + fresh.GetNBins() + 2))
            << "channel " << ch;
    }
}

TEST_F(TriggerTest, FirstLevelMessageAfterExactlyOnePeriod)
{
    TriggerBench bench(Recording(2 * std::size_t{Rate + 10}, 0));
    ASSERT_TRUE(bench.Setup());
    bench.Run(Rate);
    EXPECT_TRUE(bench.main.levels.empty());
    bench.Run(1);
    ASSERT_EQ(bench.main.levels.size(), 1u);
    EXPECT_EQ(bench.main.levels[0].first, Rate);
}

TEST_F(TriggerTest, PowerScaleStaysFiniteAfterTheBackgroundVanished)
{
    // The background follows every frame and drops to 0 after a pulse while
    // the signal still decays: the ratio divides by the floor instead of 0.
    g_ThresholdParams.flags = 4;
    g_TriggerParams.backgroundConstant = 1.0f;
    g_TriggerParams.backgroundConstant2 = 1.0f;
    g_TriggerParams.signalConstant = 0.5f;
    g_TriggerParams.overloadVetoOn = 1;
    TriggerBench bench(WithPulses(200, {{0, 100, 1, 30000}}));
    ASSERT_TRUE(bench.Setup());
    bench.Run(150);
    bench.Report();
    EXPECT_EQ(bench.main.vetoes, (std::vector<plat::LParam>{std::numeric_limits<std::int32_t>::max()}));
    ASSERT_EQ(bench.main.histograms.size(), 1u);
    const Histo& histo = *bench.main.histograms[0]->histo[0];
    float total = 0.0f;
    for (int i = 0; i < histo.GetNBins() + 2; ++i)
        total += histo.GetBins()[i];
    EXPECT_TRUE(std::isfinite(total));
    EXPECT_GT(histo.GetBins()[histo.GetNBins() + 1], 0.0f);
}

} // namespace
} // namespace dettest

// Start refuses a trigger that leaves no room for a click: the pre-trigger
// frames, the wait for the other hydrophone (the separation, twice that on
// the channel difference), the end count and the post-trigger frames must
// fit the maximum length, as the trigger counts them.
TEST(TriggerRoom, RefusedWhereTheWaitForTheOtherHydrophoneOutgrowsTheMaximumLength)
{
    struct Case {
        std::uint32_t mode, rate;
        float delayMs;
        std::int16_t pre, endCount, post, maxLength;
        bool refused;
    } cases[] = {
        {2, 44100, 2.0f, 40, 100, 20, 1024, false},    // the built-in settings: 40 + 2 x 88 + 100 + 20
        {2, 96000, 2.0f, 40, 100, 20, 1024, false},    // 40 + 2 x 192 + 100 + 20
        {2, 192000, 2.0f, 40, 100, 20, 1024, false},   // 40 + 2 x 384 + 100 + 20 = 928
        {2, 192000, 2.0f, 40, 100, 20, 512, true},     // a shorter maximum length
        {2, 500000, 2.0f, 40, 100, 20, 1024, true},
        {2, 500000, 1.0f, 40, 100, 20, 1024, true},    // 40 + 2 x 500 + 100 + 20
        {2, 500000, 0.864f, 40, 100, 20, 1024, false}, // 40 + 2 x 432 + 100 + 20 = 1024
        {2, 500000, 0.868f, 40, 100, 20, 1024, true},  // 2 x 434
        {2, 500000, -0.884f, -5, 0, 20, 905, false},   // a negative separation counts by its size, the
        {2, 500000, -0.884f, -5, 0, 20, 904, true},    // pre-trigger by at least 0, the end count by at least 1
        {1, 500000, 2.0f, 40, 100, 20, 1024, true},    // channels apart: 40 + 1000 + 100 + 20
        {1, 500000, 0.744f, 40, 100, 0, 512, false},   // the porpoise values: 40 + 372 + 100 + 0
        {1, 500000, 0.748f, 40, 100, 0, 512, true},
        {1, 192000, 2.0f, 40, 100, 20, 1024, false},
        {1, 44100, 2.0f, 40, 100, 1024, 1024, true},   // post-trigger frames that fill the maximum length
        {2, 44100, 2.0f, 40, 100, 1024, 1024, true},
        {3, 500000, 2.0f, 40, 100, 20, 1024, false},   // no trigger of this mode runs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.rate << " Hz, " << c.delayMs << " ms, "
                                        << c.pre << " + " << c.endCount << " + " << c.post << " in " << c.maxLength);
        DetectionSettings s = TakeDetectionSettings();
        s.device.triggerMethod = c.mode;
        s.format.samplesPerSec = c.rate;
        s.hydrophones.maxDelayMs = c.delayMs;
        s.trigger.preSamples = c.pre;
        s.trigger.endCount = c.endCount;
        s.trigger.postSamples = c.post;
        s.trigger.maxLength = c.maxLength;
        const std::string text = TriggerRoomRefusal(s);
        EXPECT_EQ(!text.empty(), c.refused) << text;
        // What Start lets through leaves the trigger room for such a click.
        EXPECT_EQ(text.empty(), c.mode > 2 || ClickNeeds(s) <= ClickRoom(s));
    }
    DetectionSettings s = TakeDetectionSettings();
    s.format.samplesPerSec = 192000;
    s.trigger.maxLength = 512;
    EXPECT_EQ(TriggerRoomRefusal(s),
              "The Hydrophone Separation of 2 ms is 384 samples at 192000 Hz: triggering on the channel difference, "
              "a click waits up to twice that for the other hydrophone's sound, and with the Presample of 40, the "
              "Minimum Click Separation of 100 and the Postsample of 20 samples it needs 928 samples, more than the "
              "Max Length of 512 samples: with the sounds that far apart no click would fit.\n"
              "Set a smaller Hydrophone Separation, Presample, Minimum Click Separation or Postsample, or a Max "
              "Length of at least 928 samples.");
}

// Start refuses a filter with a cut-off at or above half the rate, naming
// the filter, the cut-off and the rate; filters within range, and filters
// that are off, pass.
TEST(FilterRateCheck, RefusedWhereACutOffIsNotBelowHalfTheRate)
{
    struct Case {
        std::uint32_t rate;
        DigitalFilterParams pre, trigger;
        const char* refusal;   // the start of the message, or null
    };
    const DigitalFilterParams porpoisePre{1, 1, 40000, 160000, 2.0f, 2, {}};
    const DigitalFilterParams porpoiseBand{1, 3, 100000, 160000, 2.0f, 2, {}};
    const DigitalFilterParams builtIn{};
    const Case cases[] = {
        {500000, porpoisePre, porpoiseBand, nullptr},
        {96000, porpoisePre, porpoiseBand, "The Digital Filter's lower cut-off of 100000 Hz is not below half the "
                                           "sample rate of 96000 Hz"},
        {192000, porpoisePre, porpoiseBand, "The Digital Filter's lower cut-off of 100000 Hz is not below half the "
                                            "sample rate of 192000 Hz"},
        {192000, porpoisePre, DigitalFilterParams{1, 3, 60000, 100000, 2.0f, 2, {}},
         "The Digital Filter's upper cut-off of 100000 Hz"},
        {44100, porpoisePre, builtIn, "The Digital Pre-Filter's cut-off of 40000 Hz is not below half the sample "
                                      "rate of 44100 Hz"},
        {80000, porpoisePre, builtIn, "The Digital Pre-Filter's cut-off of 40000 Hz"},   // exactly half
        {80002, porpoisePre, builtIn, nullptr},
        {44100, builtIn, builtIn, nullptr},
        {44100, builtIn, DigitalFilterParams{2, 2, 0, 30000, 2.0f, 4, {}}, "The Digital Filter's cut-off of 30000 Hz"},
        {44100, builtIn, DigitalFilterParams{0, 3, 100000, 160000, 2.0f, 2, {}}, nullptr},   // no filter
        {44100, builtIn, DigitalFilterParams{1, 1, 30000, 10000, 2.0f, 0, {}}, nullptr},     // order 0: none made
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << (c.refusal ? c.refusal : "accepted"));
        DetectionSettings s = TakeDetectionSettings();
        s.format.samplesPerSec = c.rate;
        s.preFilter = c.pre;
        s.triggerFilter = c.trigger;
        const std::string text = FilterRateRefusal(s);
        if (c.refusal)
            EXPECT_EQ(text.rfind(c.refusal, 0), 0u) << text;
        else
            EXPECT_EQ(text, "");
    }
    DetectionSettings s = TakeDetectionSettings();
    s.format.samplesPerSec = 96000;
    s.preFilter = porpoisePre;
    s.triggerFilter = porpoiseBand;
    EXPECT_EQ(FilterRateRefusal(s),
              "The Digital Filter's lower cut-off of 100000 Hz is not below half the sample rate of 96000 Hz, so the "
              "filter cannot be made at this rate.\n"
              "Change the filter (Detection > Digital Filter...) or analyse a recording made at a higher rate.");
}

// After a run, the box says how many clicks were not stored one to a
// record, and for each reason what happened and what helps: in mode 1 the
// channel difference or a smaller Minimum Click Separation, in mode 2 the
// Minimum Click Separation only; for sounds in between each other, that
// no setting helps; for a sound too long, a larger Max Length; for clicks
// that came while the trigger was taken up, what stores them apart.
TEST(CrowdedClicksNotice, SaysHowManyWhyAndWhatHelps)
{
    struct Case {
        std::uint32_t mode, count, reasons;
        std::vector<const char*> parts, absent;
    } cases[] = {
        {1, 24, CrowdedMerged,
         {"In this run 24 clicks were not stored one to a record with their own delay:",
          "closer to the next than the Minimum Click Separation of 100 samples",
          "Trigger on the channel difference (Noise Reduction, Triggering On)"},
         {"No setting", "Max Length"}},
        {2, 1, CrowdedMerged,
         {"In this run 1 click was not stored alone in its record with its own delay:",
          "Set a smaller Minimum Click Separation"},
         {"Trigger on the channel difference"}},
        {2, 7, CrowdedInterleaved | CrowdedLonger,
         {"in between each other", "No setting separates such clicks", "longer than the Max Length of 1024 samples",
          "Set a larger Max Length"},
         {"Minimum Click Separation"}},
        {1, 17, CrowdedMissed,
         {"In this run 17 clicks were not stored one to a record with their own delay:",
          "while the trigger was still taken up with the click before and were not stored",
          "Trigger on the channel difference"},
         {"No setting", "Max Length"}},
    };
    for (const Case& c : cases) {
        DetectionSettings s = TakeDetectionSettings();
        s.device.triggerMethod = c.mode;
        const std::string text = CrowdedClicksNotice(CrowdedClicksParam(c.count, c.reasons), s);
        for (const char* part : c.parts)
            EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
        for (const char* part : c.absent)
            EXPECT_EQ(text.find(part), std::string::npos) << part << "\n" << text;
    }
}
