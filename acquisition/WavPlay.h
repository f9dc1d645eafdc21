// Device type 2: the open WAV file played through the sound card while the
// same frames are analysed. The file's frames (made two-channel) are read
// into the three parts of the circular buffer, two of them queued for
// playing while the third keeps the frames just played for the detector;
// the frame counter is the device's play position. At the end of the file
// the run stops by itself, unless the loop flag starts it again from the
// beginning of the data. The file plays at its rate also on a device
// without a clock of its own (WavPlayOutput): a part that comes back early
// is held until its frames are due.
//
// Threads: the acquisition thread; completions arrive as MM_WOM_DONE at the
// hidden window.
#pragma once
#include "platform/core/Message.h"

#include <cstdint>

void WavPlayStart();
void WavPlayStop();
void WavPlayClose();
// Goes to frame `frames` of the data part (only while a WAV file is open).
void WavPlaySeek(std::uint32_t frames);
// Reads the next part of the file into part `index` and queues it.
void WavPlayFill(int index);
// MM_WOM_DONE: wParam the device, lParam the part.
void WavPlayBufferDone(plat::WParam device, plat::LParam buffer);
std::uint32_t WavPlayFrameCount();
// Closes a device that is open and frees the buffers at once, whatever the status.
void WavPlayRelease();
// Back to frame 0 for a new run.
void WavPlayResetPosition();
