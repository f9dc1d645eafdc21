// Times of clicks in whole seconds since the start of the open click file's
// first section, as the map and the bearing/time display count them.
// GUI thread only (it reads the sections and the sample rate).
#pragma once
#include <cstdint>

class SectionPoint;

// sample / sample rate (whole seconds) plus the seconds from the first
// section's start to the start of section (null: the current section);
// 0 without a section or a sample rate.
std::uint32_t ClickSampleToSeconds(std::uint32_t sample, const SectionPoint* section = nullptr);
