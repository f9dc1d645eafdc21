// (Packed record fields are compared as copies, +field, never bound by reference.)
// Shared set-up of the on-line identification tests: every block the
// identification reads at its defaults, a clock that moves only when told
// (starting at 0), message boxes recorded, and clicks made to order (start
// sample, bearing in degrees, summed amplitude) and linked as newest.
#pragma once
#include "model/OldClick.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Clock.h"
#include "platform/core/Seams.h"
#include "session/OfflineEvent.h"
#include "session/VCEvent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace autoid_test {

inline constexpr std::uint32_t Rate = 44100;

// A click at the sample with the bearing (from the delay and its
// fraction) and the two channel peaks summing to amplitude.
inline OldClick& AddClick(std::uint32_t sample, double bearing, int amplitude = 6000)
{
    OldClick* click = OldClick::OldClickFromFile(0);
    ClickHeader& header = click->HeaderSet(1);
    header.StartSample = sample;
    header.Samples = 256;
    header.Peak0 = static_cast<std::int16_t>(amplitude / 2);
    header.Peak1 = static_cast<std::int16_t>(amplitude - amplitude / 2);
    const double delay = std::cos(bearing * M_PI / 180.0) * g_OfflineAnalysisParams.maxDelayMs * 0.001 * Rate;
    const double whole = std::trunc(delay);
    header.Delay = static_cast<std::int16_t>(whole);
    header.DelayFraction = static_cast<std::int8_t>(std::lround((delay - whole) * 127.0));
    click->LinkAsNewest();
    return *click;
}
// A click at a time in seconds.
inline OldClick& AddClickAt(double seconds, double bearing, int amplitude = 6000)
{
    return AddClick(static_cast<std::uint32_t>(std::lround(seconds * Rate)), bearing, amplitude);
}
inline int TrainCount()
{
    int n = 0;
    for (VCEvent* t = VCEvent::Head(); t; t = t->GetNext())
        ++n;
    return n;
}

class AutoIdTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home_ = std::filesystem::temp_directory_path() /
                ("velmora-autoid-" + std::to_string(::getpid()) + "-" + std::to_string(++serial_));
        std::filesystem::create_directories(home_);
        ::setenv("VELMORA_HOME", home_.c_str(), 1);
        answers_ = std::make_shared<plat::ScriptedAnswers>();
        previousUi_ = plat::installUiServices(answers_);
        clock_ = std::make_shared<plat::ManualClock>();
        plat::installClock(clock_);
        g_AutoIdParams = AutoIdParams{};
        g_OfflineIdParams = OfflineIdParams{};
        g_InputWaveFormat = InputWaveFormat{};
        g_OfflineAnalysisParams = AnalysisParams{};
        g_InputDeviceParams = InputDeviceParams{};
        g_EventStorageParams = EventStorageParams{};
    }
    void TearDown() override
    {
        VCEvent::DeleteAll();
        OldClick::DeleteAll();
        DeleteAllOfflineEvents(0);
        g_AutoIdParams = AutoIdParams{};
        g_OfflineIdParams = OfflineIdParams{};
        plat::installClock(nullptr);
        plat::installUiServices(previousUi_);
        std::filesystem::remove_all(home_);
    }

    std::filesystem::path home_;
    std::shared_ptr<plat::ScriptedAnswers> answers_;
    std::shared_ptr<plat::ManualClock> clock_;

private:
    std::shared_ptr<plat::UiServices> previousUi_;
    static inline int serial_ = 0;
};

} // namespace autoid_test
