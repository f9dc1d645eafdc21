// Times as text: the program's fixed forms and formats built from date-time
// tokens. Plain functions, callable from any thread; numbers in the C locale.
#pragma once
#include "platform/core/Clock.h"

#include <string>

// Month names as the program shows them, index 1..12 ("Jan", ..., "March", ...).
const char* MonthName(int month);

// 1..12 for the first month whose name starts with the same three letters
// as the text (any case), 13 when none does.
int MonthFromName(const std::string& text);

// Style 1 "12 March 2010", 2 "12/03/2010", 3 "2010-03-12", others "No format !";
// empty for a time without a month. `seconds` is added first when not 0.
std::string FormatDate(const plat::SystemTime& time, double seconds, int style);
// "14:30:15", empty for a time without a month.
std::string FormatTime(const plat::SystemTime& time, double seconds);
// "14:30:15.250", "No time" for a time without a month.
std::string FormatTimeMs(const plat::SystemTime& time, int wholeSeconds);
// "2010-03-12 14:30:15".
std::string FormatDateTime(const plat::SystemTime& time);

// The time plus `seconds` written with a date-time format: tokens d, dd, m,
// mm, mmm, yy, yyyy, h, hh, n, nn, s, ss, z, zzz in any case, m or mm just
// after an hour token meaning minutes, text in single or double quotes taken
// as it is, every other character copied.
std::string FormatTimeWithOffset(const plat::SystemTime& time, double seconds, const std::string& format);
// A time in days since 1899-12-30 written with such a format.
std::string FormatDays(double days, const std::string& format);
