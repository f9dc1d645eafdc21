// The sections of the open click file: one SectionPoint per section-start
// record, in file order, each with its click count, its seek index (every
// 500th click, see ClickPoint) and its first GPS fix. The scan of a click
// file builds the list; recording adds to it; closing the file empties it.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Clock.h"

#include <cstdint>
#include <vector>

class ClickPoint;
struct GPSTHING;

// A section gets a seek-index entry for clicks 1, 501, 1001 ...
inline constexpr std::uint32_t kClicksPerSeekEntry = 500;

class SectionPoint {
public:
    // Appends the new section to the list and numbers it (1 for the first,
    // else the previous section's number + 1).
    SectionPoint(std::uint64_t fileOffset, const plat::SystemTime& start, std::uint32_t duration,
                 std::uint16_t endReason);
    // Deletes the section's seek entries and unlinks it from the list; the
    // current section is cleared when it is this one.
    ~SectionPoint();
    SectionPoint(const SectionPoint&) = delete;
    SectionPoint& operator=(const SectionPoint&) = delete;

    void SetEnd(std::uint32_t duration, std::uint16_t endReason);

    // One more click record in the section at fileOffset: every 500th click
    // (counting from the first) gets a seek-index entry; the count grows.
    void CountClick(std::uint64_t fileOffset, std::uint32_t startSample);

    plat::SystemTime start;
    std::uint64_t fileOffset = 0;       // of the section-start record
    std::uint32_t clicks = 0;           // click records in the section
    std::uint16_t endReason = 0;
    std::uint32_t duration = 0;         // samples
    std::uint32_t number = 0;           // 1 for the first section
    ClickPoint* firstClickPoint = nullptr;
    GPSTHING* firstFix = nullptr;
    // The section-start record while the file cannot take it (a full disk):
    // it goes into the file, before any click of the section, once there is
    // room. Empty once the record is in the file.
    std::vector<unsigned char> startWaitingForRoom;

    SectionPoint* next = nullptr;
    SectionPoint* previous = nullptr;
};

SectionPoint* FirstSection();
SectionPoint* LastSection();
SectionPoint* SectionNext(const SectionPoint* section);
SectionPoint* SectionPrev(const SectionPoint* section);
std::uint32_t SectionCount();

// The section with that number, or null.
SectionPoint* FindSection(std::uint32_t number);
// The first section whose start is at or before time and whose end (start
// plus the duration in whole seconds at the InputWaveFormat sample rate) is
// at or after it; null when none.
SectionPoint* FindSectionAtTime(const plat::SystemTime& time);
// Deletes every section; then the count is 0 and there is no current section.
void DeleteAllSections();
