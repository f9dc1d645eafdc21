// Two-channel 16-bit playback on a sound device from buffers the caller lends
// it, in place of the wave-output services. Buffers play in the order
// written, starting at once; each comes back as MM_WOM_DONE once its last
// frame has been played (MM_WOM_OPEN and MM_WOM_CLOSE mark open and close).
// See WaveDevice for the rest.
//
// Threads: as WaveDevice.
#pragma once
#include "platform/audio/WaveDevice.h"

namespace plat {

class WaveOutput final : public WaveDevice {
public:
    WaveOutput() : WaveDevice(AudioDirection::Output) {}

    // Queues a buffer for playing: its whole 4-byte frames are played.
    WaveError write(WaveBuffer& buffer) { return queue(buffer); }
};

} // namespace plat
