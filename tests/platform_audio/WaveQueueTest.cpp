/*
 * Checks what happens to queued buffers when a recording or playing device is reset, closed or
 * destroyed, and that a reset device can record again. One parameterized body drives both
 * directions through the shared WaveDevice interface, using the concrete types only to queue
 * buffers, start the input and destroy the device. Results arrive through the message log, which
 * is pumped after the ending, so the messages must outlive the device that posted them.
 */
#include "platform/audio/WaveInput.h"
#include "platform/audio/WaveMessages.h"
#include "platform/audio/WaveOutput.h"

#include "SoundTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace plat;
using soundtest::MessageLog;

namespace {

enum class Ending { Reset, Close, Destroy };

struct QueueCase {
    const char* name;
    AudioDirection direction;
    Ending ending;
};

class WaveQueue : public ::testing::TestWithParam<QueueCase> {};

// Buffers still queued (recording or playing) when the device is reset,
// closed or destroyed all come back, once each and in order, and the device
// touches none of them afterwards: the memory is freed at once (the address
// sanitizer catches a late write) and the messages are checked after.
TEST_P(WaveQueue, EndingReturnsEveryQueuedBufferOnceInOrder)
{
    const QueueCase& c = GetParam();
    auto& config = soundtest::SoundConfig::get();
    // 1 MiB is 262144 frames of 4 bytes, about 5.5 seconds at 48000 Hz, so the buffers are still
    // queued when the ending comes a moment after the start.
    constexpr std::uint32_t kBytes = 1 << 20;
    soundtest::writeFile(config.captureFile(), soundtest::frames(0, 1000));

    MessageLog log;
    auto input = std::make_unique<WaveInput>();
    auto output = std::make_unique<WaveOutput>();
    // Only the device of the tested direction is opened. The reference dangles after the Destroy
    // ending, so nothing below the switch may use it.
    WaveDevice& device = c.direction == AudioDirection::Input ? static_cast<WaveDevice&>(*input) : *output;
    const char* name = c.direction == AudioDirection::Input ? "velmora_capture" : "velmora_playback";
    ASSERT_EQ(device.open(soundtest::deviceNumber(c.direction, name), 48000, log.handle()), WaveError::None);

    std::vector<std::unique_ptr<std::uint8_t[]>> memory;
    // Sized at once because order and the completion messages hold addresses of the elements, and
    // growth would move them.
    std::vector<WaveBuffer> buffers(3);
    std::vector<WaveBuffer*> order;
    for (WaveBuffer& buffer : buffers) {
        memory.push_back(std::make_unique<std::uint8_t[]>(kBytes));
        buffer = WaveBuffer{memory.back().get(), kBytes, 0, order.size()};
        order.push_back(&buffer);
        ASSERT_EQ(c.direction == AudioDirection::Input ? input->add(buffer) : output->write(buffer), WaveError::None);
    }
    if (c.direction == AudioDirection::Input) {
        ASSERT_EQ(input->start(), WaveError::None);
    }

    switch (c.ending) {
    case Ending::Reset:
        EXPECT_EQ(device.reset(), WaveError::None);
        EXPECT_EQ(device.queued(), 0u);
        EXPECT_TRUE(device.isOpen());
        break;
    case Ending::Close:
        EXPECT_EQ(device.close(), WaveError::None);
        EXPECT_FALSE(device.isOpen());
        break;
    case Ending::Destroy:
        input.reset();
        output.reset();
        break;
    }
    // Only the sample memory goes here. The WaveBuffer headers must stay, as the messages still
    // point to them and their byte counts are read below.
    memory.clear();

    const std::uint32_t done = c.direction == AudioDirection::Input ? MM_WIM_DATA : MM_WOM_DONE;
    ASSERT_TRUE(soundtest::pumpUntil([&] { return log.count(done) == buffers.size(); }));
    EXPECT_EQ(log.buffers(done), order);
    // A buffer cut short may hold anything from nothing to all of its bytes, but a whole number of
    // 4-byte frames.
    for (const WaveBuffer& buffer : buffers) {
        EXPECT_LE(buffer.bytesRecorded, kBytes);
        EXPECT_EQ(buffer.bytesRecorded % 4, 0u);
    }
    // A reset leaves the device open and so is not checked for a close message. For the other
    // endings that message must come last, after the returned buffers.
    if (c.ending != Ending::Reset) {
        const std::uint32_t closed = c.direction == AudioDirection::Input ? MM_WIM_CLOSE : MM_WOM_CLOSE;
        ASSERT_TRUE(soundtest::pumpUntil([&] { return log.count(closed) == 1; }));
        EXPECT_EQ(log.messages.back().id, closed);
    }
}

// The name of each case becomes the end of its test's name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Endings, WaveQueue,
                         ::testing::Values(QueueCase{"InputReset", AudioDirection::Input, Ending::Reset},
                                           QueueCase{"InputClose", AudioDirection::Input, Ending::Close},
                                           QueueCase{"InputDestroy", AudioDirection::Input, Ending::Destroy},
                                           QueueCase{"OutputReset", AudioDirection::Output, Ending::Reset},
                                           QueueCase{"OutputClose", AudioDirection::Output, Ending::Close},
                                           QueueCase{"OutputDestroy", AudioDirection::Output, Ending::Destroy}),
                         [](const auto& info) { return std::string(info.param.name); });

// After a reset the device records again into new buffers.
TEST(WaveQueue, InputRecordsAgainAfterReset)
{
    auto& config = soundtest::SoundConfig::get();
    soundtest::writeFile(config.captureFile(), soundtest::frames(0, 300));
    MessageLog log;
    WaveInput input;
    ASSERT_EQ(input.open(soundtest::deviceNumber(AudioDirection::Input, "velmora_capture"), 8000, log.handle()),
              WaveError::None);
    // At 4 bytes a frame these hold 100 and 200 frames, together exactly the fixture's 300.
    std::vector<std::uint8_t> first(400), second(800);
    WaveBuffer a{first.data(), 400, 0, 0}, b{second.data(), 800, 0, 1};
    ASSERT_EQ(input.add(a), WaveError::None);
    ASSERT_EQ(input.start(), WaveError::None);
    ASSERT_TRUE(soundtest::pumpUntil([&] { return log.count(MM_WIM_DATA) == 1; }));
    // The queue is already empty here, so the reset returns no buffer and the next MM_WIM_DATA is
    // the second one.
    ASSERT_EQ(input.reset(), WaveError::None);
    ASSERT_EQ(input.add(b), WaveError::None);
    ASSERT_EQ(input.start(), WaveError::None);
    ASSERT_TRUE(soundtest::pumpUntil([&] { return log.count(MM_WIM_DATA) == 2; }));
    EXPECT_EQ(first, soundtest::frames(0, 100));
    // The second recording goes on at frame 100 of the fixture, and the position runs on to 300
    // instead of starting again from zero.
    EXPECT_EQ(second, soundtest::frames(100, 200));
    EXPECT_EQ(input.position(), 300u);
}

} // namespace
