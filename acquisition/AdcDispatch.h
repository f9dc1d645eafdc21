// Start, stop, release and query of the acquisition, dispatched by device
// type to the drivers. Types without a driver (yet) do nothing: a start
// leaves the status 0 and a query leaves the caller's block alone.
//
// Threads: the acquisition thread (from its thread messages and its hidden
// window).
#pragma once
#include "acquisition/AdcQueryBlock.h"

#include <cstdint>

// AdcMsgStart: refused with "Board already running" unless idle.
void AdcStart();
// AdcMsgStop: the stop of the running device; when idle, the release.
void AdcStop();
// AdcMsgRelease: closes the device that ran (or, when none has, the
// configured one) and frees its buffers; status 0. Result 0.
std::intptr_t AdcShutdown();
// AdcMsgQuery: with a block, the device's frame counter goes into it (the
// direct WAV reader reads ahead first). The status after the device work.
std::uint32_t AdcGetCount(AdcQueryBlock* block);
