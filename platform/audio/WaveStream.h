// The engine behind WaveInput and WaveOutput: one open ALSA PCM (two channels,
// signed 16-bit little-endian, interleaved), the queue of the caller's
// buffers, and a thread of its own that does all the blocking sound I/O and
// posts one completion message per finished buffer to the caller's window.
//
// Threads: one thread (the one that opened it) calls everything but
// position(), which any thread may call. No call waits for the sound card:
// start(), stop() and reset() only wait for the device thread to take the
// request, which it does at once.
//
// Internal to platform/audio (callers use WaveInput and WaveOutput).
#pragma once
#include "platform/audio/AudioDevices.h"
#include "platform/audio/WaveBuffer.h"
#include "platform/audio/WaveError.h"
#include "platform/core/Message.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace plat {

class WaveStream {
public:
    // The device number as stored: 0 is "default", -1 also means "default".
    static WaveError open(AudioDirection direction, std::int32_t device, std::uint32_t sampleRate,
                          WindowHandle window, std::unique_ptr<WaveStream>& opened);
    // Returns the queued buffers (as reset() does), ends the device thread,
    // closes the PCM and posts the close message.
    ~WaveStream();
    WaveStream(const WaveStream&) = delete;
    WaveStream& operator=(const WaveStream&) = delete;

    WaveError queue(WaveBuffer& buffer);
    void start();    // capture: begins recording into the queued buffers
    void stop();     // capture: stops recording; a partly recorded buffer comes back
    void reset();    // stops, and every queued buffer comes back with what it holds so far
    std::uint64_t position() const;
    std::size_t queued() const;
    WParam handle() const;

private:
    struct Impl;
    explicit WaveStream(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
