// Shared set-up of the display tests: a settings folder of their own,
// the event and display services installed, the display settings at their
// defaults, message boxes recorded, and clicks made to order in the click list.
#pragma once
#include "display/ClickServices.h"
#include "session/ClickIdSettings.h"
#include "model/OldClick.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "session/OfflineEvent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace disptest {

// A copy of a packed field, so that a check never binds a reference to it.
template <class T>
T Value(T value)
{
    return value;
}


class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home_ = std::filesystem::temp_directory_path() /
                ("velmora-display-" + std::to_string(::getpid()) + "-" + std::to_string(++serial_));
        std::filesystem::create_directories(home_);
        ::setenv("VELMORA_HOME", home_.c_str(), 1);
        previous_ = InstallDisplayClickServices();
        answers_ = std::make_shared<plat::ScriptedAnswers>();
        previousUi_ = plat::installUiServices(answers_);
        g_DisplayParams = DisplayParams{};
        g_InputWaveFormat = InputWaveFormat{};
        g_OfflineAnalysisParams = AnalysisParams{};
        if (!g_ClickIdSettings)
            g_ClickIdSettings = new TClickIdSettings(TClickIdSettings::NoFiles{});
        g_ClickIdSettings->BuildCodeTables();
    }
    void TearDown() override
    {
        OldClick::DeleteAll();
        DeleteAllOfflineEvents(0);
        installOldClickServices(previous_);
        plat::installUiServices(previousUi_);
        std::filesystem::remove_all(home_);
    }
    // A click at a sample with a bearing (degrees, from the delay), peaks and event labels.
    static OldClick* AddClick(std::uint32_t sample, double bearing, std::uint16_t eventId = 0,
                              std::uint8_t colour = 0, std::int16_t peak = 3000, std::uint16_t flags = 0)
    {
        OldClick* click = OldClick::OldClickFromFile(0);
        ClickHeader& header = click->HeaderSet(1);
        header.StartSample = sample;
        header.Samples = 1024;
        header.Peak0 = header.Peak1 = peak;
        const double maxDelay = g_OfflineAnalysisParams.maxDelayMs * 0.001 * g_InputWaveFormat.samplesPerSec;
        header.Delay = static_cast<std::int16_t>(std::lround(std::cos(bearing * M_PI / 180.0) * maxDelay));
        header.EventId = eventId;
        header.EventColour = colour;
        header.Flags = flags;
        header.FilteredAmplitude = 1000.0f;
        click->LinkAsNewest();
        return click;
    }
    std::filesystem::path home_;
    // Message boxes are recorded and answered with their defaults.
    std::shared_ptr<plat::ScriptedAnswers> answers_;

private:
    std::shared_ptr<plat::UiServices> previousUi_;
    static inline int serial_ = 0;
    std::shared_ptr<OldClickServices> previous_;
};

} // namespace disptest
