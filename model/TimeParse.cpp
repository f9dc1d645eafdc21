/*
 * Reads times from text with sscanf patterns and, for dates written in words, by splitting at
 * blanks. ParseDateTime takes one fixed layout and leaves checking the result to its caller.
 * InterpretTimeString finds the time of day by its colons, treats what stands before it as the
 * date, and passes the finished time through IsValidSystemTime.
 */
#include "model/TimeParse.h"

#include "model/TimeFormat.h"
#include "model/TimeRoutines.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

plat::SystemTime ParseDateTime(const std::string& text)
{
    plat::SystemTime t;
    unsigned short year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Scanning stops at the first mismatch and the later fields keep their 0: "2010-03-12T14:30"
    // gives the date only, because a blank must follow the day.
    std::sscanf(text.c_str(), "%hu%*c%2hu%*c%2hu%*[ ]%2hu%*c%2hu%*c%2hu", &year, &month, &day, &hour,
                &minute, &second);
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return t;
}

namespace {

bool HasDigit(const std::string& word)
{
    // The unsigned char parameter matters: isdigit is undefined for negative char values.
    return std::any_of(word.begin(), word.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool HasLetter(const std::string& word)
{
    return std::any_of(word.begin(), word.end(), [](unsigned char c) { return std::isalpha(c); });
}

int LeadingNumber(const std::string& word)
{
    return std::atoi(word.c_str());
}

// Reads the date part "12 March 2010", "March 12 10" into t; false when a word
// mixes digits and letters.
bool ReadWordDate(const std::string& datePart, plat::SystemTime& t)
{
    std::istringstream split(datePart);
    std::vector<std::string> words;
    // The count is tested before the read, so words after the third are ignored.
    for (std::string word; words.size() < 3 && split >> word;)
        words.push_back(word);
    for (const std::string& word : words)
        if (HasDigit(word) && HasLetter(word))
            return false;
    std::string first = words.size() > 0 ? words[0] : std::string();
    std::string second = words.size() > 1 ? words[1] : std::string();
    // A first word with letters is the month, otherwise the day. In "12 3 2010" the second word is
    // looked up as a name, so the month becomes 13.
    if (HasLetter(first)) {
        t.month = static_cast<std::uint16_t>(MonthFromName(first));
        t.day = static_cast<std::uint16_t>(LeadingNumber(second));
    } else {
        t.day = static_cast<std::uint16_t>(LeadingNumber(first));
        t.month = static_cast<std::uint16_t>(MonthFromName(second));
    }
    if (words.size() > 2) {
        int year = LeadingNumber(words[2]);
        // Two-digit years split at 50: 49 becomes 2049 and 50 becomes 1950.
        if (year >= 0 && year < 100)
            year += year < 50 ? 2000 : 1900;
        t.year = static_cast<std::uint16_t>(year);
    }
    return true;
}

} // namespace

plat::WithBoxes<bool> InterpretTimeString(const std::string& input, plat::SystemTime* out)
{
    plat::SystemTime t;
    std::size_t begin = input.find_first_not_of(' ');
    if (begin == std::string::npos)
        return {false};
    const std::string text = input.substr(begin);

    auto colons = std::count(text.begin(), text.end(), ':');
    if (colons != 1 && colons != 2)
        return {false};
    std::size_t firstColon = text.find(':');
    // The time starts after the last blank before the first colon: in "12 March 2010 14:30" that
    // blank is at 13, so the time starts at 14.
    std::size_t blank = text.rfind(' ', firstColon);
    std::size_t timeStart = blank == std::string::npos ? 0 : blank + 1;

    unsigned short hour = 0, minute = 0, second = 0;
    const char* timeText = text.c_str() + timeStart;
    if (colons == 1)
        std::sscanf(timeText, "%2hu%*c%2hu", &hour, &minute);
    else
        std::sscanf(timeText, "%2hu%*c%2hu%*c%2hu", &hour, &minute, &second);
    t.hour = hour;
    t.minute = minute;
    t.second = second;

    // A time of day without a date is refused.
    if (timeStart == 0)
        return {false};
    const std::string datePart = text.substr(0, timeStart);
    if (datePart.find('-') != std::string::npos) {
        unsigned short year = 0, month = 0, day = 0;
        std::sscanf(text.c_str(), "%hu%*c%2hu%*c%2hu", &year, &month, &day);
        t.year = year;
        t.month = month;
        t.day = day;
    } else if (datePart.find('/') != std::string::npos) {
        // Dates with slashes are refused without a box.
        return {false};
    } else if (!ReadWordDate(datePart, t)) {
        return {false, {{"Mixing of Numbers and Characters - confused", "Error in InterpretTimeString"}}};
    }

    if (!out)
        return {false};
    *out = t;
    // *out is already set here, even when this check gives false; the earlier returns leave it
    // alone.
    return {IsValidSystemTime(t)};
}
