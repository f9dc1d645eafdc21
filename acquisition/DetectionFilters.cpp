/*
 * Builds the optional pre-filter and trigger filter of a run and applies them to the ring in
 * place, remembering in filtered_ how far they have got so that no frame is filtered twice.
 */
#include "acquisition/DetectionFilters.h"

#include "acquisition/DetectionRing.h"
#include "model/DigitalFilter.h"

DetectionFilters::DetectionFilters() = default;
DetectionFilters::~DetectionFilters() = default;

void DetectionFilters::Build(const DetectionSettings& settings, int triggerChannels)
{
    Clear();
    const unsigned rate = settings.format.samplesPerSec;
    if (settings.triggerFilter.type != 0)
        trigger_ = std::make_unique<DigitalFilter>(settings.triggerFilter, triggerChannels, rate);
    if (settings.preFilter.type != 0)
        pre_ = std::make_unique<DigitalFilter>(settings.preFilter, 2, rate);
    bufferTrigger_ = settings.device.keepRawData == 0;
}

void DetectionFilters::Clear()
{
    pre_.reset();
    trigger_.reset();
    filtered_ = 0;
}

void DetectionFilters::filterRange(const DetectionRing& ring, std::uint64_t upTo)
{
    // Needs upTo above filtered_, which FilterUpTo checks; otherwise the unsigned difference would
    // wrap to a huge count.
    const std::uint64_t count = upTo - filtered_;
    DigitalFilter* trigger = bufferTrigger_ ? trigger_.get() : nullptr;
    if (pre_)
        ring.Filter(*pre_, trigger, filtered_, count);
    else if (trigger)
        ring.Filter(*trigger, nullptr, filtered_, count);
    // Moves on even when no filter is built, so the count stays in step with the stream.
    filtered_ = upTo;
}
