// Acceptance: a synthetic two-channel recording with clicks of known shape,
// onset and inter-channel delay in noise, written as a WAV file, read by
// the acquisition thread directly (device 4) and run through detection.
#include "test_detection_support.h"

#include <algorithm>

namespace dettest {
namespace {

// The index of the largest |sample| of a channel of a click's wave.
std::int32_t PeakFrame(const SeenClick& click, int channel)
{
    std::int32_t best = 0;
    for (std::uint32_t k = 0; k < click.samples; ++k)
        if (std::abs(click.wave[2 * k + channel]) > std::abs(click.wave[2 * best + channel]))
            best = static_cast<std::int32_t>(k);
    return best;
}

TEST(DetectionWavTest, EveryClickFoundAtItsStartWithItsDelayAndNoneInvented)
{
    ResetDetectionSettings();
    constexpr std::uint32_t rate = 44100;
    constexpr std::uint32_t frames = 5 * rate + 1234;
    g_InputDeviceParams.triggerMethod = 1;
    // ON about six standard deviations of the noise above the background.
    g_ThresholdParams.onSd = 14.0f;
    std::vector<SynthClick> clicks;
    const std::int32_t delays[] = {0, 7, -12, 20, -3, 15, -20, 1};
    for (std::uint32_t i = 0; i < 30; ++i)
        clicks.push_back({rate + 3001 * i + 17 * (i % 5), delays[i % 8]});
    const Recording recording = Synthesize(rate, frames, clicks, 50.0, 8000.0);

    DetectionMainWindow main;
    DetectInWavFile(recording, rate, main);

    ASSERT_EQ(main.clicks.size(), clicks.size());
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        const SynthClick& expected = clicks[i];
        const SeenClick& seen = main.clicks[i];
        EXPECT_EQ(seen.start, expected.frame + static_cast<std::uint32_t>(std::min(expected.delay, 0))) << i;
        EXPECT_EQ(PeakFrame(seen, 1) - PeakFrame(seen, 0), expected.delay) << i;
        EXPECT_EQ(seen.triggers, 3) << i;
        EXPECT_EQ(seen.number, i + 1) << i;
    }
    const std::uint32_t processed = frames / 4410 * 4410;
    const auto section = [](const std::string& t) {
        return t.rfind("State", 0) == 0 || t == "St1" || t.rfind("St2", 0) == 0 || t == "St10" || t == "St11";
    };
    EXPECT_EQ(main.Sequence(section),
              "State2 St1 St10 St2{5," + std::to_string(processed) + "} St11 State1");
    EXPECT_EQ(PendingClicks().load(), 0);
    ResetDetectionSettings();
}

TEST(DetectionWavTest, ClicksInTheFirstSecondAreFoundWithTheBuiltInSettings)
{
    // Direct WAV input has no preparing half second: the first block is
    // already analysed, so the background level must be right from the start.
    ResetDetectionSettings();
    constexpr std::uint32_t rate = 44100;
    const std::vector<SynthClick> clicks = {{rate / 4, 5}, {rate / 2, -5}};
    const Recording recording = Synthesize(rate, 2 * rate, clicks, 50.0, 8000.0);

    DetectionMainWindow main;
    DetectInWavFile(recording, rate, main);

    // Each click's waveform (from the pre-trigger frames on) holds its
    // onset; the built-in trigger works on the channels' difference, so a
    // click may open on channel 1's part, a little earlier.
    ASSERT_EQ(main.clicks.size(), clicks.size()) << main.Sequence();
    const std::uint32_t pre = g_TriggerParams.preSamples;
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        EXPECT_LE(main.clicks[i].start, clicks[i].frame) << i;
        EXPECT_LT(clicks[i].frame, main.clicks[i].start - pre + main.clicks[i].samples) << i;
    }
    ResetDetectionSettings();
}

} // namespace
} // namespace dettest
