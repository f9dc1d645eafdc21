/*
 * Keeps the one global descriptor of the frame buffer; the old memory is dropped before new memory
 * is requested, so a failed allocation leaves no buffer.
 */
#include "acquisition/AdcBuffer.h"

#include <new>

AdcBufferInfo g_AdcBuffer;

bool AdcAllocCircularBuffer(std::uint32_t bytes)
{
    AdcDropCircularBuffer();
    if (bytes == 0)
        return false;
    std::shared_ptr<std::uint8_t[]> memory(new (std::nothrow) std::uint8_t[bytes]());
    if (!memory)
        return false;
    g_AdcBuffer.start = memory.get();
    g_AdcBuffer.end = memory.get() + bytes;
    g_AdcBuffer.bytes = bytes;
    // Moved last, since the raw pointers above are taken while memory still owns the array.
    g_AdcBuffer.memory = std::move(memory);
    return true;
}

void AdcDropCircularBuffer()
{
    g_AdcBuffer = AdcBufferInfo{};
}

bool AdcGetBuffer(AdcBufferInfo* destination)
{
    if (destination)
        *destination = g_AdcBuffer;
    return g_AdcBuffer.start != nullptr;
}
