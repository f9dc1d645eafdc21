// The frame counter of the National Instruments drivers (devices 5 and
// 10): frames delivered into the circular buffer since the last start.
//
// Threads: the acquisition thread.
#pragma once
#include <cstdint>

std::uint32_t NiFrameCount();
void NiResetFrames();
void NiAddFrames(std::uint32_t frames);
