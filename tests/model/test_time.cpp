/*
 * Checks date and time arithmetic, validation, formatting, parsing and the choice between system
 * and simulated clock. T builds an input time from plain numbers, and Show turns a result into one
 * string with milliseconds, so a single comparison covers the full time. Show relies on
 * FormatDateTime, so a break in that formatter also fails the arithmetic, parsing and clock tests.
 * Tests that replace the process-wide UI services or clock put the previous one back.
 */
#include "model/TimeFormat.h"
#include "model/TimeParse.h"
#include "model/TimeRoutines.h"
#include "platform/core/Seams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Does no range check, so T(2010, 13, 1) really holds month 13 and can test validation. The day of
// the week is left unset, so a weekday seen in a result was worked out by the code under test.
plat::SystemTime T(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    plat::SystemTime t;
    t.year = static_cast<std::uint16_t>(y);
    t.month = static_cast<std::uint16_t>(mo);
    t.day = static_cast<std::uint16_t>(d);
    t.hour = static_cast<std::uint16_t>(h);
    t.minute = static_cast<std::uint16_t>(mi);
    t.second = static_cast<std::uint16_t>(s);
    t.milliseconds = static_cast<std::uint16_t>(ms);
    return t;
}

std::string Show(const plat::SystemTime& t)
{
    // The remainder stays below 1000, so the text is a point, three digits and the terminator: 5
    // of the 8 bytes.
    char ms[8];
    std::snprintf(ms, sizeof ms, ".%03d", t.milliseconds % 1000);
    return FormatDateTime(t) + ms;
}

// Records the message boxes of a test.
struct Boxes {
    // Must be declared before previous: members are initialised in declaration order, and the next
    // initialiser installs this object.
    std::shared_ptr<plat::ScriptedAnswers> script = std::make_shared<plat::ScriptedAnswers>();
    std::shared_ptr<plat::UiServices> previous = plat::installUiServices(script);
    ~Boxes() { plat::installUiServices(previous); }
};

} // namespace

TEST(AddSeconds, WholeMillisecondsForwardAndBack)
{
    // The f literals are not exact as doubles. 10.7f is about 10.6999998, so cutting off to
    // milliseconds would give 699; the expected .700 demands rounding.
    struct Case {
        plat::SystemTime from;
        double seconds;
        const char* expected;
    } cases[] = {
        {T(2010, 3, 12, 14, 30, 15), 10.7f, "2010-03-12 14:30:25.700"},
        {T(2010, 3, 12, 14, 30, 15), 10.3f, "2010-03-12 14:30:25.300"},
        {T(2010, 12, 31, 23, 59, 59), 1.5, "2011-01-01 00:00:00.500"},
        // Negative seconds go back in time instead of wrapping the milliseconds.
        {T(2010, 3, 12, 14, 30, 15), -0.3f, "2010-03-12 14:30:14.700"},
        {T(2010, 3, 1, 0, 0, 0), -3600.25, "2010-02-28 22:59:59.750"},
        // The input's milliseconds are kept.
        {T(2012, 2, 28, 23, 59, 59, 800), 0.4, "2012-02-29 00:00:00.200"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Show(AddSeconds(c.from, c.seconds)), c.expected) << c.seconds;
}

TEST(AddSeconds, DayOfWeekAndTimesWithoutDate)
{
    EXPECT_EQ(AddSeconds(T(2010, 3, 12), 86400).dayOfWeek, 6);   // Saturday 13 March 2010
    plat::SystemTime none;
    // A time without a date (month 0) stays without one instead of turning into some real date.
    EXPECT_EQ(AddSeconds(none, 5).month, 0);
    // An offset that is not a number must not reach the conversion to whole fields; the seconds
    // stay 0.
    EXPECT_EQ(AddSeconds(T(2010, 3, 12), std::nan("")).second, 0);
}

TEST(SecondsBetween, WholeSecondsSignedByOrder)
{
    // The result is the first time minus the second, here two seconds across midnight; the next
    // line swaps the order and gets a negative day.
    EXPECT_DOUBLE_EQ(SecondsBetween(T(2010, 3, 13, 0, 0, 1), T(2010, 3, 12, 23, 59, 59)), 2.0);
    EXPECT_DOUBLE_EQ(SecondsBetween(T(2010, 3, 12), T(2010, 3, 13)), -86400.0);
}

TEST(IsValidSystemTime, Limits)
{
    EXPECT_TRUE(IsValidSystemTime(T(2012, 2, 29)));
    EXPECT_FALSE(IsValidSystemTime(T(2011, 2, 29)));
    // 2000 is divisible by 400 and so is a leap year, although it is a century year.
    EXPECT_TRUE(IsValidSystemTime(T(2000, 2, 29)));
    // The lower limit lies between 1950 and 1951. InterpretTimeString depends on the same limit
    // when it refuses "12 mar 50".
    EXPECT_FALSE(IsValidSystemTime(T(1900 + 50, 6, 1)));
    EXPECT_TRUE(IsValidSystemTime(T(1951, 1, 1, 23, 59, 59)));
    EXPECT_FALSE(IsValidSystemTime(T(2010, 13, 1)));
    EXPECT_FALSE(IsValidSystemTime(T(2010, 1, 1, 24)));
    EXPECT_FALSE(IsValidSystemTime(T(2010, 1, 1, 0, 60)));
}

TEST(DayBasedTimes, CountDaysFrom30December1899)
{
    EXPECT_DOUBLE_EQ(SystemTimeToDays(T(1899, 12, 30)), 0.0);
    // 1 January 1900 is two days after day zero, and 18:00 adds 18/24 = 0.75.
    EXPECT_DOUBLE_EQ(SystemTimeToDays(T(1900, 1, 1, 18)), 2.75);
    plat::SystemTime back = DaysToSystemTime(SystemTimeToDays(T(2010, 3, 12, 14, 30, 15, 250)));
    EXPECT_EQ(Show(back), "2010-03-12 14:30:15.250");
    EXPECT_EQ(back.dayOfWeek, 5);
    // The low word goes in first and the high word second. 40249.25 is 06:00 on 12 March 2010 and
    // its low word is zero, so swapped arguments would give another value.
    double d = 40249.25;
    std::uint64_t bits;
    std::memcpy(&bits, &d, 8);
    EXPECT_EQ(MakeDoubleFromWords(static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32)), d);
}

TEST(TimeFormat, FixedForms)
{
    plat::SystemTime t = T(2010, 3, 12, 14, 30, 15, 25);
    EXPECT_EQ(FormatDate(t, 0, 1), "12 March 2010");
    EXPECT_EQ(FormatDate(t, 0, 2), "12/03/2010");
    EXPECT_EQ(FormatDate(t, 0, 3), "2010-03-12");
    // An unknown form number yields this text, not an empty string, which stands for a missing
    // date.
    EXPECT_EQ(FormatDate(t, 0, 7), "No format !");
    // Offsets are in seconds: 20 days after 12 March is 1 April, so the offset is applied before
    // the date is split into fields.
    EXPECT_EQ(FormatDate(t, 86400 * 20, 1), "01 April 2010");
    EXPECT_EQ(FormatTime(t, 45), "14:31:00");
    EXPECT_EQ(FormatTimeMs(t, 0), "14:30:15.025");
    EXPECT_EQ(FormatTimeMs(t, -16), "14:29:59.025");
    EXPECT_EQ(FormatDateTime(t), "2010-03-12 14:30:15");
    plat::SystemTime none;
    EXPECT_EQ(FormatDate(none, 0, 1), "");
    EXPECT_EQ(FormatTime(none, 0), "");
    EXPECT_EQ(FormatTimeMs(none, 0), "No time");
}

TEST(TimeFormat, Tokens)
{
    // The one-digit fields show the difference between padded and bare tokens: dd gives 05 and d
    // gives 5, zzz gives 045 and z gives 45.
    plat::SystemTime t = T(2010, 3, 5, 7, 8, 9, 45);
    struct Case {
        const char* format;
        const char* expected;
    } cases[] = {
        {"dd/mm/yy hh:nn:ss.zzz", "05/03/10 07:08:09.045"},
        {"d/m/yyyy h:n:s.z", "5/3/2010 7:8:9.45"},
        {"DD MMM YYYY", "05 Mar 2010"},
        {"hh:mm", "07:08"},            // mm after an hour is minutes
        {"'day' d \"of\" mmm", "day 5 of Mar"},
        {"#1 - ok?", "#1 - ok?"},
        {"'no tokens here'", "no tokens here"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTimeWithOffset(t, 0, c.format), c.expected) << c.format;
    // 45 ms plus half a second is 545 ms, with no carry into the seconds.
    EXPECT_EQ(FormatTimeWithOffset(t, 0.5, "ss.zzz"), "09.545");
}

TEST(TimeParse, MonthFromName)
{
    // 13 means that no month was found. Case is ignored and a wrong ending is accepted, but two
    // letters are too few, as "Ma" could be March or May.
    EXPECT_EQ(MonthFromName("sep"), 9);
    EXPECT_EQ(MonthFromName("MARCH"), 3);
    EXPECT_EQ(MonthFromName("Decembre"), 12);
    EXPECT_EQ(MonthFromName("xyz"), 13);
    EXPECT_EQ(MonthFromName("Ma"), 13);
    EXPECT_EQ(MonthFromName(""), 13);
}

TEST(TimeParse, ParseDateTime)
{
    EXPECT_EQ(Show(ParseDateTime("2010-03-12 14:30:15")), "2010-03-12 14:30:15.000");
    EXPECT_EQ(Show(ParseDateTime("2010/03/12   04:05:06")), "2010-03-12 04:05:06.000");
    // A missing time part leaves the hour at 0 and still keeps the date.
    plat::SystemTime partial = ParseDateTime("2010-03-12");
    EXPECT_EQ(partial.day, 12);
    EXPECT_EQ(partial.hour, 0);
    EXPECT_EQ(ParseDateTime("").year, 0);
}

TEST(TimeParse, InterpretTimeString)
{
    Boxes boxes;
    // Two-digit years split at 50: 49 becomes 2049, while 50 becomes 1950 and fails the year
    // limit. Seconds may be left out and count as 0, but a time of day is required.
    struct Case {
        const char* text;
        bool ok;
        const char* expected;   // when ok
    } cases[] = {
        {"12 March 2010 14:30:15", true, "2010-03-12 14:30:15.000"},
        {"  March 12 10 14:30", true, "2010-03-12 14:30:00.000"},
        {"2010-03-12 14:30:15", true, "2010-03-12 14:30:15.000"},
        {"12 mar 49 01:02", true, "2049-03-12 01:02:00.000"},
        {"12 mar 50 01:02", false, nullptr},     // 1950, before 1951
        {"12/03/2010 14:30", false, nullptr},
        {"14:30", false, nullptr},
        {"12 March 2010", false, nullptr},       // no time
        {"12 March 2010 1:2:3:4", false, nullptr},
        {"29 Feb 2011 10:00", false, nullptr},
        {"29 Feb 2012 10:00", true, "2012-02-29 10:00:00.000"},
        {"", false, nullptr},
        {"    ", false, nullptr},
    };
    for (const Case& c : cases) {
        plat::SystemTime out;
        EXPECT_EQ(InterpretTimeString(c.text, &out).value, c.ok) << c.text;
        // The output is compared after a success; its content after a refusal is left open.
        if (c.ok) {
            EXPECT_EQ(Show(out), c.expected) << c.text;
        }
    }
    EXPECT_TRUE(boxes.script->shown().empty());
    // The text itself is readable, so the refusal comes from the null output pointer.
    EXPECT_FALSE(InterpretTimeString("12 March 2010 14:30", nullptr).value);
}

TEST(TimeParse, MixedWordIsReported)
{
    Boxes boxes;
    plat::SystemTime out;
    const plat::WithBoxes<bool> read = InterpretTimeString("12 Mar10 14:30", &out);
    EXPECT_FALSE(read.value);
    EXPECT_EQ(read.boxes, (plat::BoxMessages{{"Mixing of Numbers and Characters - confused",
                                              "Error in InterpretTimeString"}}));
    EXPECT_TRUE(boxes.script->shown().empty());   // the caller shows it
}

TEST(CurrentTime, SystemOrSimulatedClock)
{
    auto manual = std::make_shared<plat::ManualClock>(0, T(2011, 6, 7, 8, 9, 10));
    auto previous = plat::installClock(manual);
    // With 1 the installed clock is read and the 99 seconds have no effect; with 9 below, the
    // seconds are added to the simulated start, 15 + 12.25 = 27.250.
    EXPECT_EQ(Show(GetCurrentTime(1, 99)), "2011-06-07 08:09:10.000");
    SetSimulatedStartTime(T(2010, 3, 12, 14, 30, 15));
    EXPECT_EQ(Show(GetCurrentTime(9, 12.25)), "2010-03-12 14:30:27.250");
    // Asking for a later simulated time did not move the stored start.
    EXPECT_EQ(Show(SimulatedTime(0)), "2010-03-12 14:30:15.000");
    plat::installClock(previous);
}
