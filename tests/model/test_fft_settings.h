// Keeps the settings blocks the FFT routines read and gives them back after
// each test, so a test can change the sample rate or the analysis records.
#pragma once

#include "model/SettingsBlocks.h"

namespace fft_test {

class SavedSettings {
public:
    SavedSettings()
        : format_(g_InputWaveFormat), offline_(g_OfflineAnalysisParams), detection_(g_DetectionAnalysisParams),
          trigger_(g_TriggerParams)
    {
        g_InputWaveFormat = InputWaveFormat{};
        g_OfflineAnalysisParams = AnalysisParams{};
        g_DetectionAnalysisParams = AnalysisParams{};
        g_TriggerParams = TriggerParams{};
    }
    ~SavedSettings()
    {
        g_InputWaveFormat = format_;
        g_OfflineAnalysisParams = offline_;
        g_DetectionAnalysisParams = detection_;
        g_TriggerParams = trigger_;
    }
    SavedSettings(const SavedSettings&) = delete;
    SavedSettings& operator=(const SavedSettings&) = delete;

private:
    InputWaveFormat format_;
    AnalysisParams offline_, detection_;
    TriggerParams trigger_;
};

// An analysis record with the given stop bands (in stored units) and window.
inline AnalysisParams Bands(int highPass, int notchStart, int notchEnd, int lowPass, int window = 0)
{
    AnalysisParams p;
    p.highPass = static_cast<std::int16_t>(highPass);
    p.notchStart = static_cast<std::int16_t>(notchStart);
    p.notchEnd = static_cast<std::int16_t>(notchEnd);
    p.lowPass = static_cast<std::int16_t>(lowPass);
    p.window = static_cast<std::int16_t>(window);
    return p;
}

} // namespace fft_test
