/*
 * Formats a section's start, length and click count into fixed-width columns so that the lines of
 * the list box align. Both line functions share Seconds for the length, and SectionListLine alone
 * adds the number and, depending on the file version, the text found for the end reason.
 */
#include "app/NavigateLines.h"

#include "model/SectionPoint.h"
#include "model/TimeFormat.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace {

constexpr std::array<std::pair<std::uint16_t, const char*>, 8> EndTexts{{
    {0, ",  (Crashed)"},
    {2, ",  (User Stop)"},
    {4, ",  (Auto New Section)"},
    {5, ",  (File End)"},
    {7, ",  (New Section)"},
    {10, ",  (Buffer Full)"},
    {11, ",  (ADC Stalled)"},
    {12, ",  (ADC Not Running)"},
}};

// Whole seconds, the fraction dropped: 1000000 samples at 48000 per second give 20. The lower
// bound of 1 avoids a division by zero when no rate is set.
int Seconds(const SectionPoint& section, std::uint32_t sampleRate)
{
    return static_cast<int>(section.duration / std::max<std::uint32_t>(sampleRate, 1));
}

} // namespace

const char* SectionEndText(std::uint16_t endReason)
{
    for (const auto& [reason, text] : EndTexts)
        if (reason == endReason)
            return text;
    return ",  (Who Knows ?)";
}

std::string SectionListLine(const SectionPoint& section, int number, int version, std::uint32_t sampleRate)
{
    char line[160];
    // snprintf cuts the text at the buffer's size, and %10.10s both pads and cuts the time to ten
    // characters.
    std::snprintf(line, sizeof line, "%3d  %12s, %10.10s  : %5d seconds of data; %5d clicks", number,
                  FormatDate(section.start, 0, 1).c_str(), FormatTime(section.start, 0).c_str(),
                  Seconds(section, sampleRate), static_cast<int>(section.clicks));
    std::string text = line;
    if (version >= 4)
        text += SectionEndText(section.endReason);
    return text;
}

std::string SectionTimeLine(const SectionPoint& section, std::uint32_t sampleRate)
{
    char line[160];
    std::snprintf(line, sizeof line, "%12s, %10.10s  : %5d seconds of data; %5d clicks",
                  FormatDate(section.start, 0, 1).c_str(), FormatTime(section.start, 0).c_str(),
                  Seconds(section, sampleRate), static_cast<int>(section.clicks));
    return line;
}
