// The acquisition thread running a simulated board: the harness of the
// acquisition tests with the simulated libraries on the program's clock,
// which only the test moves, and the checks the board tests share.
#pragma once
#include "AcquisitionHarness.h"
#include "BoardSimSupport.h"

#include "acquisition/AdcStatus.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <mutex>

namespace boardtest {

struct BoardConfig {
    std::uint32_t deviceType = 3;
    std::uint32_t board = 0;
    std::uint32_t rate = 2000;
    std::uint32_t seconds = 3;
    std::int16_t gainCode = 1;
    std::uint16_t inputType = 0;
};

class BoardAcquisitionTest : public acqtest::AcquisitionTest {
protected:
    void SetUp() override
    {
        previousClock_ = plat::installClock(clock_);
        AcquisitionTest::SetUp();
        sims_ = std::make_unique<ScopedBoardSims>();
    }
    void TearDown() override
    {
        AcquisitionTest::TearDown();
        sims_.reset();
        plat::installClock(previousClock_);
    }
    // Puts the simulated libraries of another folder in place.
    void UseSims(const std::string& folder)
    {
        sims_.reset();
        sims_ = std::make_unique<ScopedBoardSims>(folder);
    }
    void Configure(const BoardConfig& config)
    {
        std::lock_guard<std::mutex> guard(SettingsLock());
        g_InputDeviceParams.deviceType = config.deviceType;
        g_InputDeviceParams.deviceNumber = config.board;
        g_InputDeviceParams.bufferSeconds = config.seconds;
        g_InputDeviceParams.inputRange = config.gainCode;
        g_InputDeviceParams.inputConfig = config.inputType;
        g_InputWaveFormat.samplesPerSec = config.rate;
    }
    // Starts and waits until the board runs.
    void StartRunning()
    {
        main->posted.clear();
        Start();
        ASSERT_TRUE(soundtest::pumpUntil([&] {
            const auto statuses = main->statuses();
            return !statuses.empty() && statuses.back() == AdcRunning;
        })) << ::testing::PrintToString(BoxTexts());
    }
    // Starts a board that cannot start and waits until the user was told.
    void StartFailing()
    {
        main->posted.clear();
        const std::uint32_t failures = g_AdcFailuresShown;
        Start();
        ASSERT_TRUE(soundtest::pumpUntil([&] {
            const auto statuses = main->statuses();
            // The failure as the main window has it: a box, or its error message.
            return g_AdcFailuresShown != failures && !statuses.empty() && statuses.back() == AdcIdle &&
                   (!Boxes().empty() || ErrorsPosted() > 0);
        }));
    }
    // Moves the clock on and waits until the driver's timer asked the
    // library's function once more.
    void Tick(const SimLibrary& library, const char* function, std::uint32_t ms)
    {
        const int before = library.Calls(function);
        clock_->advance(ms);
        ASSERT_TRUE(soundtest::pumpUntil([&] { return library.Calls(function) > before; })) << function;
    }
    // True when the clock moves a second on without the function being
    // called: no timer of the driver runs.
    bool NoTimerAsks(const SimLibrary& library, const char* function)
    {
        const int before = library.Calls(function);
        clock_->advance(1000);
        soundtest::pumpUntil([] { return false; }, std::chrono::milliseconds(100));
        Query();
        return library.Calls(function) == before;
    }
    // The driver's timer is not set on the hidden window (it is stopped if it were).
    bool NoTimer(std::uint32_t id) { return !plat::killTimer(hidden, id); }
    std::uint32_t Frames()
    {
        AdcQueryBlock block;
        Query(&block);
        return block.frameCount;
    }
    std::size_t ErrorsPosted() const { return main->count(AdcMsgError); }
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : Boxes())
            texts.push_back(box.caption + ": " + box.text);
        return texts;
    }
    // Frames first..first+count-1 of the signal lie in the buffer at their
    // places (frame n at n modulo the buffer's frames).
    static ::testing::AssertionResult HoldsSignal(const AdcBufferInfo& buffer, std::uint32_t first, std::uint32_t count,
                                                  const std::function<std::int16_t(std::uint32_t, std::uint32_t)>& sample)
    {
        if (!buffer.start)
            return ::testing::AssertionFailure() << "no buffer";
        const std::uint32_t frames = buffer.bytes / 4;
        for (std::uint32_t n = first; n < first + count; ++n)
            for (std::uint32_t c = 0; c < 2; ++c) {
                std::int16_t value = 0;
                std::memcpy(&value, buffer.start + 4 * (n % frames) + 2 * c, 2);
                if (value != sample(n, c))
                    return ::testing::AssertionFailure()
                           << "frame " << n << " channel " << c << ": " << value << " instead of " << sample(n, c);
            }
        return ::testing::AssertionSuccess();
    }

    std::shared_ptr<plat::ManualClock> clock_ = std::make_shared<plat::ManualClock>();
    std::shared_ptr<plat::Clock> previousClock_;
    std::unique_ptr<ScopedBoardSims> sims_;
};

} // namespace boardtest
