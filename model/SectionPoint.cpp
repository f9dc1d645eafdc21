/*
 * Keeps the sections of the open click file in one linked list, which a section joins when built
 * and leaves when deleted; numbering, lookup and counting all read that list. Each section owns
 * its chain of seek entries and frees it on deletion. Deleting the current section also clears the
 * pointer to it, so that pointer does not dangle.
 */
#include "model/SectionPoint.h"

#include "model/ClickPoint.h"
#include "model/ListLinks.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "model/TimeRoutines.h"

namespace {
ListLinks<SectionPoint> g_sections;
} // namespace

SectionPoint::SectionPoint(std::uint64_t fileOffset, const plat::SystemTime& start, std::uint32_t duration,
                           std::uint16_t endReason)
    : start(start), fileOffset(fileOffset), endReason(endReason), duration(duration)
{
    // Must run before the append, while last is still the previous section. Counting on from its
    // number rather than from the list's length avoids duplicates after an earlier section is
    // deleted.
    number = g_sections.last ? g_sections.last->number + 1 : 1;
    g_sections.append(this);
}

SectionPoint::~SectionPoint()
{
    ClickPoint::DeleteChain(firstClickPoint);
    g_sections.unlink(this);
    if (g_CurrentSection == this)
        g_CurrentSection = nullptr;
}

void SectionPoint::SetEnd(std::uint32_t newDuration, std::uint16_t newEndReason)
{
    duration = newDuration;
    endReason = newEndReason;
}

void SectionPoint::CountClick(std::uint64_t recordOffset, std::uint32_t startSample)
{
    // Tested before the count grows, so entries fall at counts 0, 500 and 1000. Only the first is
    // stored in the section, as the head of the chain.
    if (clicks % kClicksPerSeekEntry == 0) {
        auto* entry = new ClickPoint(recordOffset, startSample, clicks == 0);
        if (clicks == 0)
            firstClickPoint = entry;
    }
    ++clicks;
}

SectionPoint* FirstSection() { return g_sections.first; }
SectionPoint* LastSection() { return g_sections.last; }
SectionPoint* SectionNext(const SectionPoint* section) { return section ? section->next : nullptr; }
SectionPoint* SectionPrev(const SectionPoint* section) { return section ? section->previous : nullptr; }
std::uint32_t SectionCount() { return g_sections.count; }

SectionPoint* FindSection(std::uint32_t number)
{
    for (SectionPoint* s = g_sections.first; s; s = s->next)
        if (s->number == number)
            return s;
    return nullptr;
}

SectionPoint* FindSectionAtTime(const plat::SystemTime& time)
{
    const std::uint32_t rate = LockedCopy(g_InputWaveFormat).samplesPerSec;
    const std::int64_t at = plat::epochMs(time);
    for (SectionPoint* s = g_sections.first; s; s = s->next) {
        // Part seconds are dropped: 119999 samples at 48000 per second count as 2 seconds. With a
        // rate of 0 a section matches only its exact start time.
        const std::uint32_t seconds = rate ? s->duration / rate : 0;
        const plat::SystemTime end = AddSeconds(s->start, seconds);
        if (plat::epochMs(s->start) <= at && at <= plat::epochMs(end))
            return s;
    }
    return nullptr;
}

void DeleteAllSections()
{
    // Each destructor unlinks its section and so moves first on, which is what ends the loop.
    while (g_sections.first)
        delete g_sections.first;
    g_CurrentSection = nullptr;
}
