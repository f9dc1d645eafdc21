/*
 * Keeps noise records in a linked list whose two ends are file-local pointers. Both ways of making
 * a record lead to the private constructor, which appends it; the destructor joins the neighbours,
 * or moves an end pointer where there is no neighbour.
 */
#include "model/NoiseThing.h"

namespace {
NoiseThing* oldest = nullptr;
NoiseThing* newest = nullptr;
} // namespace

ClickHeader MakeNoiseHeader(std::uint32_t sample, float level)
{
    ClickHeader header;
    header.Kind = static_cast<std::uint8_t>(RecordKind::Noise);
    header.StartSample = sample;
    header.SetNoiseLevel(level);
    header.EventColour = 0xFF;
    header.EventId = 0xFFFF;
    return header;
}

NoiseThing::NoiseThing(std::uint32_t sample, float level) : NoiseThing(MakeNoiseHeader(sample, level))
{
}

NoiseThing::NoiseThing(const ClickHeader& header) : header_(header)
{
    Append();
}

NoiseThing* NoiseThing::NoiseThingFromHeader(const ClickHeader& header)
{
    return new NoiseThing(header);
}

void NoiseThing::Append()
{
    prev_ = newest;
    next_ = nullptr;
    if (newest)
        newest->next_ = this;
    else
        oldest = this;
    newest = this;
}

NoiseThing::~NoiseThing()
{
    (prev_ ? prev_->next_ : oldest) = next_;
    (next_ ? next_->prev_ : newest) = prev_;
}

void NoiseThing::DeleteAll()
{
    // Each delete moves oldest on through the destructor, so the loop ends with both ends null.
    while (oldest)
        delete oldest;
}

NoiseThing* NoiseThing::First()
{
    return oldest;
}

NoiseThing* NoiseThing::Last()
{
    return newest;
}
