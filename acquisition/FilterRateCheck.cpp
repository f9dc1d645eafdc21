/*
 * Compares the cut-offs of the pre-filter and then the trigger filter with half the sample rate,
 * and words a refusal for the first one that reaches it. CutOffTooHigh looks just at the edges the
 * filter's band uses, and FilterRateRefusal adds the filter's name and menu path. When both
 * filters fail, the pre-filter alone is named.
 */
#include "acquisition/FilterRateCheck.h"

#include "model/FilterDesign.h"

#include <cstdio>

namespace {

// Borrows its parameters from the caller's settings, so it must not outlive the check.
struct NamedFilter {
    const char* name;      // as the Detection menu names it
    const char* command;
    const DigitalFilterParams* params;
};

// The first cut-off the filter's band uses that is at or above half the
// rate, with what it is called; none when the filter is not made at all.
bool CutOffTooHigh(const DigitalFilterParams& f, std::uint32_t rate, const char*& which, std::int32_t& cutOff)
{
    if ((f.type != kFilterTypeButterworth && f.type != kFilterTypeChebyshev) || f.order < 1)
        return false;
    struct Edge {
        int band;
        const char* which;
        std::int32_t cutOff;
    };
    // Band-pass has two rows, the lower edge first, so that one is reported when both are too
    // high.
    const Edge edges[] = {
        {kFilterBandHighPass, "cut-off", f.lowCut},
        {kFilterBandLowPass, "cut-off", f.highCut},
        {kFilterBandBandPass, "lower cut-off", f.lowCut},
        {kFilterBandBandPass, "upper cut-off", f.highCut},
    };
    // Doubling the cut-off in 64 bits avoids both overflow and the rounding of an odd rate's half:
    // at 11025 Hz, 5512 passes (11024) and 5513 is refused (11026).
    for (const Edge& e : edges)
        if (e.band == f.band && 2 * std::int64_t{e.cutOff} >= std::int64_t{rate}) {
            which = e.which;
            cutOff = e.cutOff;
            return true;
        }
    return false;
}

} // namespace

std::string FilterRateRefusal(const DetectionSettings& settings)
{
    const std::uint32_t rate = settings.format.samplesPerSec;
    const NamedFilter filters[] = {
        {"Digital Pre-Filter", "Detection > Digital Pre-Filter...", &settings.preFilter},
        {"Digital Filter", "Detection > Digital Filter...", &settings.triggerFilter},
    };
    for (const NamedFilter& f : filters) {
        // These two are filled in only when CutOffTooHigh returns true.
        const char* which = nullptr;
        std::int32_t cutOff = 0;
        if (!CutOffTooHigh(*f.params, rate, which, cutOff))
            continue;
        char text[400];
        std::snprintf(text, sizeof text,
                      "The %s's %s of %d Hz is not below half the sample rate of %u Hz, so the filter cannot be made "
                      "at this rate.\n"
                      "Change the filter (%s) or analyse a recording made at a higher rate.",
                      f.name, which, static_cast<int>(cutOff), static_cast<unsigned>(rate), f.command);
        return text;
    }
    return {};
}
