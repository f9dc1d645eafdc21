// Result codes of the wave devices. The set is small and fixed and keeps the
// usual numbers of the multimedia error codes, so that a code shown to the
// user ("SoundCard Error : %d") means the same thing on every machine; every
// ALSA failure maps to one of them.
//
// Threads: any thread; the note of the latest failed open is shared under a lock.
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

// The user's text for a code; codes outside the set get a text that names the
// number. When the latest open of a wave device failed with this code, the
// text goes on to name that device and the sound system's own reason.
std::string waveErrorText(std::uint32_t code);

// Notes the outcome of an open for waveErrorText: a failure with what names
// the device and why it failed ("\"hw:CARD=PCH,DEV=0\" (ALSA: Device or
// resource busy)"); a success forgets the last failure.
void noteWaveOpen(WaveError error, const std::string& detail = {});

} // namespace plat
