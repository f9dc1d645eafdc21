/*
 * Checks window timers and the clocks behind them. Most tests install a manual clock, move it by
 * hand and then pump the thread's messages, so the timers due at each moment are exact and nothing
 * really waits. One test uses the system clock with a worker's message loop, and so waits in real
 * time. The installed clock is shared by the process, and each test that replaces it puts the
 * previous one back.
 */
#include "platform/core/Clock.h"
#include "tests/platform_core/TestWindows.h"

#include <gtest/gtest.h>

#include <vector>

using namespace plat;
using testing_core::FunctionWindow;
using testing_core::LoopThread;

namespace {

// Timers on a window of the test's thread, on a clock the test drives.
class ManualTimers : public ::testing::Test {
protected:
    // The manual clock goes in before any timer is set, so due times are counted on it.
    void SetUp() override
    {
        previous_ = installClock(manual_);
        window_.create();
    }
    // The window goes while the manual clock is still installed; only then does the previous clock
    // return.
    void TearDown() override
    {
        window_.destroy();
        installClock(previous_);
    }
    // The timer ids delivered by one pump.
    std::vector<WParam> pump()
    {
        // Emptied first, so the result holds only what this pump delivers.
        fired_.clear();
        pumpWaitingMessages();
        return fired_;
    }

    std::shared_ptr<ManualClock> manual_ = std::make_shared<ManualClock>(1000);
    std::shared_ptr<Clock> previous_;
    std::vector<WParam> fired_;
    // Declared after fired_, which its handler writes to, so the window is destroyed before the
    // vector.
    FunctionWindow window_{[this](std::uint32_t id, WParam w, LParam) -> LResult {
        if (id == WM_TIMER)
            fired_.push_back(w);
        return 0;
    }};
};

} // namespace

TEST_F(ManualTimers, FireByIdCoalesceAndStopWhenKilled)
{
    ASSERT_TRUE(setTimer(window_.handle(), 1, 100));
    ASSERT_TRUE(setTimer(window_.handle(), 2, 250));
    struct Step {
        std::uint32_t advanceMs;
        int advances;             // how often, without pumping in between
        std::uint32_t kill;       // timer killed after advancing (0: none)
        std::vector<WParam> fired;
    };
    // Times are counted from the setting of the timers. In the fourth step 500 ms pass without a
    // pump: timer 1 falls due five times, at 300 to 700, and timer 2 at 500 and 750, yet each
    // gives one message.
    const std::vector<Step> steps = {
        {99, 1, 0, {}},
        {1, 1, 0, {1}},              // t=100
        {150, 1, 0, {1, 2}},         // t=250: 1 due at 200, 2 at 250
        {100, 5, 0, {1, 2}},         // t=750: one WM_TIMER each, however late
        {100, 3, 1, {2}},            // killing 1 also takes its waiting WM_TIMER
        {1000, 1, 0, {2}},
        {1000, 1, 2, {}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        for (int n = 0; n < step.advances; ++n)
            manual_->advance(step.advanceMs);
        // Killing comes after the advance and before the pump, when the timer is already due. A
        // message that outlived its timer would show up in the pump.
        if (step.kill) {
            EXPECT_TRUE(killTimer(window_.handle(), step.kill));
        }
        EXPECT_EQ(pump(), step.fired) << "step " << i;
    }
    // Timer 1 was killed in the fifth step, so there is nothing left to kill.
    EXPECT_FALSE(killTimer(window_.handle(), 1));
}

TEST_F(ManualTimers, SettingAnIdAgainRestartsItAndDeadWindowsGetNone)
{
    ASSERT_TRUE(setTimer(window_.handle(), 5, 100));
    manual_->advance(60);
    // The first setting would fire at 100. Set again at 60, the timer is silent at 120 and fires
    // at 160.
    ASSERT_TRUE(setTimer(window_.handle(), 5, 100));   // due again at +100 from here
    manual_->advance(60);
    EXPECT_EQ(pump(), std::vector<WParam>{});
    manual_->advance(40);
    EXPECT_EQ(pump(), std::vector<WParam>{5});

    FunctionWindow gone;
    gone.create();
    const WindowHandle stale = gone.handle();
    ASSERT_TRUE(setTimer(stale, 9, 10));
    gone.destroy();
    EXPECT_FALSE(setTimer(stale, 9, 10));
    manual_->advance(100);
    // The clock is now at 260, where the second period of timer 5, counted from 60, ends.
    EXPECT_EQ(pump(), std::vector<WParam>{5});
}

TEST(SystemClockTimers, TimerFiresRepeatedlyOnAWorkerLoop)
{
    // Counted on the worker and read on the test thread, hence atomic. The third firing wakes the
    // test thread so that waitFor looks at its condition again.
    std::atomic<int> fired{0};
    const ThreadId main = currentThread();
    LoopThread worker([&](std::uint32_t id, WParam w, LParam) -> LResult {
        if (id == WM_TIMER && w == 7 && ++fired == 3)
            wakeThread(main);
        return 0;
    });
    ASSERT_TRUE(setTimer(worker.window(), 7, 5));
    EXPECT_TRUE(waitFor([&] { return fired.load() >= 3; }, std::chrono::seconds(10)));
    EXPECT_TRUE(killTimer(worker.window(), 7));
}

TEST(Clock, ManualClockMovesTickAndCalendarTogether)
{
    // 31 December 2010, a Friday, 100 ms before midnight. The 200 ms added below carry through
    // every field up to the year and end at 100 ms.
    ManualClock manual(5000, SystemTime{2010, 12, 5, 31, 23, 59, 59, 900});
    EXPECT_EQ(manual.tickMs(), 5000u);
    manual.advance(150);
    // Sleeping on a manual clock moves it forward instead of waiting, so the tick becomes 5000 +
    // 150 + 50 = 5200.
    manual.sleepMs(50);
    EXPECT_EQ(manual.tickMs(), 5200u);
    const SystemTime now = manual.utcNow();
    const SystemTime expected{2011, 1, 6, 1, 0, 0, 0, 100};   // Saturday, 1 January 2011
    EXPECT_EQ(epochMs(now), epochMs(expected));
    EXPECT_EQ(now.dayOfWeek, 6);
    EXPECT_EQ(now.year, 2011);
    EXPECT_EQ(now.milliseconds, 100);

    // The start is 11 below 2^32. Twenty more milliseconds reach 2^32 + 9, of which the 32-bit
    // count keeps 9.
    auto previous = installClock(std::make_shared<ManualClock>(0xFFFFFFFFull - 10));
    plat::clock().sleepMs(20);   // through the installed clock
    EXPECT_EQ(tickCount(), 9u);   // 32-bit ticks wrap
    installClock(previous);
}
