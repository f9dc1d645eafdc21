/*
 * Plays four blocks of generated frames through one output device and compares the file the
 * playback device leaves with the bytes handed in. The buffers are queued in one go, come back
 * through the message log as MM_WOM_DONE, and the file is read only once close() has returned.
 */
#include "platform/audio/WaveMessages.h"
#include "platform/audio/WaveOutput.h"

#include "SoundTestSupport.h"

#include <gtest/gtest.h>

using namespace plat;
using soundtest::MessageLog;

namespace {

// Buffers of uneven sizes, the last with a partial frame at its end (which is
// not played), come back in order and reach the device byte for byte.
TEST(WaveOutput, PlaysBuffersInOrderByteForByte)
{
    auto& config = soundtest::SoundConfig::get();
    const std::uint32_t sizes[] = {1000, 2500, 37, 10};
    std::vector<std::vector<std::uint8_t>> blocks;
    std::vector<std::uint8_t> expected;
    std::uint32_t first = 0;
    for (const std::uint32_t size : sizes) {
        blocks.push_back(soundtest::frames(first, size));
        expected.insert(expected.end(), blocks.back().begin(), blocks.back().end());
        first += size;
    }
    // Three bytes are less than one 4-byte frame, so the last block holds 43 bytes of which 40
    // count as played. They are added after expected was filled, so the comparison would fail if
    // they reached the file.
    blocks.back().insert(blocks.back().end(), {0x55, 0x66, 0x77});

    std::vector<WaveBuffer> buffers;
    for (auto& block : blocks)
        buffers.push_back(WaveBuffer{block.data(), static_cast<std::uint32_t>(block.size()), 0, buffers.size()});

    MessageLog log;
    WaveOutput output;
    ASSERT_EQ(output.open(soundtest::deviceNumber(AudioDirection::Output, "velmora_playback"), 44100, log.handle()),
              WaveError::None);
    // The messages carry the addresses of these elements, so the vector must not grow once the
    // first write has been made.
    for (WaveBuffer& buffer : buffers)
        ASSERT_EQ(output.write(buffer), WaveError::None);
    ASSERT_TRUE(soundtest::pumpUntil([&] { return log.count(MM_WOM_DONE) == buffers.size(); }));

    std::vector<WaveBuffer*> expectedOrder;
    for (WaveBuffer& buffer : buffers)
        expectedOrder.push_back(&buffer);
    EXPECT_EQ(log.buffers(MM_WOM_DONE), expectedOrder);
    EXPECT_EQ(buffers.back().bytesRecorded, 40u);
    // The position counts whole frames: 1000 + 2500 + 37 + 10 = 3547.
    EXPECT_EQ(output.position(), first);

    EXPECT_EQ(output.close(), WaveError::None);
    EXPECT_EQ(soundtest::readFile(config.playbackFile()), expected);
    ASSERT_TRUE(soundtest::pumpUntil([&] { return log.count(MM_WOM_CLOSE) == 1; }));
    EXPECT_EQ(log.messages.front().id, MM_WOM_OPEN);
}

} // namespace
