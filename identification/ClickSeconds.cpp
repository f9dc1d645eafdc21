/*
 * Hands both arguments, a null section included, unchanged to SampleSecondsSinceFirstSection.
 */
#include "identification/ClickSeconds.h"

#include "model/SectionSeconds.h"

std::uint32_t ClickSampleToSeconds(std::uint32_t sample, const SectionPoint* section)
{
    return SampleSecondsSinceFirstSection(sample, section);
}
