#include "AcquisitionHarness.h"

#include "acquisition/AdcDispatch.h"
#include "acquisition/SoundCard.h"
#include "platform/audio/WaveError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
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

// The detector's view: every frame below the count of a query lies at
// 4 * (n mod ring frames) and is the fixture's frame n,
// across several wraps of the buffer; the count never goes back.
//
// The test device records faster than real time, so the test holds the
// acquisition thread now and then (an unknown timer's beep runs on it):
// while it is held no part is re-queued, the device stops once its queued
// parts are full, and the query made there sees a buffer that keeps still.
// One timer is out at a time, and each hold is numbered, so the test never
// reads a hold twice nor leaves one waiting.
TEST_F(SoundCard, CapturesTheFixtureExactlyInOrderAcrossBufferWraps)
{
    constexpr std::uint32_t Fixture = 30000, Ring = 11025, Part = 3675;
    ConfigureCapture("velmora_capture", Fixture);

    // Shared with the hook, which may still be returning when the test ends.
    struct Holds {
        std::mutex mutex;
        std::condition_variable changed;
        int taken = 0, released = 0;
        std::uint32_t count = 0;
        bool stopped = false;
        std::atomic<bool> done{false};   // the test has finished with holds: none waits any more
    };
    const auto holds = std::make_shared<Holds>();
    plat::installMessageBeep([holds] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!holds->done && SoundCardPartsAtDevice() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        AdcQueryBlock block;
        AdcGetCount(&block);
        std::unique_lock<std::mutex> lock(holds->mutex);
        holds->count = block.frameCount;
        holds->stopped = SoundCardPartsAtDevice() == 0;
        const int number = ++holds->taken;
        holds->changed.notify_all();
        holds->changed.wait(lock, [&] { return holds->done || holds->released >= number; });
    });
    // However the test ends, a hold in progress is let go and no later beep holds.
    const std::unique_ptr<Holds, void (*)(Holds*)> letGo(holds.get(), [](Holds* h) {
        std::lock_guard<std::mutex> lock(h->mutex);
        h->done = true;
        h->changed.notify_all();
    });

    Start();
    ASSERT_TRUE(WaitForStatus(1));
    const AdcBufferInfo info = GetBuffer();
    ASSERT_EQ(info.bytes, Ring * 4);
    std::uint32_t last = 0;
    for (int hold = 1; last < Fixture && hold <= 100; ++hold) {
        plat::postMessage(hidden, plat::WM_TIMER, 99);
        std::unique_lock<std::mutex> lock(holds->mutex);
        ASSERT_TRUE(holds->changed.wait_for(lock, std::chrono::seconds(60), [&] { return holds->taken == hold; }));
        ASSERT_TRUE(holds->stopped) << "the device still records at hold " << hold;
        const std::uint32_t count = holds->count;
        ASSERT_GE(count, last);
        ASSERT_EQ(count % Part, 0u);
        for (std::uint32_t n = count < Ring ? 0 : count - Ring; n < std::min(count, Fixture); ++n) {
            const auto expected = soundtest::frames(n, 1);
            ASSERT_EQ(std::memcmp(info.start + 4 * (n % Ring), expected.data(), 4), 0) << "frame " << n << " of " << count;
        }
        last = count;
        holds->released = hold;
        holds->changed.notify_all();
    }
    EXPECT_GE(last, Fixture);
    plat::installMessageBeep([counter = beeps] { ++*counter; });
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
                if (!c.known) {
                    EXPECT_EQ(message.wParam, plat::waveErrorCode(plat::WaveError::BadDevice));
                }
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
