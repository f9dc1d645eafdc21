// The frame counter of the wave devices: their position in frames, kept
// growing within a run. Whenever a position reads lower than the last count
// (a position counter that wrapped, or one that ran back), whole steps of
// 2^27 frames are added to an offset until it no longer does, so the count
// goes on from where it was. The count is reported in 32 bits, which wrap
// as unsigned values do; the state itself is 64 bits, so the wrap of the
// reported count is no backward step.
//
// Threads: one thread (the acquisition thread).
#pragma once
#include <cstdint>

class FrameCounter {
public:
    static constexpr std::uint64_t WrapStep = std::uint64_t{1} << 27;

    // Back to 0 for a new run.
    void Reset() { last_ = offset_ = 0; }
    // The count for a device position read now.
    std::uint32_t Update(std::uint32_t position);

private:
    std::uint64_t last_ = 0;
    std::uint64_t offset_ = 0;
};
