// The click list: every OldClick of the open file that is in memory, in a
// doubly linked list from the oldest to the newest, with the visible
// sub-range that the bearing/time display sets (both ends null when none is
// set). The list operations are OldClick's static members (OldClick.h).
// GUI thread only.
#pragma once

class OldClick;

struct OldClickList {
    OldClick* newest = nullptr;
    OldClick* oldest = nullptr;
    OldClick* firstVisible = nullptr;
    OldClick* lastVisible = nullptr;
};

// The one list of the process.
OldClickList& TheClickList();
