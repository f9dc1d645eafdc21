// The texts of the section list: one line per section with its number,
// start, length in seconds and click count, and from file version 4 on why
// the section ended.
//
// Plain functions; any thread.
#pragma once
#include <cstdint>
#include <string>

class SectionPoint;

// The text appended for an end reason, ",  (Who Knows ?)" for one not known.
const char* SectionEndText(std::uint16_t endReason);

// "%3d  %12.12s, %10.10s  : %5d seconds of data; %5d clicks", with the end
// text when version is 4 or more; sampleRate 0 counts as 1.
std::string SectionListLine(const SectionPoint& section, int number, int version, std::uint32_t sampleRate);

// The line of a re-timed section: without the number and the end text.
std::string SectionTimeLine(const SectionPoint& section, std::uint32_t sampleRate);
