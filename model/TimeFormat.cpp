/*
 * Turns a SystemTime into text in two ways: through fixed printf patterns, or by scanning a format
 * string for date-time tokens. Functions that take an offset first shift the time through Moved
 * and then work on the shifted copy, so a carry into the next day or month shows in the text. The
 * token scan takes its values from FieldValue and its widths from the Tokens table. No state is
 * kept between calls.
 */
#include "model/TimeFormat.h"

#include "model/TimeRoutines.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <string_view>

namespace {

// The empty entry 0 lets a month number serve as the index. MonthFromName compares the first three
// letters of these names, so they must stay distinct.
constexpr std::array<const char*, 13> MonthNames = {
    "", "Jan", "Feb", "March", "April", "May", "June", "July", "Aug", "Sept", "Oct", "Nov", "Dec"};

// Short month names of the date-time tokens.
constexpr std::array<const char*, 13> ShortMonths = {
    "", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

template <typename... Args>
std::string Print(const char* format, Args... args)
{
    // Longer output is cut to 63 characters, so a new pattern has to fit.
    char text[64];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// A zero offset returns the time untouched, so an empty time reaches the callers' month test
// without going through AddSeconds.
plat::SystemTime Moved(const plat::SystemTime& time, double seconds)
{
    return seconds != 0.0 ? AddSeconds(time, seconds) : time;
}

} // namespace

const char* MonthName(int month)
{
    return month >= 1 && month <= 12 ? MonthNames[static_cast<std::size_t>(month)] : "";
}

// Text shorter than three letters matches nothing, as the missing places compare as '\0'. Letters
// after the third are ignored: "Sep" and "September" both give 9.
int MonthFromName(const std::string& text)
{
    for (int month = 1; month <= 12; ++month) {
        std::string_view name = MonthNames[static_cast<std::size_t>(month)];
        bool same = true;
        for (std::size_t i = 0; i < 3 && same; ++i) {
            char c = i < text.size() ? text[i] : '\0';
            same = std::tolower(static_cast<unsigned char>(c)) == std::tolower(static_cast<unsigned char>(name[i]));
        }
        if (same)
            return month;
    }
    return 13;
}

// The month is tested before the style, so a time without a month gives empty text even for an
// unknown style.
std::string FormatDate(const plat::SystemTime& time, double seconds, int style)
{
    plat::SystemTime t = Moved(time, seconds);
    if (t.month == 0)
        return {};
    switch (style) {
    case 1: return Print("%2.2d %s %4d", t.day, MonthName(t.month), t.year);
    case 2: return Print("%2.2d/%2.2d/%4.4d", t.day, t.month, t.year);
    case 3: return Print("%4.4d-%2.2d-%2.2d", t.year, t.month, t.day);
    default: return "No format !";
    }
}

std::string FormatTime(const plat::SystemTime& time, double seconds)
{
    plat::SystemTime t = Moved(time, seconds);
    if (t.month == 0)
        return {};
    return Print("%2.2d:%2.2d:%2.2d", t.hour, t.minute, t.second);
}

std::string FormatTimeMs(const plat::SystemTime& time, int wholeSeconds)
{
    plat::SystemTime t = Moved(time, wholeSeconds);
    if (t.month == 0)
        return "No time";
    return Print("%2.2d:%2.2d:%2.2d.%3.3d", t.hour, t.minute, t.second, t.milliseconds);
}

// Has no test for a missing month: an all-zero time prints as "0000-00-00 00:00:00".
std::string FormatDateTime(const plat::SystemTime& t)
{
    return Print("%4.4d-%2.2d-%2.2d %2.2d:%2.2d:%2.2d", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

namespace {

enum class Field { Day, Month, MonthName, Year2, Year4, Hour, Minute, Second, Milli };

struct Token {
    std::string_view text;
    Field field;
    // This is a minimum, not a limit: 7 prints as "07" with width 2 and as "7" with width 0.
    int width;   // 0: no leading zeros
};

// Longest first, so "mmm" wins over "mm" and "yyyy" over "yy".
constexpr std::array<Token, 15> Tokens = {{
    {"yyyy", Field::Year4, 4}, {"mmm", Field::MonthName, 0}, {"zzz", Field::Milli, 3},
    {"dd", Field::Day, 2}, {"mm", Field::Month, 2}, {"yy", Field::Year2, 2},
    {"hh", Field::Hour, 2}, {"nn", Field::Minute, 2}, {"ss", Field::Second, 2},
    {"d", Field::Day, 0}, {"m", Field::Month, 0}, {"h", Field::Hour, 0},
    {"n", Field::Minute, 0}, {"s", Field::Second, 0}, {"z", Field::Milli, 0},
}};

// Only the text is lowered, so token texts must be lower case. at must not pass the end of the
// text, or the unsigned subtraction wraps.
bool StartsWith(const std::string& text, std::size_t at, std::string_view token)
{
    if (text.size() - at < token.size())
        return false;
    for (std::size_t i = 0; i < token.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != token[i])
            return false;
    return true;
}

int FieldValue(const plat::SystemTime& t, Field field)
{
    switch (field) {
    case Field::Day: return t.day;
    case Field::Month: return t.month;
    case Field::Year2: return t.year % 100;
    case Field::Year4: return t.year;
    case Field::Hour: return t.hour;
    case Field::Minute: return t.minute;
    case Field::Second: return t.second;
    case Field::Milli: return t.milliseconds;
    case Field::MonthName: break;
    }
    return 0;
}

} // namespace

// Walks the format once; each pass consumes a quoted piece, a token or one plain character.
// Letters that match a token are replaced even inside a word, so literal words need quotes.
std::string FormatTimeWithOffset(const plat::SystemTime& time, double seconds, const std::string& format)
{
    plat::SystemTime t = Moved(time, seconds);
    std::string out;
    bool afterHour = false;
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '\'' || c == '"') {
            std::size_t end = format.find(c, i + 1);
            // Without a closing quote the rest of the format is literal, and i then ends past the
            // size, which stops the loop.
            if (end == std::string::npos)
                end = format.size();
            out.append(format, i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        const Token* token = nullptr;
        // The first match wins, so the table's order decides: "mmmm" is read as "mmm" and then
        // "m".
        for (const Token& candidate : Tokens)
            if (StartsWith(format, i, candidate.text)) {
                token = &candidate;
                break;
            }
        if (!token) {
            out += c;
            ++i;
            continue;
        }
        Field field = token->field;
        // m and mm right after an hour are minutes, as in "hh:mm".
        if (field == Field::Month && afterHour)
            field = Field::Minute;
        if (field == Field::MonthName)
            out += ShortMonths[t.month <= 12 ? t.month : 0];
        else
            out += Print("%0*d", token->width, FieldValue(t, field));
        // Plain and quoted text skip this line, so the colon in "hh:mm" keeps the flag set. The
        // minutes then clear it, and a later "mm" is the month again.
        afterHour = field == Field::Hour;
        i += token->text.size();
    }
    return out;
}

std::string FormatDays(double days, const std::string& format)
{
    return FormatTimeWithOffset(DaysToSystemTime(days), 0.0, format);
}
