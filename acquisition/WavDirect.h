// Device type 4: the open WAV file read straight into the circular buffer,
// as fast as the detector consumes it. There is no timer: the file is read
// ahead inside each query, one tenth of a second per read, until half the
// buffer lies ahead of what the caller has consumed; after each query the
// acquisition thread already reads the file's next tenth of a second, while
// the caller works.
//
// Threads: the acquisition thread (the query runs there while the caller
// waits in its send).
#pragma once
#include "acquisition/AdcQueryBlock.h"

#include <cstdint>

void WavDirectStart();
// Status 0 and the buffers freed.
void WavDirectStop();
bool WavDirectAlloc();
void WavDirectFree();
// Reads ahead for the caller's block; false when the data had no more frames.
bool WavDirectRead(const AdcQueryBlock& block);
// Between queries: reads the file's next tenth of a second into the data
// reader, from where the next query's read takes it.
void WavDirectReadAhead();
std::uint32_t WavDirectFrameCount();
