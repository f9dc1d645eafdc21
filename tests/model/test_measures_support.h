// Shared set-up of the click-measure tests: the settings blocks the measures
// read, back to their defaults for each test and restored after it, and
// clicks made from given samples the way the detector makes them.
#pragma once
#include "model/NewClick.h"
#include "model/OldClick.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

namespace measuretest {

class MeasureSettings {
public:
    MeasureSettings()
        : format_(g_InputWaveFormat), offline_(g_OfflineAnalysisParams), detection_(g_DetectionAnalysisParams),
          trigger_(g_TriggerParams), device_(g_InputDeviceParams), secondLevel_(g_SecondLevelParams),
          display_(g_DisplayParams), storage_(g_EventStorageParams)
    {
        g_InputWaveFormat = InputWaveFormat{};
        g_OfflineAnalysisParams = AnalysisParams{};
        g_DetectionAnalysisParams = AnalysisParams{};
        g_TriggerParams = TriggerParams{};
        g_InputDeviceParams = InputDeviceParams{};
        g_SecondLevelParams = SecondLevelParams{};
        g_DisplayParams = DisplayParams{};
        g_EventStorageParams = EventStorageParams{};
        plat::installApplicationMode([] { return 1; });
    }
    ~MeasureSettings()
    {
        plat::installApplicationMode(nullptr);
        g_InputWaveFormat = format_;
        g_OfflineAnalysisParams = offline_;
        g_DetectionAnalysisParams = detection_;
        g_TriggerParams = trigger_;
        g_InputDeviceParams = device_;
        g_SecondLevelParams = secondLevel_;
        g_DisplayParams = display_;
        g_EventStorageParams = storage_;
    }
    MeasureSettings(const MeasureSettings&) = delete;
    MeasureSettings& operator=(const MeasureSettings&) = delete;

    // No band stops in either analysis block, rectangular window.
    static void NoFilters()
    {
        for (AnalysisParams* p : {&g_OfflineAnalysisParams, &g_DetectionAnalysisParams}) {
            p->highPass = 0;
            p->notchStart = 0;
            p->notchEnd = 0;
            p->lowPass = 0;
            p->window = 0;
        }
    }

private:
    InputWaveFormat format_;
    AnalysisParams offline_, detection_;
    TriggerParams trigger_;
    InputDeviceParams device_;
    SecondLevelParams secondLevel_;
    DisplayParams display_;
    EventStorageParams storage_;
};

// A new click (no file offset) of the given interleaved frames.
inline std::unique_ptr<OldClick> MakeClickOf(std::vector<std::int16_t> frames, std::uint32_t start = 1000)
{
    const auto n = static_cast<std::uint16_t>(frames.size() / 2);
    NewClick open;
    open.Set(frames.data(), start);
    return open.MakeOldClick(frames.data(), static_cast<std::uint32_t>(frames.size()), n, 3, 1);
}

// n frames whose channel c sample i is f(c, i).
inline std::vector<std::int16_t> Frames(int n, const std::function<double(int, int)>& f)
{
    std::vector<std::int16_t> frames(static_cast<std::size_t>(2 * n));
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 2; ++c)
            frames[static_cast<std::size_t>(2 * i + c)] = static_cast<std::int16_t>(std::lround(f(c, i)));
    return frames;
}

// A tone of the given frequency on both channels, in a Hann-shaped burst over all n frames.
inline std::vector<std::int16_t> ToneBurst(int n, double hz, double amplitude, double rate = 44100.0)
{
    return Frames(n, [=](int, int i) {
        const double shape = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (n - 1));
        return amplitude * shape * std::sin(2 * std::numbers::pi * hz * i / rate);
    });
}

} // namespace measuretest
