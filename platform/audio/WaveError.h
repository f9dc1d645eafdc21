// Result codes of the wave devices. The set is small and fixed and keeps the
// usual numbers of the multimedia error codes, so that a code shown to the
// user ("SoundCard Error : %d") means the same thing on every machine; every
// ALSA failure maps to one of them.
//
// Threads: plain functions of their arguments; any thread.
#pragma once
#include <cstdint>
#include <string>

namespace plat {

enum class WaveError : std::uint32_t {
    None = 0,
    Failed = 1,             // unspecified failure of the sound system
    BadDevice = 2,          // no device with that number or name
    Busy = 4,               // the device is in use by another program
    InvalidHandle = 5,      // the device is not open
    NoDriver = 6,           // the device went away (unplugged, driver gone)
    NoMemory = 7,
    InvalidParameter = 11,  // a null or empty buffer, a zero rate
    BadFormat = 32,         // the device cannot do 2 channels of 16 bits at that rate
    StillQueued = 33,       // the buffer is already queued
};

constexpr std::uint32_t waveErrorCode(WaveError error) { return static_cast<std::uint32_t>(error); }

// The code for an errno value as ALSA returns it (negative, or positive).
WaveError waveErrorFromErrno(int error);

// The user's text for a code; codes outside the set get a text that names the number.
std::string waveErrorText(std::uint32_t code);

} // namespace plat
