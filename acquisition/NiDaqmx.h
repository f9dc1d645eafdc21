// Device type 10: channels 0 and 1 of an NI-DAQmx device "Dev<n>", read by
// a continuous task named "VelmoraDAQ". Timer 5 (every 50 ms) reads one
// block of a tenth of a second whenever a whole block waits. A read never
// goes past the end of the circular buffer: one that would is split at the
// end, so a short read that leaves the write position off the block grid
// costs nothing.
//
// A start that fails says which call failed (the library's text under the
// call's name), clears the task and frees the buffer: status 0, no timer.
//
// Threads: the acquisition thread.
#pragma once
#include <cstdint>
#include <string>

inline constexpr std::uint32_t NiDaqmxTimerId = 5;
inline constexpr std::uint32_t NiDaqmxTimerMs = 50;

void NiDaqmxStart();
void NiDaqmxStop();
// The release: the task is stopped and cleared without messages.
void NiDaqmxRelease();
// Timer 5.
void NiDaqmxTimer();

// A box (no owner) with the library's text for the error, under the
// caption given, or "NI MX Error" when none is.
void ShowNiMxError(std::int32_t error, const std::string& caption);
