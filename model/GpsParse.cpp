// GPSINFO::ParseRmc: an NMEA RMC sentence into a fix.
//   $GPRMC,hhmmss[.sss],A,ddmm.mmm,N,dddmm.mmm,E,speed,course,...*hh
// Parsed in the C locale whatever the desktop's locale. A time with a
// fractional part (common from modern receivers) is truncated to whole
// seconds. The fix becomes valid, with a new time stamp, only when the
// status is A (V: the receiver has no position) and the time and both
// coordinates with their letters parse; fields that do not parse keep their
// values; an empty speed or course (common while the ship lies still) reads
// as 0. A sentence that is not RMC (any talker), or whose checksum is there
// but wrong, gives nothing: no field is taken and the fix is not valid. A
// sentence without a checksum is read as it comes.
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
