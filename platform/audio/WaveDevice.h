// What wave input and wave output have in common: an open device (two
// channels of 16 bits at a sample rate) with a queue of the caller's buffers,
// each of which comes back as a completion message posted to the window given
// at open (wParam = handle(), lParam = the WaveBuffer*, bytesRecorded set).
// The open and close messages of the direction are posted too. When the
// device fails for good (unplugged), its transfers stop and the buffers stay
// queued until reset() or close().
//
// Threads: the thread that opened it makes every call except position(),
// which any thread may call. No call waits for the sound card; the sound I/O
// runs on a thread of the device's own.
#pragma once
#include "platform/audio/AudioDevices.h"
#include "platform/audio/WaveBuffer.h"
#include "platform/audio/WaveError.h"
#include "platform/core/Message.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace plat {

class WaveStream;

class WaveDevice {
public:
    WaveDevice(const WaveDevice&) = delete;
    WaveDevice& operator=(const WaveDevice&) = delete;

    // Device number as stored (AudioDevices' numbering of this direction; -1
    // also means the default device). Refused with InvalidHandle while open.
    // On failure waveErrorText of the code names the device and ALSA's reason.
    WaveError open(std::int32_t device, std::uint32_t sampleRate, WindowHandle window);
    // Stops at once; every queued buffer comes back, in order, with what it
    // holds so far. When it returns, the device touches none of the buffers.
    WaveError reset();
    // Resets, then closes the device. Completion messages already posted may
    // still arrive afterwards; buffers queued on a closed device are refused.
    WaveError close();

    bool isOpen() const;
    // Frames recorded into buffers (input) or played (output) since open;
    // never goes back, not even on reset.
    std::uint64_t position() const;
    // Buffers queued whose completion message has not yet been posted.
    std::size_t queued() const;
    WParam handle() const;   // 0 when closed

protected:
    explicit WaveDevice(AudioDirection direction);
    ~WaveDevice();   // closes
    WaveError queue(WaveBuffer& buffer);
    WaveStream* stream() const { return stream_.get(); }

private:
    AudioDirection direction_;
    std::unique_ptr<WaveStream> stream_;
};

} // namespace plat
