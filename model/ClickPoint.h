// One entry of a section's seek index: where a click record lies and its
// start sample. The entries of a section form their own chain, starting at
// SectionPoint::firstClickPoint; the section deletes them.
//
// Threads: GUI thread only.
#pragma once
#include <cstdint>

class ClickPoint {
public:
    // Links the entry after the last entry made, unless it is the first of
    // a section; it becomes the last entry made.
    ClickPoint(std::uint64_t fileOffset, std::uint32_t startSample, bool firstOfSection);
    ~ClickPoint();
    ClickPoint(const ClickPoint&) = delete;
    ClickPoint& operator=(const ClickPoint&) = delete;

    static ClickPoint* Next(const ClickPoint* entry) { return entry ? entry->next : nullptr; }
    // Deletes an entry and every entry after it.
    static void DeleteChain(ClickPoint* first);

    std::uint32_t startSample = 0;
    std::uint64_t fileOffset = 0;
    ClickPoint* next = nullptr;
};
