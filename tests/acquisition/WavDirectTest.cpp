#include "AcquisitionHarness.h"

#include <gtest/gtest.h>

namespace {

using acqtest::AcquisitionTest;
using acqtest::WavSpec;

class WavDirect : public AcquisitionTest {
protected:
    // Opens a fixture for direct input with the given hydrophone channels.
    void Prepare(const WavSpec& spec, std::uint32_t bufferSeconds, std::int8_t left = 0, std::int8_t right = 1)
    {
        acqtest::WriteWav(dir / "direct.wav", spec);
        OpenWav(dir / "direct.wav");
        Configure(4, bufferSeconds);
        std::lock_guard<std::mutex> guard(SettingsLock());
        g_InputDeviceParams.channel0 = left;
        g_InputDeviceParams.channel1 = right;
    }
    // The frames [first, last) must lie in the buffer at 4 * (n mod ring).
    void ExpectFrames(const AdcBufferInfo& info, std::uint32_t first, std::uint32_t last, std::uint32_t channels,
                      std::uint32_t left, std::uint32_t right)
    {
        const std::uint32_t ring = info.bytes / 4;
        for (std::uint32_t n = first; n < last;) {
            const std::uint32_t run = std::min(last - n, ring - n % ring);
            const auto expected = acqtest::ExpectedFrames(n, run, channels, left, right);
            ASSERT_EQ(std::memcmp(info.start + 4 * (n % ring), expected.data(), expected.size()), 0)
                << "frames from " << n;
            n += run;
        }
    }
};

// 10 s of stereo at 48 kHz with a 6 s buffer: blocks of 4800 frames, a
// buffer of 60 blocks; the first query reads 30 blocks, later ones one
// block each; the query after the 100th block finds the end of the data
// (the LIST chunk after it is not read) and reports status 4 with 480000.
TEST_F(WavDirect, ReadsHalfABufferAheadThenOneBlockPerQueryUntilTheEnd)
{
    Prepare({.channels = 2, .rate = 48000, .frames = 480000, .trailingList = true}, 6);
    Start();
    ASSERT_TRUE(WaitForStatus(1));
    const AdcBufferInfo info = GetBuffer();
    ASSERT_EQ(info.bytes, 60u * 4800 * 4);

    AdcQueryBlock block;
    ASSERT_EQ(Query(&block), 1u);
    EXPECT_EQ(block.frameCount, 30u * 4800);
    ExpectFrames(info, 0, block.frameCount, 2, 0, 1);
    std::uint32_t queries = 1;
    std::uint32_t status = 1;
    while (status == 1 && queries < 200) {
        const std::uint32_t before = block.frameCount;
        block.framesConsumed += 4800;
        status = Query(&block);
        ++queries;
        if (status == 1) {
            ASSERT_EQ(block.frameCount, before + 4800) << "query " << queries;
            ExpectFrames(info, before, block.frameCount, 2, 0, 1);
        }
    }
    EXPECT_EQ(status, 4u);
    EXPECT_EQ(queries, 72u);
    EXPECT_EQ(block.frameCount, 480000u);

    // Later queries read nothing more and keep status 4.
    block.framesConsumed = block.frameCount.load();
    EXPECT_EQ(Query(&block), 4u);
    EXPECT_EQ(block.frameCount, 480000u);
    plat::pumpWaitingMessages();
    EXPECT_EQ(main->statuses(), (std::vector<std::int64_t>{1, 4}));
}

// Files that are not two-channel: a mono sample goes to both channels; of
// more channels the chosen two are taken.
TEST_F(WavDirect, MakesTwoChannelFramesFromEveryChannelCount)
{
    struct Case {
        std::uint16_t channels;
        std::int8_t left, right;
    };
    for (const Case c : {Case{1, 0, 1}, Case{2, 0, 1}, Case{4, 2, 3}, Case{4, 3, 0}, Case{6, 5, 1}}) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << int(c.left) << "/" << int(c.right));
        Prepare({.channels = c.channels, .rate = 8000, .frames = 3000}, 1, c.left, c.right);
        Start();
        ASSERT_TRUE(WaitForStatus(1));
        AdcQueryBlock block;
        EXPECT_EQ(Query(&block), 4u);
        EXPECT_EQ(block.frameCount, 3000u);
        const AdcBufferInfo info = GetBuffer();
        ExpectFrames(info, 0, 3000, c.channels, static_cast<std::uint32_t>(c.left), static_cast<std::uint32_t>(c.right));
        // Nothing is written beyond the frames read.
        EXPECT_TRUE(std::all_of(info.start + 3000 * 4, info.end, [](std::uint8_t b) { return b == 0; }));
        Stop();
        ASSERT_TRUE(WaitForStatus(0));
        CloseWavFile();
    }
}

// A block still holding the count of an earlier run: the first query is
// already half a buffer ahead, so it reads nothing and reports 0 frames
// without ending the data; the next query reads normally. A stop frees the
// buffer, and a new start reads from the beginning of the data again.
TEST_F(WavDirect, StaleCountReadsNothingAndARestartBeginsAgain)
{
    Prepare({.channels = 2, .rate = 8000, .frames = 20000}, 1);
    Start();
    ASSERT_TRUE(WaitForStatus(1));
    AdcQueryBlock block;
    block.frameCount = 100000;
    EXPECT_EQ(Query(&block), 1u);
    EXPECT_EQ(block.frameCount, 0u);
    EXPECT_EQ(Query(&block), 1u);
    EXPECT_EQ(block.frameCount, 4000u);

    AdcBufferInfo held = GetBuffer();
    Stop();
    ASSERT_TRUE(WaitForStatus(0));
    plat::LResult result = 1;
    EXPECT_EQ(GetBuffer(&result).start, nullptr);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(held.memory.use_count(), 1);   // only this holder keeps it now

    Start();
    ASSERT_TRUE(WaitForStatus(1));
    AdcQueryBlock fresh;
    EXPECT_EQ(Query(&fresh), 1u);
    EXPECT_EQ(fresh.frameCount, 4000u);
    ExpectFrames(GetBuffer(), 0, 4000, 2, 0, 1);
}

} // namespace
