// The circular buffer of two-channel frames (4 bytes: two signed 16-bit
// samples, channel 0 first) that every input device fills and the detection
// thread reads. Frame n since the device started lies at byte
// 4 * (n mod (bytes / 4)) from start.
//
// The memory has shared ownership: the acquisition thread holds one
// reference while its device runs, and every descriptor handed out by
// AdcMsgGetBuffer holds another, so the frames stay valid for a reader until
// the last holder lets go, even when the device has already stopped and
// dropped its own.
//
// Threads: g_AdcBuffer and the functions here belong to the acquisition
// thread. A copy of the descriptor may go to any thread.
#pragma once
#include <cstdint>
#include <memory>

struct AdcBufferInfo {
    std::uint8_t* start = nullptr;   // first byte; null when no buffer exists
    std::uint8_t* end = nullptr;     // one past the last byte
    std::uint32_t bytes = 0;
    std::shared_ptr<std::uint8_t[]> memory;   // keeps start..end alive for this holder
};

extern AdcBufferInfo g_AdcBuffer;

// Allocates a zero-filled buffer of `bytes` in place of the current one.
// False, with no buffer, when bytes is 0 or the memory is not available.
bool AdcAllocCircularBuffer(std::uint32_t bytes);
// Drops the acquisition's reference and clears g_AdcBuffer.
void AdcDropCircularBuffer();
// AdcGetBuffer: copies g_AdcBuffer (with a reference) into the destination
// when one is given; true when a buffer exists.
bool AdcGetBuffer(AdcBufferInfo* destination);
