// The section count of the open click file and the position of a section in
// the section list, as far as the tool bar's section counter reads them. The
// section list comes with the click-file scan, which replaces this file.
//
// Threads: GUI thread only.
#pragma once
#include <cstdint>

class SectionPoint;

extern std::int32_t g_SectionCount;

// 1-based position of the section in the section list; 0 for none.
int SectionPosition(const SectionPoint* section);
