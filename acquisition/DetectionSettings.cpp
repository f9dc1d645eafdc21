#include "acquisition/DetectionSettings.h"

#include "model/SettingsLock.h"

#include <mutex>

DetectionSettings TakeDetectionSettings()
{
    std::lock_guard<std::mutex> guard(SettingsLock());
    return {g_InputWaveFormat,          g_InputDeviceParams,   g_ClickFileHeader, g_OfflineAnalysisParams,
            g_TriggerFilterParams,      g_PreFilterParams,     g_TriggerParams,   g_ThresholdParams};
}

void RefreshDetectionSettings(DetectionSettings& settings, const std::uint16_t* vetoLevel)
{
    std::lock_guard<std::mutex> guard(SettingsLock());
    if (vetoLevel)
        g_TriggerParams.overloadVetoLevel = *vetoLevel;
    settings.trigger = g_TriggerParams;
    settings.threshold = g_ThresholdParams;
}
