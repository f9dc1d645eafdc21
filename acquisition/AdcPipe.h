// Piped input: frames (two signed 16-bit samples, little-endian) that the
// pipe program writes into the pipe "\\.\pipe\VelmoraPipe", read into the
// circular buffer. Two device types use it:
//  6: this program starts the pipe program if needed, commands it to start
//     and stop delivering, and reads the pipe on timer 3 (every 50 ms);
//  9: the pipe program drives the run with its registered messages (start
//     of the run, sections, end of its data, stop); the pipe is read on
//     timer 3 or when the detector's query asks for frames.
// Frames are read in chunks of a tenth of a second, all that waits (no
// reserve stays in the pipe: at high rates two chunks can be more than the
// pipe holds, and what came before a stop is analysed). A read that ends
// inside a frame keeps the bytes it got and counts only whole frames, so the
// buffer never loses frame alignment, and no read goes past its end.
//
// Threads: the acquisition thread only (its hidden window's messages and
// timers, and the dispatch of starts, stops and queries).
#pragma once
#include "acquisition/AdcQueryBlock.h"
#include "platform/core/Message.h"

#include <cstdint>

// Timer of the pipe reads on the hidden window.
inline constexpr std::uint32_t PipeTimerId = 3;
inline constexpr std::uint32_t PipeTimerMs = 50;
// Reads made at most in one call once the end of the data is announced.
inline constexpr int PipeEndReads = 102;

// Device type 6.
void AdcPipeStart();
void AdcPipeStop();

// Device type 9. The dispatch's start and stop do nothing for it: the pipe
// program starts the run (PipeStartRun) and ends it (PipeStopSection, also
// the release of type 9).
void PipeDrivenStart();
void PipeDrivenStop();
// PipeMsgStartRun: starts a driven run; timerFlag non-zero reads on timer 3.
void PipeStartRun(plat::WParam timerFlag);
// PipeMsgStopSection: sends Stop (command 52) to the main window and waits
// for it, then ends the run.
void PipeStopSection();
// PipeMsgAvailBytes: a non-zero endFlag sets status 4 (end of data). The
// bytes waiting in the pipe, or -1 when it cannot be inspected.
plat::LResult PipeAvailBytes(plat::WParam endFlag);
// PipeMsgSampleSettings: takes the rate when channels is 2 and the rate
// gives whole chunks (10 Hz or more): 1; otherwise nothing changes: 0.
plat::LResult PipeSampleSettings(plat::WParam rate, plat::LParam channels);
// PipeMsgGetIpDevice: keeps the pipe program's window and takes its rate
// (when usable); the configured device type.
plat::LResult PipeGetIpDevice(plat::WParam window, plat::LParam rate);

// Reads all that waits in the pipe into the buffer; limit > 0 reads at
// most that many frames, -1 has no limit. Nothing when no pipe is open. A
// pipe whose program has closed it while the run goes on is told once,
// naming the program; a driven run then ends as at the end of its data.
void PipeRead(std::int64_t limit);
// Timer 3: reads as the detector's queries do, keeping at most half the
// buffer ahead of the frames it has consumed.
void PipeReadOnTimer();
// The detector's latest query: the frames it has consumed so far.
void PipeNoteConsumed(std::uint32_t framesConsumed);
// After the end of the data: reads what is left in the pipe, at most as
// many frames as the caller's unconsumed frames leave room for.
void PipeReadRest(const AdcQueryBlock& block);
bool PipeIsOpen();
std::uint32_t PipeFrameCount();

// The circular buffer of piped input: chunk bytes x buffer seconds x 10.
// False (no buffer) when the rate gives no whole frame per chunk or the
// buffer cannot be had.
bool PipeAllocBuffer();
void PipeFreeBuffer();
