// Playing one click at once through the sound card, apart from the
// playback engine: the click's two channels (or, with the "Click playback"
// noise reduction on, the noise-reduced difference of the hydrophones on
// both channels) as one buffer, whose completion comes to the main window
// (TSonadexMDIClient::EvPlaybackDone), which ends the playback with
// EndPlayBuffer. One click plays at a time: while one plays (the main
// window's single-click-playing flag), another is refused.
//
// Threads: GUI thread only.
#pragma once
#include <cstdint>

class OldClick;

// Plays the click's frames: `samples` (n interleaved frames) or, when null,
// its waveform as OldClick::GetWave has it (in memory, or read from its
// record); a click without one plays nothing. The gain of the playback
// settings is applied (at 0 dB it only cuts to +-25000). With wait, returns
// once the click has played.
void PlayClickFromFile(const std::int16_t* samples, OldClick& click, bool wait);

// Plays n two-channel frames (filtered in place when "&Filter Clicks" is
// on). False when nothing was started: another click still plays, there
// is no main window, nothing is left after the noise reduction, or the
// device failed (a failed write says "Cannot play buffer").
bool PlayBuffer(std::int16_t* samples, std::uint32_t n, bool wait);

// The device reported the buffer played: closes it and clears the flag.
void EndPlayBuffer();

// A single click plays (the device is open).
bool SingleClickDeviceOpen();
