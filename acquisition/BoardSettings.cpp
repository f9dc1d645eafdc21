#include "acquisition/BoardSettings.h"

#include "acquisition/AdcSettings.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"

#include <mutex>

void BoardStoreRate(std::uint32_t rate)
{
    std::lock_guard<std::mutex> guard(SettingsLock());
    g_InputWaveFormat.samplesPerSec = rate;
    g_AdcSettings.format.samplesPerSec = rate;
}

void BoardStoreBits(std::int16_t bits)
{
    std::lock_guard<std::mutex> guard(SettingsLock());
    g_InputDeviceParams.bits = bits;
    g_AdcSettings.device.bits = bits;
}

std::int16_t BoardTakeGainCode()
{
    std::lock_guard<std::mutex> guard(SettingsLock());
    if (g_AdcSettings.device.inputRange == 0) {
        g_AdcSettings.device.inputRange = 1;
        g_InputDeviceParams.inputRange = 1;
    }
    return g_AdcSettings.device.inputRange;
}
