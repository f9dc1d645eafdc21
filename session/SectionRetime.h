// New start times for sections: checking the date and time typed in, the
// start of each section when every section gets a time from a first start
// and a fixed step, and rewriting a section's SectionTime block in the file.
// The dialogs that ask for the times are the windows' (app/SectionRetimeDialogs.h).
//
// Threads: GUI thread only (the rewrite works on the open click file).
#pragma once
#include "platform/core/Clock.h"

#include <array>
#include <cstdint>
#include <string>

class SectionPoint;

// The six start fields as typed: year, month, day, hour, minute, second.
using TimeFieldTexts = std::array<std::string, 6>;

// The name of the first field that is out of range ("Start Year" ...), or
// null when all are good. The year lies between minYear and 3000; the day
// must exist in that month of that year.
const char* CheckStartFields(const TimeFieldTexts& fields, int minYear);

// A field's value; -1 when it is not a whole decimal number.
int FieldValue(const std::string& text);

// Day of the week numbered 1 (Monday) to 7 (Sunday).
std::uint16_t WeekDay(const plat::SystemTime& date);

// The start of the k-th section (from 0): first + k x step seconds, with
// its day of the week.
plat::SystemTime SteppedStart(const plat::SystemTime& first, std::uint32_t k, std::uint32_t stepSeconds);

// Gives the section a new start: into its SectionPoint and, with its
// duration and end reason, into its stored SectionTime block. True when
// the block was rewritten.
bool RetimeSection(SectionPoint& section, const plat::SystemTime& start);

// Every section of the open file gets a new start: the k-th (from 0)
// first + k x step seconds. The current section stays current.
void RetimeAllSections(const plat::SystemTime& first, std::uint32_t stepSeconds);
