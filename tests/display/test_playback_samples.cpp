// What playback does to samples: the gain, the lift of short recordings to
// 16 bits, the noise-reduced difference of the hydrophones, the three
// buffers a click sequence is placed into, and the gain typed as text.
#include "display/PlaybackBuffers.h"
#include "display/PlaybackGainForm.h"
#include "display/PlaybackEngine.h"
#include "display/PlaybackSamples.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Samples = std::vector<std::int16_t>;

TEST(PlaybackSamples, GainScalesCutsAndNeverLeavesTheRange)
{
    const struct {
        std::int16_t gain;
        std::int16_t in, out;
    } cases[] = {
        {0, 30000, 25000},      // 0 dB only cuts
        {0, -30000, -25000},
        {0, 1234, 1234},
        {6, 10000, 19952},      // x 1.995
        {6, 20000, 25000},
        {-6, 10000, 5011},
        {800, 5, 25000},        // an infinite factor cuts ...
        {800, -5, -25000},
        {800, 0, 0},            // ... and times silence is silence, not NaN
        {32767, 0, 0},
        {-32768, 30000, 0},
    };
    for (const auto& c : cases) {
        std::int16_t sample = c.in;
        ApplyPlaybackGain(&sample, 1, c.gain);
        EXPECT_EQ(sample, c.out) << c.gain << " dB on " << c.in;
    }
}

TEST(PlaybackSamples, ShortRecordingsAreLiftedToSixteenBitsSaturating)
{
    const struct {
        int bits;
        Samples in, out;
    } cases[] = {
        {12, {1000, -1000, 2047, -2048, 25000}, {16000, -16000, 32752, -32768, 32767}},
        {8, {100, -200}, {25600, -32768}},
        {16, {1000, -1000}, {1000, -1000}},
        {0, {1000}, {1000}},     // no bits stored: left alone
        {20, {1000}, {1000}},    // more bits than a sample holds: left alone
        {-3, {1000}, {1000}},
    };
    for (const auto& c : cases) {
        Samples samples = c.in;
        ScaleToSixteenBits(samples.data(), samples.size(), c.bits);
        EXPECT_EQ(samples, c.out) << c.bits << " bits";
    }
}

TEST(PlaybackSamples, NoiseReducedDifferenceTakesTheLaggedChannel)
{
    // 2 ms at 48 kHz: a lag of 96 samples; 1024 frames give 928 samples.
    const int lag = NoiseReductionLag(2.0f, 48000);
    EXPECT_EQ(lag, 96);
    Samples frames(2 * 1024, 0);
    frames[0] = 3;
    frames[2 * 96 + 1] = -3;
    const Samples out = NoiseReducedDifference(frames.data(), 1024, lag);
    ASSERT_EQ(out.size(), 928u);
    EXPECT_EQ(out[0], 2);   // 3/2 - (-3)/2, each half truncated

    // A negative lag takes channel 0 later instead.
    Samples reversed(2 * 4, 0);
    reversed[2 * 2] = 10;    // ch0[2]
    reversed[1] = 4;         // ch1[0]
    EXPECT_EQ(NoiseReducedDifference(reversed.data(), 4, -2), (Samples{3, 0}));

    // A click no longer than the lag has nothing left to play.
    EXPECT_TRUE(NoiseReducedDifference(frames.data(), 96, 96).empty());
    EXPECT_TRUE(NoiseReducedDifference(frames.data(), 50, -96).empty());
    // 2 ms at 500 kHz: a lag of 1000 is longer than most clicks.
    EXPECT_EQ(NoiseReductionLag(2.0f, 500000), 1000);
}

// Frames n, n+1, ... as (n, -n) pairs.
Samples Ramp(std::int16_t first, std::uint32_t frames)
{
    Samples samples;
    for (std::uint32_t i = 0; i < frames; ++i) {
        samples.push_back(static_cast<std::int16_t>(first + i));
        samples.push_back(static_cast<std::int16_t>(-(first + i)));
    }
    return samples;
}

Samples Block(PlaybackBuffers& buffers)
{
    return Samples(buffers.Samples(0), buffers.Samples(0) + 2 * 3 * buffers.FramesPerBuffer());
}

TEST(PlaybackBuffers, ClicksRunOnIntoTheNextBufferAndRoundTheBlock)
{
    PlaybackBuffers buffers(10);
    EXPECT_EQ(buffers.BytesPerBuffer(), 40u);
    // From frame 8 of buffer 0 into buffer 1 ...
    buffers.Place(0, 8, Ramp(1, 4).data(), 4, 0);
    // ... from frame 8 of buffer 2 round to the block's start ...
    buffers.Place(2, 8, Ramp(101, 4).data(), 4, 0);
    // ... and a later click over an earlier one.
    buffers.Place(0, 9, Ramp(51, 2).data(), 2, 0);
    Samples expected(60, 0);
    const auto put = [&](std::size_t frame, std::int16_t value) {
        expected[2 * frame] = value;
        expected[2 * frame + 1] = static_cast<std::int16_t>(-value);
    };
    put(8, 1), put(9, 51), put(10, 52), put(11, 4);
    put(28, 101), put(29, 102), put(0, 103), put(1, 104);
    EXPECT_EQ(Block(buffers), expected);

    buffers.Clear(0);
    for (std::size_t i = 0; i < 20; ++i)
        expected[i] = 0;
    EXPECT_EQ(Block(buffers), expected);
    EXPECT_EQ(buffers.IndexOf(&buffers.Record(2)), 2);
    EXPECT_EQ(buffers.Record(1).user, 1u);
}

TEST(PlaybackBuffers, GainIsAppliedToThePlacedFramesOnly)
{
    PlaybackBuffers buffers(4);
    const Samples loud{30000, -30000, 10000, -10000};
    buffers.Place(1, 3, loud.data(), 2, 6);
    EXPECT_EQ(Block(buffers), (Samples{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 25000, -25000, 19952, -19952,
                                      0, 0, 0, 0, 0, 0}));
}

TEST(PlaybackWavPosition, SectionStartsAfterTheFileStartAndOldFilesHalfASecondLater)
{
    const struct {
        std::uint32_t dataOffset, from, channels;
        std::int64_t startSamples;
        std::uint32_t rate;
        int version;
        std::int64_t position;
    } cases[] = {
        {44, 1000, 2, 0, 44100, 5, 44 + 4000},
        {44, 1000, 1, 0, 44100, 5, 44 + 2000},
        {44, 1000, 4, 441, 44100, 5, 44 + (1000 + 441) * 8},
        {44, 1000, 2, 0, 44100, 4, 44 + (1000 + 22050) * 4},
        // 50 minutes into a four-channel 96 kHz file: past 2^31 bytes.
        {44, 288000000, 4, 0, 96000, 5, 44 + std::int64_t{288000000} * 8},
        {68, 4000000000u, 4, 96000, 96000, 4, 68 + (std::int64_t{4000000000} + 96000 + 48000) * 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WavSectionPosition(c.dataOffset, c.from, c.channels, c.startSamples, c.rate, c.version), c.position)
            << c.from << " " << c.channels << " " << c.version;
}

TEST(PlaybackGainText, OnlyWholeSixteenBitIntegersAreGains)
{
    const struct {
        const char* text;
        std::optional<std::int16_t> gain;
    } cases[] = {
        {"6", 6}, {"-12", -12}, {" 3 ", 3}, {"32767", 32767}, {"-32768", -32768},
        {"six", std::nullopt}, {"", std::nullopt}, {"6dB", std::nullopt}, {"1.5", std::nullopt},
        {"40000", std::nullopt}, {"-32769", std::nullopt}, {"99999999999999999999", std::nullopt},
        {"+-6", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GainFromText(c.text), c.gain) << '"' << c.text << '"';
}

} // namespace
