/*
 * Adds the inter-channel delay in whole frames to the end count and refuses the settings when the
 * sum reaches the maximum click length; trigger methods other than 2 pass unchecked.
 */
#include "acquisition/DifferenceTriggerRoom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string DifferenceTriggerRefusal(const DetectionSettings& settings)
{
    if (settings.device.triggerMethod != 2)
        return {};
    // As the trigger counts them: the delay's whole frames at the rate, and
    // an end count of at least one frame.
    const std::uint32_t rate = settings.format.samplesPerSec;
    const float delayMs = settings.hydrophones.maxDelayMs;
    // The delay's sign is ignored and part frames are dropped: 2.5 ms at 44100 Hz is 110.25, so
    // 110 frames.
    const double delay = std::trunc(std::fabs(static_cast<double>(delayMs)) * 0.001 * rate);
    const std::int32_t endCount = std::max<std::int32_t>(settings.trigger.endCount, 1);
    const std::int32_t maxLength = settings.trigger.maxLength;
    // Reaching the maximum is enough to refuse: 110 frames of delay and an end count of 90 fail at
    // 200 but pass at 201.
    if (!(delay + endCount >= maxLength))
        return {};
    char text[400];
    std::snprintf(text, sizeof text,
                  "The Hydrophone Separation of %g ms is %.0f samples at %u Hz: with the Minimum Click Separation "
                  "of %d samples it reaches the Max Length of %d samples, and no click would fit.\n"
                  "Set a smaller Hydrophone Separation or a larger Max Length.",
                  static_cast<double>(delayMs), delay, static_cast<unsigned>(rate), static_cast<int>(endCount),
                  static_cast<int>(maxLength));
    return text;
}
