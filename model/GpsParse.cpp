// GPSINFO::ParseRmc: an NMEA RMC sentence into a fix.
//   $GPRMC,hhmmss[.sss],A,ddmm.mmm,N,dddmm.mmm,E,speed,course,...
// Parsed in the C locale whatever the desktop's locale. A time with a
// fractional part (common from modern receivers) is truncated to whole
// seconds. The fix becomes valid, with a new time stamp, only when the time
// and both coordinates with their letters parse; fields that do not parse
// keep their values; an empty speed or course (common while the ship lies
// still) reads as 0. The status letter is not looked at.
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

std::vector<std::string_view> Fields(std::string_view sentence)
{
    std::vector<std::string_view> fields;
    // The checksum is not part of the last field.
    sentence = sentence.substr(0, sentence.find('*'));
    while (true) {
        const std::size_t comma = sentence.find(',');
        fields.push_back(sentence.substr(0, comma));
        if (comma == std::string_view::npos)
            return fields;
        sentence.remove_prefix(comma + 1);
    }
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.remove_suffix(1);
    return text;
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
    if (!sentence || !*sentence)
        return false;
    const std::vector<std::string_view> f = Fields(std::string_view(sentence + 1));
    auto field = [&f](std::size_t i) { return i < f.size() ? f[i] : std::string_view(); };

    const auto time = Time(field(1));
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

    if (!(time && lat && latLetter && lon && lonLetter))
        return false;
    valid = 1;
    const std::uint32_t deviceType = LockedCopy(g_InputDeviceParams).deviceType;
    timeStamp = GetCurrentTime(static_cast<int>(deviceType));
    return true;
}
