// Device type 1: two channels of 16 bits recorded from a sound card straight
// into the three parts of the circular buffer, which are re-queued as they
// come back, so the device records into them in turn, endlessly. The frame
// counter is the device's own position.
//
// Threads: the acquisition thread; completions arrive as MM_WIM_DATA at the
// hidden window.
#pragma once
#include "platform/core/Message.h"

#include <cstddef>
#include <cstdint>

void SoundCardStart();
// Status 3; the device hands every part back, and the last one closes it.
void SoundCardStop();
void SoundCardClose();
// MM_WIM_DATA: wParam the device, lParam the part.
void SoundCardBufferDone(plat::WParam device, plat::LParam buffer);
std::uint32_t SoundCardFrameCount();
// The parts the device still holds to record into; at 0 it has filled every
// part it was given and its count keeps still until one is re-queued.
std::size_t SoundCardPartsAtDevice();
// Closes a device that is open and frees the buffers at once, whatever the status.
void SoundCardRelease();
// Back to frame 0 for a new run.
void SoundCardResetPosition();
