// The detection thread's view of the acquisition's circular buffer: frames
// addressed by their 64-bit number since the run started (frame n lies at
// ring index n mod frames), block filtering in place, block maxima and the
// copy of a click, which reads frames outside [0, limit) as 0 so that
// nothing at or beyond the acquisition's count is ever touched.
//
// Threads: the detection thread. It holds a reference to the buffer memory
// through its descriptor copy, so the frames stay valid while it reads.
#pragma once
#include "acquisition/AdcBuffer.h"

#include <cstdint>

class DigitalFilter;

class DetectionRing {
public:
    DetectionRing() = default;
    explicit DetectionRing(const AdcBufferInfo& info);

    std::uint32_t Frames() const { return frames_; }
    std::int16_t* Data() const { return data_; }
    std::uint32_t IndexOf(std::uint64_t frame) const { return static_cast<std::uint32_t>(frame % frames_); }
    std::int16_t* FrameAt(std::uint32_t index) const { return data_ + 2 * std::size_t{index}; }

    // Filters frames [first, first + count) in place, wrapping at the end,
    // through `filter` and then (when not null) through `next`, in one pass.
    void Filter(DigitalFilter& filter, DigitalFilter* next, std::uint64_t first, std::uint64_t count) const;
    // The largest sample of each channel over the frames, each from 0.
    void Maxima(std::uint64_t first, std::uint32_t count, std::int16_t& max0, std::int16_t& max1) const;
    // Copies frames [first, first + count) into out (2 x count samples);
    // frames before 0 or at or beyond limit are copied as 0.
    void Copy(std::int64_t first, std::uint32_t count, std::uint64_t limit, std::int16_t* out) const;

private:
    AdcBufferInfo info_;
    std::int16_t* data_ = nullptr;
    std::uint32_t frames_ = 0;
};
