// Times of the open click file in seconds since its first section's start:
// the clock the GPS fixes, the tracked clicks and the map share.
//
// Threads: GUI thread only (reads the section list, the current section and
// the sample rate).
#pragma once
#include "platform/core/Clock.h"

#include <cstdint>

class SectionPoint;

// Seconds from the first section's start to `time` (negative before it);
// 0 without sections.
double SecondsSinceFirstSection(const plat::SystemTime& time);

// A start sample of a section (null: the current section) as whole seconds
// since the first section's start: sample / sample rate (whole seconds) plus
// the section's own offset; 0 without a section or a sample rate, and never
// below 0.
std::uint32_t SampleSecondsSinceFirstSection(std::uint32_t sample, const SectionPoint* section = nullptr);
