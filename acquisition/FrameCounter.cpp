/*
 * Extends a wrapping 27-bit device position into a 64-bit count that does not fall between resets.
 */
#include "acquisition/FrameCounter.h"

std::uint32_t FrameCounter::Update(std::uint32_t position)
{
    std::uint64_t value = position + offset_;
    while (value < last_) {
        offset_ += WrapStep;
        value += WrapStep;
    }
    last_ = value;
    return static_cast<std::uint32_t>(value);
}
