// Which stored click a window shows: the open click file, the click's
// record in it, or, for a click not yet written, the section and the click
// number. Click numbers start again in every section and another file
// brings other clicks with the same numbers, so a click found by number is
// the shown one only when it is the same record.
//
// Threads: GUI thread only (the open-file state and the click list).
#pragma once
#include <cstdint>

class OldClick;

struct ShownClickRecord {
    const void* file = nullptr;     // g_ClickFile when the click was shown
    std::uint64_t offset = 0;       // its record; 0 while not written
    std::uint32_t section = 0;      // the current section's number, 0 without one
    std::int32_t number = -1;       // the whole click number

    // The record of a click in memory now.
    static ShownClickRecord Of(const OldClick& click);
    // Same file, section and number, and the same record once both are written.
    bool SameClick(const ShownClickRecord& other) const;
    bool Is(const OldClick& click) const { return SameClick(Of(click)); }
    // The click in memory that is this record; null when it is gone.
    OldClick* Find() const;
};
