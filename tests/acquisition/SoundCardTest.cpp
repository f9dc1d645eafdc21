#include "AcquisitionHarness.h"

#include "acquisition/AdcDispatch.h"
#include "platform/audio/WaveError.h"
#include "platform/audio/WaveInput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using acqtest::AcquisitionTest;

class SoundCard : public AcquisitionTest {
protected:
    // 1 s at 11025 Hz: three parts of 3675 frames.
    void ConfigureCapture(const std::string& device, std::uint32_t fixtureFrames = 11025)
    {
        soundtest::writeFile(soundtest::SoundConfig::get().captureFile(), soundtest::frames(0, fixtureFrames));
        Configure(1, 1);
        std::lock_guard<std::mutex> guard(SettingsLock());
        g_InputWaveFormat.samplesPerSec = 11025;
        g_InputWaveFormat.channels = 1;   // a stale mono count must not matter
        g_InputDeviceParams.deviceNumber =
            static_cast<std::uint32_t>(soundtest::deviceNumber(plat::AudioDirection::Input, device));
    }
};

// True when the test device records a whole part of the program's size
// (more than ALSA's own buffer) with the file's frames. ALSA's file plugin
// fills a single read larger than its buffer with silence, so this holds
// only when the wave input moves at most a buffer's worth per read.
bool DeviceRecordsWholeParts(std::uint32_t rate, std::uint32_t partFrames)
{
    const auto path = soundtest::SoundConfig::get().captureFile();
    soundtest::writeFile(path, soundtest::frames(0, partFrames));
    std::vector<std::uint8_t> part(partFrames * 4);
    plat::WaveBuffer buffer{part.data(), partFrames * 4, 0, 0};
    soundtest::MessageLog log;
    plat::WaveInput input;
    if (input.open(soundtest::deviceNumber(plat::AudioDirection::Input, "velmora_capture"), rate, log.handle()) !=
        plat::WaveError::None)
        return false;
    input.add(buffer);
    input.start();
    const bool done = soundtest::pumpUntil([&] { return log.count(plat::MM_WIM_DATA) == 1; });
    input.close();
    return done && part == soundtest::frames(0, partFrames);
}

// The detector's view: every frame below the count of a query lies at
// 4 * (n mod ring frames) and is the fixture's frame n,
// across several wraps of the buffer; the count never goes back.
//
// The test device records faster than real time, so the test holds the
// acquisition thread now and then (an unknown timer's beep runs on it):
// while it is held no part is re-queued, the device stops once its queued
// parts are full, and the query made there sees a buffer that keeps still.
TEST_F(SoundCard, CapturesTheFixtureExactlyInOrderAcrossBufferWraps)
{
    constexpr std::uint32_t Fixture = 30000, Ring = 11025, Part = 3675;
    if (!DeviceRecordsWholeParts(11025, Part))
        GTEST_SKIP() << "the test capture device loses reads larger than ALSA's buffer";
    ConfigureCapture("velmora_capture", Fixture);

    std::mutex mutex;
    std::condition_variable changed;
    bool held = false, go = false;
    std::uint32_t heldCount = 0;
    InstallBeepListener([&] {
        // The device may wait up to 100 ms before it looks at its queue
        // again: it has stopped once the count keeps still for longer.
        AdcQueryBlock block;
        AdcGetCount(&block);
        for (int still = 0; still < 15;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const std::uint32_t before = block.frameCount;
            AdcGetCount(&block);
            still = block.frameCount == before ? still + 1 : 0;
        }
        std::unique_lock<std::mutex> lock(mutex);
        heldCount = block.frameCount;
        held = true;
        changed.notify_all();
        changed.wait_for(lock, std::chrono::seconds(10), [&] { return go; });
        go = held = false;
    });

    Start();
    ASSERT_TRUE(WaitForStatus(1));
    const AdcBufferInfo info = GetBuffer();
    ASSERT_EQ(info.bytes, Ring * 4);
    std::uint32_t last = 0;
    for (int holds = 0; last < Fixture && holds < 500; ++holds) {
        plat::postMessage(hidden, plat::WM_TIMER, 99);
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return held; }));
        const std::uint32_t count = heldCount;
        ASSERT_GE(count, last);
        ASSERT_EQ(count % Part, 0u);
        for (std::uint32_t n = count < Ring ? 0 : count - Ring; n < std::min(count, Fixture); ++n) {
            const auto expected = soundtest::frames(n, 1);
            ASSERT_EQ(std::memcmp(info.start + 4 * (n % Ring), expected.data(), 4), 0) << "frame " << n << " of " << count;
        }
        last = count;
        go = true;
        changed.notify_all();
    }
    EXPECT_GE(last, Fixture);
    InstallBeepListener([counter = beeps] { ++*counter; });
    Stop();
    ASSERT_TRUE(WaitForStatus(0));
    EXPECT_EQ(main->statuses(), (std::vector<std::int64_t>{2, 1, 3, 0}));
    // The count of the run stays for a query after it.
    AdcQueryBlock block;
    EXPECT_EQ(Query(&block), 0u);
    EXPECT_GE(block.frameCount, last);
    EXPECT_EQ(GetBuffer().start, nullptr);
    EXPECT_EQ(info.memory.use_count(), 1);
    EXPECT_TRUE(Boxes().empty());
}

// A release while the device runs (as after a stall) closes it and frees
// its buffers at once, so the restart that follows opens it again.
TEST_F(SoundCard, ReleaseClosesARunningDeviceAndARestartWorks)
{
    for (int run = 0; run < 2; ++run) {
        ConfigureCapture("velmora_capture");
        Start();
        ASSERT_TRUE(WaitForStatus(1)) << "run " << run;
        const AdcBufferInfo held = GetBuffer();
        ASSERT_NE(held.start, nullptr);
        EXPECT_EQ(Release(), 0u);
        EXPECT_EQ(Query(), 0u);
        EXPECT_EQ(GetBuffer().start, nullptr);
        EXPECT_EQ(held.memory.use_count(), 1);
    }
    EXPECT_TRUE(Boxes().empty());
}

// Quit while the device runs: the device is released before the thread ends.
TEST_F(SoundCard, QuitWhileRunningReleasesTheDevice)
{
    ConfigureCapture("velmora_capture");
    Start();
    ASSERT_TRUE(WaitForStatus(1));
    const AdcBufferInfo held = GetBuffer();
    AdcEndThread();
    plat::pumpWaitingMessages();
    EXPECT_EQ(main->statuses().back(), 0);
    EXPECT_EQ(g_AdcStatus, 0u);
    EXPECT_EQ(held.memory.use_count(), 1);
    EXPECT_EQ(g_AdcThreadId, 0u);
}

// A device that cannot be opened: AdcMsgError with the wave error code and
// flag 1, no buffer, status back to 0.
TEST_F(SoundCard, OpenFailureIsReportedWithItsCode)
{
    struct Case {
        const char* device;
        std::uint32_t number;
        bool known;
    };
    for (const Case c : {Case{"velmora_missing", 0, true}, Case{"", 999, false}}) {
        SCOPED_TRACE(c.number);
        main->posted.clear();
        if (c.known)
            ConfigureCapture(c.device);
        else {
            ConfigureCapture("velmora_capture");
            std::lock_guard<std::mutex> guard(SettingsLock());
            g_InputDeviceParams.deviceNumber = c.number;
        }
        Start();
        ASSERT_TRUE(soundtest::pumpUntil([&] { return main->count(AdcMsgError) == 1; }));
        ASSERT_TRUE(WaitForStatus(0));
        for (const auto& message : main->posted)
            if (message.id == AdcMsgError) {
                EXPECT_NE(message.wParam, 0u);
                if (!c.known)
                    EXPECT_EQ(message.wParam, plat::waveErrorCode(plat::WaveError::BadDevice));
                EXPECT_EQ(message.lParam, 1);
            }
        EXPECT_EQ(GetBuffer().start, nullptr);
    }
}

// Start while the device runs is refused and leaves it running.
TEST_F(SoundCard, StartWhileRunningIsRefused)
{
    ConfigureCapture("velmora_capture");
    Start();
    ASSERT_TRUE(WaitForStatus(1));
    Start();
    ASSERT_TRUE(soundtest::pumpUntil([&] { return Boxes().size() == 1; }));
    EXPECT_EQ(Boxes()[0].text, "Board already running");
    EXPECT_EQ(Boxes()[0].caption, "Problem");
    EXPECT_EQ(Query(), 1u);
    Stop();
    ASSERT_TRUE(WaitForStatus(0));
}

} // namespace
