// Device type 3: channels 0 and 1 of a ComputerBoards board, scanned
// continuously in the background into the library's memory of 12288
// samples. Timer 4 (every 20 ms) copies each completed chunk of 2048
// samples into the circular buffer and turns the board's unsigned 12-bit
// codes into signed samples (code - 2048).
//
// The circular buffer is a whole number of 8192-byte units (at least one),
// so chunks never straddle its end. A start that fails ends with status 0,
// no timer and no buffer, and tells the user why: with a box, or with the
// library's error number (AdcMsgError, shown by the main window).
//
// Threads: the acquisition thread.
#pragma once
#include <cstdint>

inline constexpr std::uint32_t CbTimerId = 4;
inline constexpr std::uint32_t CbTimerMs = 20;

void CbStart();
// Stops the scan, waits (up to about 5 s) until the board is idle, frees
// the buffers; status 0.
void CbStop();
// The release: a scan that still runs is stopped as CbStop does; buffers freed.
void CbRelease();
// Timer 4.
void CbTimer();
std::uint32_t CbFrameCount();
// When the acquisition thread starts with device 3 configured: ends a scan
// left running on the board.
void CbPrepare(int board);

// The circular buffer for a rate and buffer length: (seconds x rate / 2048)
// units of 8192 bytes, at least one. Nothing for a rate of 0.
std::uint32_t CbBufferBytes(std::uint32_t seconds, std::uint32_t rate);
