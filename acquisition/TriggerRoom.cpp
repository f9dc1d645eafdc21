/*
 * Checks in frames whether a click fits its maximum length, and words the messages for before and
 * after a run. TriggerRoomRefusal compares ClickNeeds with ClickRoom and prints the numbers behind
 * that comparison. CrowdedClicksNotice unpacks a count and a set of reason bits from one message
 * parameter and adds a line of advice for each reason it knows. Everything is computed from the
 * arguments, so nothing carries over between calls.
 */
#include "acquisition/TriggerRoom.h"

#include "acquisition/DetectionMessages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The separation's whole frames at the run's rate, as the trigger counts them.
double SeparationFrames(const DetectionSettings& settings)
{
    // The sign of the delay is dropped and a part frame is cut off: 2.5 ms at 44100 Hz is 110.25,
    // so 110 frames.
    return std::trunc(std::fabs(static_cast<double>(settings.hydrophones.maxDelayMs)) * 0.001 *
                      settings.format.samplesPerSec);
}

std::int32_t PostFrames(const DetectionSettings& settings)
{
    // A negative Postsample counts as 0; otherwise subtracting it would enlarge the room beyond
    // the Max Length.
    return std::max<std::int32_t>(settings.trigger.postSamples, 0);
}

} // namespace

std::int32_t ClickRoom(const DetectionSettings& settings)
{
    // Zero or negative when the Postsample reaches the Max Length. ClickNeeds asks for at least
    // one frame, so such settings are refused too.
    return settings.trigger.maxLength - PostFrames(settings);
}

double ClickNeeds(const DetectionSettings& settings)
{
    // As the trigger counts them: no pre-trigger frames below 0, an end
    // count of at least one frame.
    const std::int32_t pre = std::max<std::int32_t>(settings.trigger.preSamples, 0);
    const std::int32_t endCount = std::max<std::int32_t>(settings.trigger.endCount, 1);
    // Summed as a double, so a huge separation cannot overflow. With 100 frames before the
    // trigger, a separation of 110 and an end count of 50, mode 1 needs 260 frames and mode 2
    // needs 370.
    return pre + (settings.device.triggerMethod == 2 ? 2.0 : 1.0) * SeparationFrames(settings) + endCount;
}

std::string TriggerRoomRefusal(const DetectionSettings& settings)
{
    const std::uint32_t mode = settings.device.triggerMethod;
    // The waiting rule is defined for these two modes only; any other mode passes without a check.
    if (mode != 1 && mode != 2)
        return {};
    const double needed = ClickNeeds(settings);
    // A need exactly equal to the room is accepted, which is why the message can offer needed +
    // post as a sufficient Max Length.
    if (!(needed > ClickRoom(settings)))
        return {};
    const std::int32_t post = PostFrames(settings);
    char text[700];
    // The Presample, end count and Postsample are printed as clamped for the calculation, so the
    // figures add up for the reader. A need of 370 with a Postsample of 200 asks for a Max Length
    // of 570, which leaves a room of exactly 370. snprintf cuts the text at the array's size, so
    // longer wording needs a larger array.
    std::snprintf(text, sizeof text,
                  "The Hydrophone Separation of %g ms is %.0f samples at %u Hz: triggering on %s, a click waits up "
                  "to %s for the other hydrophone's sound, and with the Presample of %d, the Minimum Click "
                  "Separation of %d and the Postsample of %d samples it needs %.0f samples, more than the Max "
                  "Length of %d samples: with the sounds that far apart no click would fit.\n"
                  "Set a smaller Hydrophone Separation, Presample, Minimum Click Separation or Postsample, or a "
                  "Max Length of at least %.0f samples.",
                  static_cast<double>(settings.hydrophones.maxDelayMs), SeparationFrames(settings),
                  static_cast<unsigned>(settings.format.samplesPerSec),
                  mode == 2 ? "the channel difference" : "the channels separately",
                  mode == 2 ? "twice that" : "that", std::max<int>(settings.trigger.preSamples, 0),
                  std::max<int>(settings.trigger.endCount, 1), static_cast<int>(post), needed + post,
                  static_cast<int>(settings.trigger.maxLength), needed + post);
    return text;
}

std::string CrowdedClicksNotice(std::int64_t param, const DetectionSettings& settings)
{
    const std::uint32_t count = CrowdedCount(static_cast<plat::LParam>(param));
    const std::uint32_t reasons = CrowdedReasons(static_cast<plat::LParam>(param));
    const bool difference = settings.device.triggerMethod == 2;
    std::string text = "In this run " + std::to_string(count) +
                       (count == 1 ? " click was not stored alone in its record with its own delay:"
                                   : " clicks were not stored one to a record with their own delay:");
    // What happened, and what helps for it.
    struct Case {
        // Tested as a bit mask against the reasons in the parameter.
        std::uint32_t reason;
        std::string what, help;
    };
    // Raised to at least 1 as in ClickNeeds, so the notice names the count used there.
    const std::string endCount = std::to_string(std::max<int>(settings.trigger.endCount, 1));
    // Rebuilt on each call because the texts contain current settings; the array's order is the
    // order of the lines shown. The advice to trigger on the channel difference is given only when
    // that mode is not already set.
    const Case cases[] = {
        {CrowdedMerged,
         "clicks came closer to the next than the Minimum Click Separation of " + endCount +
             " samples and were stored several to a record",
         difference ? "Set a smaller Minimum Click Separation (Analysis Parameters, First Level)."
                    : "Trigger on the channel difference (Noise Reduction, Triggering On), which stores such clicks "
                      "one to a record, or set a smaller Minimum Click Separation (Analysis Parameters, First "
                      "Level)."},
        {CrowdedInterleaved,
         "the sounds of neighbouring clicks came in between each other on the two hydrophones, so that a record "
         "holds part of a neighbour's sound, or which sound on one hydrophone goes with which on the other is in "
         "doubt",
         "No setting separates such clicks: their delays may be wrong."},
        {CrowdedLonger,
         "a sound lasted longer than the Max Length of " + std::to_string(settings.trigger.maxLength) + " samples",
         "Set a larger Max Length (Analysis Parameters, Click Length)."},
        {CrowdedMissed,
         "clicks came while the trigger was still taken up with the click before and were not stored",
         difference ? "Such clicks came too close for this program to store them apart."
                    : "Trigger on the channel difference (Noise Reduction, Triggering On), which stores such clicks "
                      "one to a record, or set a smaller Minimum Click Separation (Analysis Parameters, First "
                      "Level)."},
    };
    // Several reasons can be set at once, and each adds its own line.
    for (const Case& c : cases)
        if ((reasons & c.reason) != 0)
            text += "\n- " + c.what + ". " + c.help;
    return text;
}
