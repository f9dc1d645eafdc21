/*
 * Places clock times and sample positions on one time axis that begins at the first section's
 * start.
 */
#include "model/SectionSeconds.h"

#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/TimeRoutines.h"

double SecondsSinceFirstSection(const plat::SystemTime& time)
{
    const SectionPoint* first = FirstSection();
    return first ? SecondsBetween(time, first->start) : 0.0;
}

std::uint32_t SampleSecondsSinceFirstSection(std::uint32_t sample, const SectionPoint* section)
{
    if (!section)
        section = g_CurrentSection;
    const std::uint32_t rate = g_InputWaveFormat.samplesPerSec;
    if (!section || !FirstSection() || rate == 0)
        return 0;
    // Integer division drops the part second: sample 100000 at 48000 per second gives 2, and a
    // section offset of 60 makes it 62.
    const double total = static_cast<double>(sample / rate) + SecondsSinceFirstSection(section->start);
    // Converting a negative double to unsigned is undefined, hence the test first.
    return total <= 0.0 ? 0u : static_cast<std::uint32_t>(total);
}
