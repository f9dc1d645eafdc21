// The sound card's output for a played WAV file, kept to the pace of the
// file's rate. A sound card takes `rate` frames a second; a device without
// a clock of its own (ALSA's null device, a file) takes them as fast as
// they come, and the whole file would be over before the detector had read
// it. So the position reported never runs ahead of the frames a card could
// have played since the open, and the driver holds each part that comes
// back early until its frames are due. The pace is 1% above the rate: a
// real card, whose clock is never that far off, is never held back by it.
// Time is the program's clock (Clock.h).
//
// Threads: the acquisition thread.
#pragma once
#include "platform/audio/WaveOutput.h"

#include <cstdint>

class WavPlayOutput {
public:
    // Opens the device; the pace starts now.
    plat::WaveError open(std::int32_t device, std::uint32_t rate, plat::WindowHandle window);
    plat::WaveError write(plat::WaveBuffer& buffer) { return output_.write(buffer); }
    plat::WaveError reset() { return output_.reset(); }
    plat::WaveError close() { return output_.close(); }
    plat::WParam handle() const { return output_.handle(); }
    // Frames played: the device's count, but no more than are due.
    std::uint64_t position() const;
    // Milliseconds until the first `frames` frames are due; 0 once they are.
    std::uint32_t MsUntilDue(std::uint64_t frames) const;

private:
    std::uint64_t FramesDue() const;

    plat::WaveOutput output_;
    std::uint64_t openedMs_ = 0;
    std::uint32_t rate_ = 0;
};
