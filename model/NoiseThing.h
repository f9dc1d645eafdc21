// Background noise measurements of the open click file: each is a kind-3
// ClickHeader (sample number of the measurement, f32 level at +16, colour
// 0xFF and event 0xFFFF so that no event code matches it) in a doubly linked
// list in time order, oldest first. The list owns its records: make them
// with new, they link themselves at the newest end, and deleting one unlinks
// it from wherever it is. GUI thread only.
#pragma once
#include "model/ClickHeader.h"

#include <cstdint>

class NoiseThing {
public:
    // A new measurement, appended at the newest end.
    NoiseThing(std::uint32_t sample, float level);
    // A measurement read back from the click file, appended at the newest end.
    static NoiseThing* NoiseThingFromHeader(const ClickHeader& header);
    ~NoiseThing();
    NoiseThing(const NoiseThing&) = delete;
    NoiseThing& operator=(const NoiseThing&) = delete;

    static void DeleteAll();
    static NoiseThing* First();    // oldest
    static NoiseThing* Last();     // newest
    NoiseThing* Next() const { return next_; }
    NoiseThing* Prev() const { return prev_; }

    const ClickHeader& Header() const { return header_; }
    std::uint32_t Sample() const { return header_.StartSample; }
    float Level() const { return header_.NoiseLevel(); }

private:
    explicit NoiseThing(const ClickHeader& header);
    void Append();

    NoiseThing* prev_ = nullptr;
    NoiseThing* next_ = nullptr;
    ClickHeader header_;
};

// The kind-3 header of a measurement.
ClickHeader MakeNoiseHeader(std::uint32_t sample, float level);
