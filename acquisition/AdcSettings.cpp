/*
 * Holds the run's copy of the settings and keeps it in step with the global blocks. Each function
 * does its work under one hold of the settings lock, so no other holder sees or causes a half-made
 * change.
 */
#include "acquisition/AdcSettings.h"

#include "model/SettingsAccessors.h"
#include "model/SettingsLock.h"

#include <mutex>

AdcRunSettings g_AdcSettings;

void AdcTakeSettings()
{
    std::lock_guard<std::mutex> guard(SettingsLock());
    g_AdcSettings.device = g_InputDeviceParams;
    g_AdcSettings.format = g_InputWaveFormat;
    g_AdcSettings.playback = g_PlaybackParams;
}

void AdcCheckWavChannels(std::uint32_t channels)
{
    std::lock_guard<std::mutex> guard(SettingsLock());
    CheckChannelSelection(g_InputDeviceParams, static_cast<int>(channels), true);
    // Only the channel fields are copied back, so other settings changed since the start do not
    // reach this run.
    g_AdcSettings.device.channel0 = g_InputDeviceParams.channel0;
    g_AdcSettings.device.channel1 = g_InputDeviceParams.channel1;
}

void AdcStoreRate(std::uint32_t rate)
{
    std::lock_guard<std::mutex> guard(SettingsLock());
    g_InputWaveFormat.samplesPerSec = rate;
    g_AdcSettings.format.samplesPerSec = rate;
}

void AdcStoreBits(std::int16_t bits)
{
    std::lock_guard<std::mutex> guard(SettingsLock());
    g_InputDeviceParams.bits = bits;
    g_AdcSettings.device.bits = bits;
}
