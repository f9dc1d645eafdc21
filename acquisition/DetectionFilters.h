// The pre-filter and the trigger filter of a detection run. The block
// filters run over the circular buffer in place, in stream order, each frame
// exactly once, and never at or beyond the acquisition's count: the count of
// frames filtered so far is kept, and each call filters from there up to
// the frame wanted, as far as the count allows. When "Keep Unfiltered Raw
// Data" is set the trigger filter leaves the buffer alone and works on the
// trigger's own copy of each frame instead (RawTriggerFilter).
//
// Threads: the detection thread.
#pragma once
#include "acquisition/DetectionSettings.h"

#include <cstdint>
#include <memory>

class DetectionRing;
class DigitalFilter;

class DetectionFilters {
public:
    DetectionFilters();
    ~DetectionFilters();

    // Builds the filters whose type is not 0; triggerChannels is the width of
    // the trigger filter (1 when it filters the trigger's difference signal).
    void Build(const DetectionSettings& settings, int triggerChannels);
    void Clear();

    // Filters the frames from the count filtered so far up to `upTo`, but
    // not at or beyond `limit`.
    void FilterUpTo(const DetectionRing& ring, std::uint64_t upTo, std::uint64_t limit)
    {
        if (upTo > limit)
            upTo = limit;
        if (upTo > filtered_)
            filterRange(ring, upTo);
    }
    std::uint64_t FilteredUpTo() const { return filtered_; }

    // The trigger filter for the trigger's own frames, or null.
    DigitalFilter* RawTriggerFilter() const { return bufferTrigger_ ? nullptr : trigger_.get(); }

private:
    void filterRange(const DetectionRing& ring, std::uint64_t upTo);

    std::unique_ptr<DigitalFilter> pre_;
    std::unique_ptr<DigitalFilter> trigger_;
    bool bufferTrigger_ = true;
    std::uint64_t filtered_ = 0;
};
