#include "AcquisitionHarness.h"

#include "model/OpenFileState.h"
#include "model/WavHeader.h"
#include "platform/audio/WaveError.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using acqtest::AcquisitionTest;
using acqtest::WavSpec;

class WavPlay : public AcquisitionTest {
protected:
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
};

// Without the loop flag the data part plays once, its short last part
// short, and nothing after it (a LIST chunk follows the data); the run
// then ends by itself: 3 and then 0. Mono plays as left = right.
TEST_F(WavPlay, PlaysTheDataPartOnceAndStopsByItself)
{
    for (const std::uint16_t channels : {2, 1}) {
        SCOPED_TRACE(channels);
        main->posted.clear();
        Prepare({.channels = channels, .rate = 8000, .frames = 20000, .trailingList = true}, false);
        Start();
        ASSERT_TRUE(soundtest::pumpUntil([&] {
            const auto s = main->statuses();
            return !s.empty() && s.back() == 0;
        }));
        EXPECT_EQ(main->statuses(), (std::vector<std::int64_t>{2, 1, 3, 0}));
        EXPECT_EQ(Played(), acqtest::ExpectedFrames(0, 20000, channels, 0, 1));
        AdcQueryBlock block;
        EXPECT_EQ(Query(&block), 0u);
        EXPECT_EQ(block.frameCount, 20000u);
        EXPECT_EQ(GetBuffer().start, nullptr);
        CloseWavFile();
    }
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
    ASSERT_TRUE(soundtest::pumpUntil([&] {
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
