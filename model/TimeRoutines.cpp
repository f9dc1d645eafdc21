/*
 * Turns calendar times into a signed count of milliseconds since 1970 and back, so that moving a
 * time, taking a difference and converting day-based date-times are plain integer arithmetic. ToMs
 * and FromMs are the two directions and rest on DaysFromCivil and CivilFromDays. The simulated
 * clock is a start time guarded by simulatedMutex plus an offset that the caller passes in;
 * nothing here advances it.
 */
#include "model/TimeRoutines.h"

#include <cmath>
#include <cstring>
#include <mutex>

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (month may be any 1..12, day any number).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // January and February count as months 10 and 11 of the year before, which makes the leap day
    // the last day of a counted year.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // (153 * month + 2) / 5 is the number of days before a month counted from March as 0: April
    // gives 155 / 5 = 31, May 308 / 5 = 61.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct CivilDate {
    std::int64_t year;
    unsigned month, day;
};

CivilDate CivilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take the leap days out before dividing: day 1460, the leap day that closes
    // the fourth year, gives 1459 / 365 = 3 and not 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    // Integer division cuts toward zero, so a negative inexact quotient is lowered by one: -1 ms
    // falls on day -1, which leaves FromMs a rest of 86'399'999 and not a negative one.
    std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

constexpr std::int64_t MsPerDay = 86'400'000;
// 30 December 1899, the day 0 of day-based date-times.
const std::int64_t DayZero = DaysFromCivil(1899, 12, 30);

bool HasDate(const plat::SystemTime& t)
{
    return t.month >= 1 && t.month <= 12 && t.day >= 1;
}

// Milliseconds since 1970-01-01 00:00:00.000.
std::int64_t ToMs(const plat::SystemTime& t, bool withMs)
{
    std::int64_t days = DaysFromCivil(t.year, t.month, t.day);
    std::int64_t ms = ((days * 24 + t.hour) * 60 + t.minute) * 60 + t.second;
    return ms * 1000 + (withMs ? t.milliseconds : 0);
}

plat::SystemTime FromMs(std::int64_t ms)
{
    std::int64_t days = FloorDiv(ms, MsPerDay);
    std::int64_t rest = ms - days * MsPerDay;
    CivilDate date = CivilFromDays(days);
    plat::SystemTime t;
    t.year = static_cast<std::uint16_t>(date.year);
    t.month = static_cast<std::uint16_t>(date.month);
    t.day = static_cast<std::uint16_t>(date.day);
    // 1970-01-01 was a Thursday (4, Sunday being 0).
    t.dayOfWeek = static_cast<std::uint16_t>(((days % 7) + 11) % 7);
    t.hour = static_cast<std::uint16_t>(rest / 3'600'000);
    t.minute = static_cast<std::uint16_t>(rest / 60'000 % 60);
    t.second = static_cast<std::uint16_t>(rest / 1000 % 60);
    t.milliseconds = static_cast<std::uint16_t>(rest % 1000);
    return t;
}

// Years the stored u16 can hold.
constexpr std::int64_t LowestMs = -62'135'596'800'000;      // 0001-01-01
constexpr std::int64_t HighestMs = 253'402'300'799'999;     // 9999-12-31 23:59:59.999

std::mutex simulatedMutex;
plat::SystemTime simulatedStart;

} // namespace

plat::SystemTime GetCurrentTime(int deviceType, double seconds)
{
    if (deviceType == SimulatedClockDevice)
        return SimulatedTime(seconds);
    return plat::utcNow();
}

plat::SystemTime SimulatedTime(double seconds)
{
    plat::SystemTime start;
    {
        std::lock_guard lock(simulatedMutex);
        start = simulatedStart;
    }
    return AddSeconds(start, seconds);
}

void SetSimulatedStartTime(const plat::SystemTime& start)
{
    std::lock_guard lock(simulatedMutex);
    simulatedStart = start;
}

plat::SystemTime AddSeconds(const plat::SystemTime& time, double seconds)
{
    // The limit, some 9500 years, also keeps the product below within the range of llround; a NaN
    // or infinity must not get that far.
    if (!HasDate(time) || !std::isfinite(seconds) || std::fabs(seconds) > 3.0e11)
        return time;
    // Whole milliseconds, so that 10.7 given as a float is 10 s 700 ms.
    std::int64_t ms = ToMs(time, true) + std::llround(seconds * 1000.0);
    if (ms < LowestMs || ms > HighestMs)
        return time;
    return FromMs(ms);
}

double SecondsBetween(const plat::SystemTime& a, const plat::SystemTime& b)
{
    // Both milliseconds are dropped before subtracting, so 10.900 s and 11.100 s are 1 second
    // apart.
    return static_cast<double>(ToMs(a, false) - ToMs(b, false)) / 1000.0;
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static constexpr int days[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month];
}

bool IsValidSystemTime(const plat::SystemTime& t)
{
    return t.year >= 1951 && t.month >= 1 && t.month <= 12 && t.day >= 1
        && t.day <= DaysInMonth(t.year, t.month) && t.hour < 24 && t.minute < 60 && t.second < 60;
}

double SystemTimeToDays(const plat::SystemTime& time)
{
    // Noon of 1970-01-01 gives 25569.5, DayZero being -25569.
    std::int64_t ms = ToMs(time, true) - DayZero * MsPerDay;
    return static_cast<double>(ms) / static_cast<double>(MsPerDay);
}

plat::SystemTime DaysToSystemTime(double days)
{
    if (!std::isfinite(days))
        return {};
    // The range is tested while the value is still a double, because casting one that does not fit
    // to int64 is undefined.
    double ms = std::round(days * static_cast<double>(MsPerDay)) + static_cast<double>(DayZero * MsPerDay);
    if (ms < static_cast<double>(LowestMs) || ms > static_cast<double>(HighestMs))
        return {};
    return FromMs(static_cast<std::int64_t>(ms));
}

double MakeDoubleFromWords(std::uint32_t low, std::uint32_t high)
{
    std::uint64_t bits = (static_cast<std::uint64_t>(high) << 32) | low;
    double value;
    // Copies the bits without converting the number: high 0x3FF00000 with low 0 gives 1.0.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
