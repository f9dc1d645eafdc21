// The click list: every OldClick of the open file that is in memory, in a
// doubly linked list from the oldest to the newest, with the visible
// sub-range that the bearing/time display sets (both ends null when none is
// set), and the section the clicks belong to. The list operations are
// OldClick's static members (OldClick.h).
// GUI thread only.
#pragma once
#include <cstdint>

class OldClick;

struct OldClickList {
    OldClick* newest = nullptr;
    OldClick* oldest = nullptr;
    OldClick* firstVisible = nullptr;
    OldClick* lastVisible = nullptr;
    // Number of the section the clicks belong to: the current section when
    // the first of them was linked (a run's or a loaded section's clicks
    // are linked while it is current); 0 while the list is empty. Their
    // database rows are keyed by it, even once another section is current.
    std::uint32_t section = 0;
};

// The one list of the process.
OldClickList& TheClickList();
