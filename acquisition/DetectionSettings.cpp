/*
 * Copies the shared settings blocks while holding the settings lock, either all of them or just
 * the trigger and threshold blocks.
 */
#include "acquisition/DetectionSettings.h"

#include "acquisition/DetectionCommand.h"
#include "model/SettingsLock.h"

#include <mutex>

DetectionSettings TakeDetectionSettings()
{
    std::lock_guard<std::mutex> guard(SettingsLock());
    // The order must follow the struct's members: the two filter blocks share a type, so swapping
    // them would still compile.
    return {g_InputWaveFormat,     g_InputDeviceParams, g_ClickFileHeader, g_OfflineAnalysisParams,
            g_TriggerFilterParams, g_PreFilterParams,   g_TriggerParams,   g_ThresholdParams,
            ThresholdEdits()};
}

void RefreshDetectionSettings(DetectionSettings& settings)
{
    std::lock_guard<std::mutex> guard(SettingsLock());
    settings.trigger = g_TriggerParams;
    settings.threshold = g_ThresholdParams;
}
