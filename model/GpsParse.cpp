// GPSINFO::ParseRmc: an NMEA RMC sentence into a fix.
//   $GPRMC,hhmmss[.sss],A,ddmm.mmm,N,dddmm.mmm,E,speed,course,...*hh
// Parsed in the C locale whatever the desktop's locale. A time with a
// fractional part (common from modern receivers) is truncated to whole
// seconds. The fix becomes valid, with a new time stamp, only when the
// status is A (V: the receiver has no position) and the time and both
// coordinates with their letters parse; fields that do not parse keep their
// values; an empty speed or course (common while the ship lies still) reads
// as 0. A sentence that is not RMC (any talker), or whose checksum is there
// but wrong, or whose fields are out of range (a latitude above 90 degrees,
// a longitude above 180, minutes of 60 or more, a course of 360 or more, a
// time that is no time of day, a date that is no date), gives nothing: no
// field is taken and the fix is not valid. A sentence without a checksum is
// read as it comes.
#include "model/GpsInfo.h"

#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "model/TimeRoutines.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace {

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.remove_suffix(1);
    return text;
}

std::optional<int> HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return std::nullopt;
}

// The body (after the leading character), up to the '*', when the sentence
// has no checksum or a right one: two hex digits after '*' equal to the
// exclusive-or of the body's bytes. Nothing when the checksum is wrong.
std::optional<std::string_view> CheckedBody(std::string_view sentence)
{
    const std::size_t star = sentence.find('*');
    if (star == std::string_view::npos)
        return sentence;
    const std::string_view body = sentence.substr(0, star);
    const std::string_view sum = Trimmed(sentence.substr(star + 1));
    if (sum.size() != 2)
        return std::nullopt;
    const auto high = HexDigit(sum[0]), low = HexDigit(sum[1]);
    unsigned char computed = 0;
    for (const char c : body)
        computed ^= static_cast<unsigned char>(c);
    if (!high || !low || computed != *high * 16 + *low)
        return std::nullopt;
    return body;
}

// "GPRMC", "GNRMC", ...: a two-letter talker and RMC.
bool IsRmc(std::string_view name)
{
    return name.size() == 5 && name.substr(2) == "RMC";
}

std::vector<std::string_view> Fields(std::string_view sentence)
{
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t comma = sentence.find(',');
        fields.push_back(sentence.substr(0, comma));
        if (comma == std::string_view::npos)
            return fields;
        sentence.remove_prefix(comma + 1);
    }
}

std::optional<float> Number(std::string_view text)
{
    text = Trimmed(text);
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

// hhmmss with an optional fraction of a second.
std::optional<std::int32_t> Time(std::string_view text)
{
    text = Trimmed(text);
    std::int32_t value = 0;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, value);
    if (text.empty() || ec != std::errc() || value < 0 || text.front() == '-')
        return std::nullopt;
    if (end != last) {
        if (*end != '.')
            return std::nullopt;
        for (const char* p = end + 1; p != last; ++p)
            if (*p < '0' || *p > '9')
                return std::nullopt;
    }
    return value;
}

std::optional<char> Letter(std::string_view text, char one, char other)
{
    text = Trimmed(text);
    if (text.size() == 1 && (text[0] == one || text[0] == other))
        return text[0];
    return std::nullopt;
}

// hhmmss of a time of day; a leap second is one.
bool TimeOfDay(std::int32_t hhmmss)
{
    return hhmmss / 10000 < 24 && hhmmss / 100 % 100 < 60 && hhmmss % 100 <= 60;
}

// ddmm.mmm (dddmm.mmm) of at most maxDegrees, its minutes below 60.
bool Angle(float ddmm, int maxDegrees)
{
    const double degrees = std::trunc(static_cast<double>(ddmm) / 100.0);
    const double minutes = static_cast<double>(ddmm) - degrees * 100.0;
    return minutes < 60.0 && degrees * 60.0 + minutes <= maxDegrees * 60.0;
}

// ddmmyy, or nothing: a day that the month has (years 00..99, every fourth
// a leap year).
bool DateOrNone(std::string_view text)
{
    text = Trimmed(text);
    if (text.empty())
        return true;
    if (text.size() != 6)
        return false;
    int digits[6];
    for (std::size_t i = 0; i < 6; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        digits[i] = text[i] - '0';
    }
    const int day = digits[0] * 10 + digits[1], month = digits[2] * 10 + digits[3], year = digits[4] * 10 + digits[5];
    static constexpr int Days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > Days[month - 1])
        return false;
    return !(month == 2 && day == 29 && year % 4 != 0);
}

// Speed and course: empty is 0.
std::optional<float> Motion(std::string_view text)
{
    if (Trimmed(text).empty())
        return 0.0f;
    return Number(text);
}

} // namespace

bool GPSINFO::ParseRmc(const char* sentence)
{
    valid = 0;
    if (!sentence || !*sentence)
        return false;
    const auto body = CheckedBody(std::string_view(sentence + 1));
    if (!body)
        return false;
    const std::vector<std::string_view> f = Fields(*body);
    if (!IsRmc(f[0]))
        return false;
    auto field = [&f](std::size_t i) { return i < f.size() ? f[i] : std::string_view(); };

    const auto time = Time(field(1));
    const bool active = Letter(field(2), 'A', 'A').has_value();
    const auto lat = Number(field(3));
    const auto latLetter = Letter(field(4), 'N', 'S');
    const auto lon = Number(field(5));
    const auto lonLetter = Letter(field(6), 'E', 'W');
    const auto newSpeed = Motion(field(7));
    const auto newCourse = Motion(field(8));

    // A field out of range makes the whole sentence suspect.
    if ((time && !TimeOfDay(*time)) || (lat && !Angle(*lat, 90)) || (lon && !Angle(*lon, 180)) ||
        (newCourse && !(*newCourse < 360.0f)) || !DateOrNone(field(9)))
        return false;

    if (time) utc = *time;
    if (lat) latitude = *lat;
    if (latLetter) { latitudeLetter[0] = *latLetter; latitudeLetter[1] = 0; }
    if (lon) longitude = *lon;
    if (lonLetter) { longitudeLetter[0] = *lonLetter; longitudeLetter[1] = 0; }
    if (newSpeed) speed = *newSpeed;
    if (newCourse) course = *newCourse;

    if (!(active && time && lat && latLetter && lon && lonLetter))
        return false;
    valid = 1;
    const std::uint32_t deviceType = LockedCopy(g_InputDeviceParams).deviceType;
    timeStamp = GetCurrentTime(static_cast<int>(deviceType));
    return true;
}
