#include "acquisition/TriggerRoom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The separation's whole frames at the run's rate, as the trigger counts them.
double SeparationFrames(const DetectionSettings& settings)
{
    return std::trunc(std::fabs(static_cast<double>(settings.hydrophones.maxDelayMs)) * 0.001 *
                      settings.format.samplesPerSec);
}

} // namespace

std::string TriggerRoomRefusal(const DetectionSettings& settings)
{
    const std::uint32_t mode = settings.device.triggerMethod;
    if (mode != 1 && mode != 2)
        return {};
    // As the trigger counts them: no pre-trigger frames below 0, an end
    // count of at least one frame.
    const std::uint32_t rate = settings.format.samplesPerSec;
    const float delayMs = settings.hydrophones.maxDelayMs;
    const double separation = SeparationFrames(settings);
    const std::int32_t pre = std::max<std::int32_t>(settings.trigger.preSamples, 0);
    const std::int32_t endCount = std::max<std::int32_t>(settings.trigger.endCount, 1);
    const std::int32_t maxLength = settings.trigger.maxLength;
    const double needed = pre + (mode == 2 ? 2.0 : 1.0) * separation + endCount;
    if (!(needed > maxLength))
        return {};
    char text[600];
    std::snprintf(text, sizeof text,
                  "The Hydrophone Separation of %g ms is %.0f samples at %u Hz: triggering on %s, a click waits up "
                  "to %s for the other hydrophone's sound, and with the Presample of %d and the Minimum Click "
                  "Separation of %d samples it needs %.0f samples, more than the Max Length of %d samples: with the "
                  "sounds that far apart no click would fit.\n"
                  "Set a smaller Hydrophone Separation or a larger Max Length.",
                  static_cast<double>(delayMs), separation, static_cast<unsigned>(rate),
                  mode == 2 ? "the channel difference" : "the channels separately",
                  mode == 2 ? "twice that" : "that", static_cast<int>(pre), static_cast<int>(endCount), needed,
                  static_cast<int>(maxLength));
    return text;
}

std::string CrowdedClicksNotice(std::uint32_t count, const DetectionSettings& settings)
{
    char text[700];
    std::snprintf(text, sizeof text,
                  "In this run %u click%s came closer to the next than the trigger on the channel difference can tell "
                  "apart with a Hydrophone Separation of %g ms (or a sound lasted longer than the Max Length of %d "
                  "samples): such clicks may be stored several in one record, or with a wrong delay.\n"
                  "Trigger on the channels separately (Noise Reduction, Triggering Off) or set a smaller Hydrophone "
                  "Separation.",
                  static_cast<unsigned>(count), count == 1 ? "" : "s",
                  static_cast<double>(settings.hydrophones.maxDelayMs), static_cast<int>(settings.trigger.maxLength));
    return text;
}
