#include "identification/ClickSeconds.h"

#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/TimeRoutines.h"

std::uint32_t ClickSampleToSeconds(std::uint32_t sample, const SectionPoint* section)
{
    if (!section)
        section = g_CurrentSection;
    const SectionPoint* first = FirstSection();
    const std::uint32_t rate = g_InputWaveFormat.samplesPerSec;
    if (!section || !first || rate == 0)
        return 0;
    const double offset = SecondsBetween(section->start, first->start);
    const double total = static_cast<double>(sample / rate) + offset;
    return total <= 0.0 ? 0u : static_cast<std::uint32_t>(total);
}
