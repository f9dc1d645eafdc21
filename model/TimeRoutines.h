// Times of the program: UTC calendar times with milliseconds (plat::SystemTime),
// taken from the system clock or from the simulated clock of piped input,
// moved by seconds and compared. Day-based date-times count days since
// 30 December 1899, the fraction being the time of day.
//
// Plain functions, callable from any thread; the simulated clock's start is
// guarded so the pipe handler may set it while another thread reads it.
#pragma once
#include "platform/core/Clock.h"

#include <cstdint>

// Input device type whose runs use the simulated clock (piped data started by the pipe program).
inline constexpr int SimulatedClockDevice = 9;

// The system time in UTC; for device type 9 the simulated time `seconds` after its start.
plat::SystemTime GetCurrentTime(int deviceType, double seconds = 0.0);
plat::SystemTime SimulatedTime(double seconds);
void SetSimulatedStartTime(const plat::SystemTime& start);

// The time `seconds` later (earlier when negative), to the millisecond; the
// input's milliseconds are kept. A time without a valid date is given back unchanged.
plat::SystemTime AddSeconds(const plat::SystemTime& time, double seconds);

// Whole-second difference a - b in seconds (milliseconds are not part of it).
double SecondsBetween(const plat::SystemTime& a, const plat::SystemTime& b);

// Year at least 1951, month 1..12, day within the month, hour, minute and second in range.
bool IsValidSystemTime(const plat::SystemTime& time);

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);   // 0 for a month outside 1..12

// Day-based date-times (with milliseconds).
double SystemTimeToDays(const plat::SystemTime& time);
plat::SystemTime DaysToSystemTime(double days);

// The two 32-bit words as one 8-byte value (day-based date-times are passed this way).
double MakeDoubleFromWords(std::uint32_t low, std::uint32_t high);

// A text of up to 99 characters and a word, all zero when made.
struct TextBuffer {
    char text[100] = {};
    std::uint32_t word = 0;
};
