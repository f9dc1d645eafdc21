// What the sound-card input and the WAV playback share: the circular buffer
// cut into three equal parts that the wave device records into or plays
// from in turn, one buffer record per part, and the conversion buffer for
// WAV files that are not two-channel.
//
// Threads: the acquisition thread.
#pragma once
#include "platform/audio/WaveBuffer.h"
#include "platform/core/Message.h"

#include <array>
#include <cstdint>
#include <vector>

struct WaveParts {
    static constexpr int Count = 3;
    std::uint32_t partLength = 0;                   // bytes in each third, whole frames
    std::array<plat::WaveBuffer, Count> headers{};  // data = part i, user = i
    std::array<bool, Count> queued{};               // handed to the device and not yet back
    std::vector<std::uint8_t> conversion;           // raw WAV frames before the channel choice

    // The index of one of the headers, or -1 for anything else.
    int Index(plat::LParam buffer) const;
    bool AnyQueued() const;
};

extern WaveParts g_WaveParts;

// AdcAllocBuffer: the circular buffer for `rate` frames a second and the
// given seconds, in three parts, plus a conversion buffer of
// `channels` x partLength / 2 bytes when channels is not 2. Posts
// AdcMsgBuffer. False, with nothing allocated, when the buffer cannot be had.
bool AdcAllocBuffer(std::uint32_t seconds, std::uint32_t rate, std::uint32_t channels);
// AdcFreeBuffer: drops all of it, clears g_AdcBuffer and posts AdcMsgBuffer.
void AdcFreeBuffer();
