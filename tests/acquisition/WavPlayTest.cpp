#include "AcquisitionHarness.h"

#include "model/OpenFileState.h"
#include "model/WavHeader.h"
#include "platform/audio/WaveError.h"
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace {

using acqtest::AcquisitionTest;
using acqtest::WavSpec;

// The test device takes frames as fast as they come; the file plays at its
// rate by the program's clock, a clock that only the test moves.
class WavPlay : public AcquisitionTest {
protected:
    void SetUp() override
    {
        AcquisitionTest::SetUp();
        previousClock_ = plat::installClock(clock_);
    }
    void TearDown() override
    {
        AcquisitionTest::TearDown();
        plat::installClock(previousClock_);
    }
    // 3 s at 8000 Hz: parts of 32000 bytes (8000 frames).
    void Prepare(const WavSpec& spec, bool loop, std::int8_t left = 0, std::int8_t right = 1)
    {
        acqtest::WriteWav(dir / "play.wav", spec);
        OpenWav(dir / "play.wav");
        Configure(2, 3);
        std::lock_guard<std::mutex> guard(SettingsLock());
        g_InputDeviceParams.continuousLoop = loop ? 1 : 0;
        g_InputDeviceParams.channel0 = left;
        g_InputDeviceParams.channel1 = right;
        g_PlaybackParams.rate = 8000;
        g_PlaybackParams.deviceNumber =
            static_cast<std::int16_t>(soundtest::deviceNumber(plat::AudioDirection::Output, "velmora_playback"));
    }
    std::vector<std::uint8_t> Played() const { return soundtest::readFile(soundtest::SoundConfig::get().playbackFile()); }
    // Pumps while the clock runs on, 20 ms a step, until done() holds.
    bool PlayUntil(const std::function<bool()>& done)
    {
        return soundtest::pumpUntil([&] {
            if (done())
                return true;
            clock_->advance(20);
            return false;
        });
    }
    bool PlayUntilStatus(std::uint32_t status)
    {
        return PlayUntil([&] {
            const auto s = main->statuses();
            return !s.empty() && s.back() == status && Query() == status;
        });
    }
    static void Idle(std::chrono::milliseconds time)
    {
        soundtest::pumpUntil([] { return false; }, time);
    }

    std::shared_ptr<plat::ManualClock> clock_ = std::make_shared<plat::ManualClock>();
    std::shared_ptr<plat::Clock> previousClock_;
};

// Without the loop flag the data part plays once, its short last part
// short, and nothing after it (a LIST chunk follows the data); the run
// then ends by itself: 3 and then 0. Mono plays as left = right. A file
// that fits in the first part runs too, and ends once that part has played.
TEST_F(WavPlay, PlaysTheDataPartOnceAndStopsByItself)
{
    const struct {
        std::uint16_t channels;
        std::uint32_t frames;
    } cases[] = {{2, 20000}, {1, 20000}, {2, 3000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.channels << " channels, " << c.frames << " frames");
        main->posted.clear();
        Prepare({.channels = c.channels, .rate = 8000, .frames = c.frames, .trailingList = true}, false);
        Start();
        ASSERT_TRUE(PlayUntilStatus(0));
        EXPECT_EQ(main->statuses(), (std::vector<std::int64_t>{2, 1, 3, 0}));
        EXPECT_EQ(Played(), acqtest::ExpectedFrames(0, c.frames, c.channels, 0, 1));
        AdcQueryBlock block;
        EXPECT_EQ(Query(&block), 0u);
        EXPECT_EQ(block.frameCount, c.frames);
        EXPECT_EQ(GetBuffer().start, nullptr);
        CloseWavFile();
    }
    EXPECT_TRUE(Boxes().empty());
}

// The file keeps the pace of its rate: the count never runs ahead of what
// a card (at most 1% fast) could have played, a part is refilled only once
// the one before it is due, and the run ends when the last frame is due.
// A stop waits for none of it.
TEST_F(WavPlay, PlaysAtItsRateOnADeviceWithoutAClock)
{
    // Parts of 8000 frames, 32000 bytes; the device passes all but the last
    // tenth of a second (its own buffer) on to the file at once.
    constexpr std::size_t twoParts = 2 * 32000;
    Prepare({.channels = 2, .rate = 8000, .frames = 20000}, false);
    Start();
    ASSERT_TRUE(WaitForStatus(1));
    // The device took the first two parts at once; no time has passed.
    ASSERT_TRUE(soundtest::pumpUntil([&] { return Played().size() >= twoParts - 3200; }));
    Idle(std::chrono::milliseconds(200));
    AdcQueryBlock block;
    EXPECT_EQ(Query(&block), 1u);
    EXPECT_EQ(block.frameCount, 0u);
    EXPECT_LE(Played().size(), twoParts) << "the third part waits until the first is due";

    const struct {
        std::uint32_t atMs;
        std::uint32_t status, count;
    } steps[] = {
        {1000, 1, 8080},    // 1% fast: 8080 frames; the first part is due, the short third is read
        {2400, 3, 19392},   // the fill after the second part found the end; the third still plays
        {2500, 0, 20000},   // all of it is due: the run is over
    };
    std::uint32_t now = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.atMs);
        clock_->advance(step.atMs - now);
        now = step.atMs;
        ASSERT_TRUE(soundtest::pumpUntil([&] { return main->statuses().back() == step.status; }));
        Idle(std::chrono::milliseconds(50));
        EXPECT_EQ(Query(&block), step.status);
        EXPECT_EQ(block.frameCount, step.count);
        EXPECT_GT(Played().size(), twoParts);
    }
    EXPECT_EQ(main->statuses(), (std::vector<std::int64_t>{2, 1, 3, 0}));
    EXPECT_EQ(Played(), acqtest::ExpectedFrames(0, 20000, 2, 0, 1));

    // Stopped with parts held: over at once, the clock standing still.
    Start();
    ASSERT_TRUE(WaitForStatus(1));
    ASSERT_TRUE(soundtest::pumpUntil([&] { return Played().size() >= twoParts - 3200; }));
    Stop();
    ASSERT_TRUE(WaitForStatus(0));
    EXPECT_EQ(Query(&block), 0u);
    EXPECT_EQ(block.frameCount, 0u);
    EXPECT_TRUE(Boxes().empty());
}

// With the loop flag the tail that does not fill a part is skipped and
// playback goes on from the data start, with the same channel choice
// (4 channels, 3 and 0). The buffer a detector holds outlives the stop.
TEST_F(WavPlay, LoopSkipsTheShortTailAndTheHeldBufferOutlivesTheRun)
{
    Prepare({.channels = 4, .rate = 8000, .frames = 20000}, true, 3, 0);
    Start();
    ASSERT_TRUE(WaitForStatus(1));
    const AdcBufferInfo held = GetBuffer();
    ASSERT_EQ(held.bytes, 3u * 32000);
    const std::uintmax_t enough = 5u * 32000;
    ASSERT_TRUE(PlayUntil([&] {
        std::error_code ignored;
        return std::filesystem::file_size(soundtest::SoundConfig::get().playbackFile(), ignored) >= enough;
    }));
    Stop();
    ASSERT_TRUE(WaitForStatus(0));

    // The parts of 8000 frames cycle through frames 0..15999.
    const auto played = Played();
    ASSERT_GE(played.size(), enough);
    const auto cycle = acqtest::ExpectedFrames(0, 16000, 4, 3, 0);
    for (std::size_t at = 0; at < played.size(); at += 4)
        ASSERT_EQ(std::memcmp(played.data() + at, cycle.data() + at % cycle.size(), 4), 0) << "byte " << at;

    // The acquisition let go of its buffer; this holder still reads it.
    EXPECT_EQ(GetBuffer().start, nullptr);
    EXPECT_EQ(held.memory.use_count(), 1);
    std::size_t nonZero = 0;
    for (const std::uint8_t* p = held.start; p != held.end; ++p)
        nonZero += *p != 0;
    EXPECT_GT(nonZero, 0u);
}

// Nothing to play, or a file the device cannot take: the run ends (or
// never starts) with status 0 and nothing open.
TEST_F(WavPlay, EmptyDataOrANonPcmHeaderLeavesStatusZero)
{
    Prepare({.channels = 2, .rate = 8000, .frames = 0}, false);
    Start();
    ASSERT_TRUE(WaitForStatus(0));
    const auto statuses = main->statuses();
    EXPECT_EQ(statuses.front(), 2);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 1), 0);
    EXPECT_EQ(GetBuffer().start, nullptr);
    CloseWavFile();

    for (std::uint32_t device : {2u, 4u}) {
        main->posted.clear();
        Prepare({.channels = 2, .rate = 8000, .frames = 100}, false);
        Configure(device, 3);
        g_WavHeader.bitsPerSample = 8;
        Start();
        EXPECT_EQ(Query(), 0u) << device;
        // A stop while idle reports status 0; once it is seen the start
        // before it has been handled too, and the file may be closed.
        Stop();
        ASSERT_TRUE(WaitForStatus(0)) << device;
        const auto statuses = main->statuses();
        EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 0), static_cast<long>(statuses.size())) << device;
        CloseWavFile();
    }
    EXPECT_TRUE(Boxes().empty());
}

// An output device that cannot be opened: a beep, the wave error text in a
// box captioned "Error starting Soundcard", status 0.
TEST_F(WavPlay, OpenFailureShowsTheWaveErrorText)
{
    Prepare({.channels = 2, .rate = 8000, .frames = 100}, false);
    {
        std::lock_guard<std::mutex> guard(SettingsLock());
        g_PlaybackParams.deviceNumber = 999;
    }
    Start();
    ASSERT_TRUE(soundtest::pumpUntil([&] { return Boxes().size() == 1; }));
    ASSERT_TRUE(WaitForStatus(0));
    EXPECT_EQ(Boxes()[0].caption, "Error starting Soundcard");
    EXPECT_EQ(Boxes()[0].text, plat::waveErrorText(plat::waveErrorCode(plat::WaveError::BadDevice)));
    EXPECT_EQ(beeps->load(), 1);
    EXPECT_EQ(GetBuffer().start, nullptr);
}

} // namespace
