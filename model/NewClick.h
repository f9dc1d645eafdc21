// The click the detector is collecting in the acquisition ring buffer: where
// its first frame lies and its header (set 1). Detection thread only; it
// writes header set 1 by name, never through Click::Header, which depends on
// the GUI's application mode.
#pragma once
#include "model/Click.h"

#include <cstdint>
#include <memory>

class OldClick;

class NewClick : public Click {
public:
    NewClick() = default;

    // Starts a click at a frame of the ring buffer: start sample, no samples,
    // no peaks, and -999.0 in the bearing place at +16.
    void Set(const std::int16_t* firstFrame, std::uint32_t startSample);

    // Ends the click after n frames: writes n, the number and the triggered
    // channels into set 1, and copies the 4n bytes out of the ring buffer
    // (buffer start, length in i16 samples), wrapping at its end, into a new
    // OldClick. The caller owns the result.
    std::unique_ptr<OldClick> MakeOldClick(const std::int16_t* bufferStart, std::uint32_t bufferSamples,
                                           std::uint16_t n, std::uint8_t triggers, std::int32_t number);

    const std::int16_t* FirstFrame() const { return firstFrame_; }

    // Per-channel trigger flags, free for the trigger's use.
    std::uint8_t TriggerFlags[2] = {};
    std::uint8_t TriggerFlags2[2] = {};
    std::uint32_t TriggerCount = 0;

private:
    const std::int16_t* firstFrame_ = nullptr;
};
