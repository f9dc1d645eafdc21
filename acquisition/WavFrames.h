// Turns raw frames of a WAV file that is not two-channel into the
// two-channel frames of the circular buffer: a mono sample goes to both
// channels; of a file of more than two channels the two chosen channels are
// taken, left then right.
//
// Threads: plain functions; any thread.
#pragma once
#include "model/SettingsBlocks.h"

#include <cstdint>

struct WavChannelLayout {
    std::uint32_t channels = 2;   // channels of the file
    std::uint32_t left = 0;       // file channel that becomes channel 0
    std::uint32_t right = 1;      // file channel that becomes channel 1
};

// The layout for a file of that many channels with the WAV channel choice
// of the device settings (checked by the caller: both lie below `channels`).
WavChannelLayout ChannelLayout(std::uint32_t channels, const InputDeviceParams& device);

// Writes `frames` 4-byte frames to `destination` from as many raw frames of
// layout.channels 16-bit samples at `source`.
void BuildFrames(const std::uint8_t* source, std::uint32_t frames, const WavChannelLayout& layout,
                 std::uint8_t* destination);
