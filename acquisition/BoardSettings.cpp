/*
 * Replaces a gain code of 0 by 1 in the run's copy and the global block together, under the
 * settings lock.
 */
#include "acquisition/BoardSettings.h"

#include "acquisition/AdcSettings.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"

#include <mutex>

std::int16_t BoardTakeGainCode()
{
    std::lock_guard<std::mutex> guard(SettingsLock());
    if (g_AdcSettings.device.inputRange == 0) {
        g_AdcSettings.device.inputRange = 1;
        g_InputDeviceParams.inputRange = 1;
    }
    return g_AdcSettings.device.inputRange;
}
