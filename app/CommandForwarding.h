// Commands and keys that the main window passes on to a display window:
// the bearing/time display's and the waveform window's menu commands are
// re-posted to that window, so they work whichever child is active, and key
// presses reach the bearing/time display's plot even while the client has
// the focus. Without the window they do nothing.
//
// Threads: GUI thread only.
#pragma once
#include <cstdint>
#include <span>

class TSonadexMDIClient;

// Commands of the bearing/time display that the client passes on.
std::span<const std::uint32_t> BearingDisplayCommands();
// Commands of the waveform window that the client passes on.
std::span<const std::uint32_t> WaveformCommands();

// Posts WM_COMMAND with the id to the bearing/time display, when it exists.
void ForwardToBearingDisplay(std::uint32_t id);
// The same with the waveform window.
void ForwardToWaveform(std::uint32_t id);

// Puts the forwarded commands and the key messages into the client's table.
void InstallCommandForwarding(TSonadexMDIClient& client);
