// Device type 5: channels 0 and 1 of a traditional NI-DAQ board, scanned
// without end into a double buffer of two halves of a quarter second each.
// Timer 2 (every 50 ms) moves each half the board has filled into the
// circular buffer, whose size is a whole number of halves (at least 3).
//
// A start that fails at any step says which one ("Error in SCAN_Setup"),
// clears the scan, stops timer 2 and frees the buffers: status 0. The
// timer and the transfer do nothing without buffers.
//
// Threads: the acquisition thread.
#pragma once
#include <cstdint>

inline constexpr std::uint32_t NiDaqTimerId = 2;
inline constexpr std::uint32_t NiDaqTimerMs = 50;

void NiDaqStart();
void NiDaqStop();
// The release: the board is initialised again, timer 2 stopped and the
// buffers freed.
void NiDaqRelease();
// Timer 2: a half the board reports ready.
void NiDaqTimer();
// AdcMsgNiDaqRead: a half, without asking whether it is ready.
void NiDaqRead();
// When the acquisition thread starts with device 5 or 10 configured and
// NI-DAQ there: the board is initialised.
void NiDaqPrepare(int board);

// Sizes for a rate and buffer length: frames of a half (rate / 4) and
// bytes of the circular buffer (a whole number of halves, at least 3).
struct NiDaqSizes {
    std::uint32_t halfFrames = 0;
    std::uint32_t circularBytes = 0;
};
NiDaqSizes NiDaqBufferSizes(std::uint32_t seconds, std::uint32_t rate);
