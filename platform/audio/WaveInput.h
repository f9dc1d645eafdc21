// Two-channel 16-bit recording from a sound device into buffers the caller
// lends it, in place of the wave-input services. Buffers are recorded into
// in the order added; each comes back as MM_WIM_DATA (MM_WIM_OPEN and
// MM_WIM_CLOSE mark open and close). The frames go straight into the
// caller's memory: nothing is copied. See WaveDevice for the rest.
//
// Threads: as WaveDevice.
#pragma once
#include "platform/audio/WaveDevice.h"

namespace plat {

class WaveInput final : public WaveDevice {
public:
    WaveInput() : WaveDevice(AudioDirection::Input) {}

    // Queues a buffer: its whole 4-byte frames are recorded into.
    WaveError add(WaveBuffer& buffer) { return queue(buffer); }
    WaveError start();
    // Stops recording; the buffer being recorded comes back with what it
    // holds, empty queued buffers stay queued for the next start().
    WaveError stop();
};

} // namespace plat
