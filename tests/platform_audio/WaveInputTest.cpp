#include "platform/audio/WaveInput.h"
#include "platform/audio/WaveMessages.h"

#include "SoundTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace plat;
using soundtest::MessageLog;

namespace {

// Three parts of one ring, re-queued as they come back the way the
// acquisition does it, until five parts' worth of the fixture is recorded:
// frame n must land at byte 4 * (n mod ring frames).
TEST(WaveInput, RecordsTheFixtureExactlyInOrderIntoRequeuedParts)
{
    auto& config = soundtest::SoundConfig::get();
    constexpr std::uint32_t kPartFrames = 1000, kParts = 3, kTotalParts = 5;
    soundtest::writeFile(config.captureFile(), soundtest::frames(0, kPartFrames * kTotalParts));

    std::vector<std::uint8_t> ring(kPartFrames * kParts * 4, 0xEE);
    WaveBuffer parts[kParts];
    for (std::uint32_t i = 0; i < kParts; ++i)
        parts[i] = WaveBuffer{ring.data() + i * kPartFrames * 4, kPartFrames * 4, 0, i};

    MessageLog log;
    WaveInput input;
    ASSERT_EQ(input.open(soundtest::deviceNumber(AudioDirection::Input, "velmora_capture"), 44100, log.handle()),
              WaveError::None);
    std::uint32_t added = 0;
    std::vector<std::uint64_t> positions;
    log.onMessage = [&](const soundtest::Posted& message) {
        if (message.id != MM_WIM_DATA)
            return;
        positions.push_back(input.position());
        if (added < kTotalParts && input.add(*completedBuffer(message.lParam)) == WaveError::None)
            ++added;
    };
    for (WaveBuffer& part : parts)
        ASSERT_EQ(input.add(part), WaveError::None);
    added = kParts;

    // Nothing is recorded before the start; a stop then leaves the queue alone.
    EXPECT_EQ(input.stop(), WaveError::None);
    EXPECT_EQ(input.queued(), kParts);
    EXPECT_EQ(input.position(), 0u);

    ASSERT_EQ(input.start(), WaveError::None);
    ASSERT_TRUE(soundtest::pumpUntil([&] { return log.count(MM_WIM_DATA) == kTotalParts; }));

    const std::vector<WaveBuffer*> expectedOrder = {&parts[0], &parts[1], &parts[2], &parts[0], &parts[1]};
    EXPECT_EQ(log.buffers(MM_WIM_DATA), expectedOrder);
    for (const WaveBuffer& part : parts)
        EXPECT_EQ(part.bytesRecorded, kPartFrames * 4);
    EXPECT_EQ(input.position(), kPartFrames * kTotalParts);
    EXPECT_EQ(input.queued(), 0u);
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_GE(positions.front(), kPartFrames);

    const std::uint32_t ringFrames = kPartFrames * kParts;
    const std::uint32_t firstKept = kPartFrames * kTotalParts - ringFrames;
    for (std::uint32_t n = firstKept; n < kPartFrames * kTotalParts; n += kPartFrames) {
        const auto expected = soundtest::frames(n, kPartFrames);
        ASSERT_EQ(std::memcmp(ring.data() + (n % ringFrames) * 4, expected.data(), expected.size()), 0)
            << "frames from " << n;
    }

    const WParam handle = input.handle();
    EXPECT_EQ(input.close(), WaveError::None);
    ASSERT_TRUE(soundtest::pumpUntil([&] { return log.count(MM_WIM_CLOSE) == 1; }));
    EXPECT_EQ(log.messages.front().id, MM_WIM_OPEN);
    for (const auto& message : log.messages)
        EXPECT_EQ(message.wParam, handle);
}

// One part far larger than ALSA's own buffer (a tenth of a second) at the
// program's low rates: it comes back whole, with the fixture's frames in order.
TEST(WaveInput, RecordsPartsLargerThanTheDeviceBuffer)
{
    auto& config = soundtest::SoundConfig::get();
    for (const std::uint32_t rate : {3000u, 8000u, 11025u}) {
        SCOPED_TRACE(rate);
        const std::uint32_t partFrames = rate;   // a whole second
        soundtest::writeFile(config.captureFile(), soundtest::frames(0, partFrames));
        std::vector<std::uint8_t> part(partFrames * 4, 0xEE);
        WaveBuffer buffer{part.data(), partFrames * 4, 0, 0};
        MessageLog log;
        WaveInput input;
        ASSERT_EQ(input.open(soundtest::deviceNumber(AudioDirection::Input, "velmora_capture"), rate, log.handle()),
                  WaveError::None);
        ASSERT_EQ(input.add(buffer), WaveError::None);
        ASSERT_EQ(input.start(), WaveError::None);
        ASSERT_TRUE(soundtest::pumpUntil([&] { return log.count(MM_WIM_DATA) == 1; }));
        EXPECT_EQ(buffer.bytesRecorded, partFrames * 4);
        EXPECT_EQ(input.position(), partFrames);
        EXPECT_TRUE(part == soundtest::frames(0, partFrames)) << "the part differs from the fixture";
        EXPECT_EQ(input.close(), WaveError::None);
    }
}

} // namespace
