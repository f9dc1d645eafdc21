// The settings a run of the acquisition works with, copied from the global
// blocks under the settings lock when the run starts, so that the drivers
// never read a block while the GUI thread changes it.
//
// Threads: the acquisition thread.
#pragma once
#include "model/SettingsBlocks.h"

#include <cstdint>

struct AdcRunSettings {
    InputDeviceParams device;
    InputWaveFormat format;
    PlaybackParams playback;
};

// The copy of the running (or last) start.
extern AdcRunSettings g_AdcSettings;

// Copies the blocks into g_AdcSettings.
void AdcTakeSettings();
// For WAV input of a file of `channels` channels: corrects the WAV channel
// choice of the global InputDeviceParams (a channel beyond the file's
// becomes the hydrophone's own number) and of the run's copy.
void AdcCheckWavChannels(std::uint32_t channels);
// What a driver writes back into the settings: the rate its input really
// runs at and the bits per sample of its samples (level scaling). Each goes
// into the global block under the settings lock and into g_AdcSettings.
void AdcStoreRate(std::uint32_t rate);
void AdcStoreBits(std::int16_t bits);
