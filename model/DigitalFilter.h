// DigitalFilter: an IIR filter designed from a DigitalFilterParams record
// (the trigger filter or the pre-filter) and realised as a cascade of
// FilterPair sections. It filters frames of interleaved channels in place and
// keeps each channel's history between calls, so a stream can be filtered
// frame by frame across block boundaries.
//
// Built, run and deleted by one thread (the detection thread); no locks. The
// design it calls keeps no state, so the GUI thread may design at the same time.
#pragma once

#include "model/DigitalFilterPair.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct DigitalFilterParams;

class DigitalFilter {
public:
    // Designs the record's filter at the sample rate for frames of frameWidth
    // interleaved values. A design that gives no usable filter (coefficients
    // that are not numbers, a pole on or outside the unit circle, a
    // normalisation gain of 0 or not finite, an order beyond kMaxOrder)
    // becomes a pass-through filter.
    DigitalFilter(const DigitalFilterParams& params, int frameWidth, unsigned rate);

    // The largest order the filter dialog accepts (its edit holds 3 digits).
    static constexpr int kMaxOrder = 999;

    // One frame of frame-width values, in place.
    void Run(double* frame);
    // One frame of 16-bit samples, in place. Results are truncated toward zero
    // and saturated at -32768 .. 32767; a value that is not a number stores 0.
    void FilterShorts(std::int16_t* frame);
    // frameCount consecutive frames of 16-bit samples, in place (the same as
    // FilterShorts on each frame in order); then, when `next` is not null,
    // the same through `next`, in the same pass over the frames.
    void FilterShorts(std::int16_t* frames, std::size_t frameCount, DigitalFilter* next = nullptr);
    // One frame of floats, in place.
    void FilterFloats(float* frame);

    int SectionCount() const { return static_cast<int>(sections_.size()); }
    const FilterPair& Section(int index) const { return sections_[static_cast<std::size_t>(index)]; }
    FilterPair& Section(int index) { return sections_[static_cast<std::size_t>(index)]; }
    double Gain() const { return gain_; }
    int FrameWidth() const { return frameWidth_; }

private:
    void build(const DigitalFilterParams& params, unsigned rate);
    template <int Width>
    void filterShortsFixed(std::int16_t* frames, std::size_t frameCount);

    std::vector<FilterPair> sections_;
    double gain_ = 1.0;
    int frameWidth_;
    std::vector<double> work_;
};

// A filter output as a 16-bit sample: truncated toward zero, saturated at the
// 16-bit limits, 0 for a value that is not a number.
inline std::int16_t SaturateSample(double value)
{
    if (!(value == value))
        return 0;
    if (value >= 32767.0)
        return 32767;
    if (value <= -32768.0)
        return -32768;
    return static_cast<std::int16_t>(value);
}
