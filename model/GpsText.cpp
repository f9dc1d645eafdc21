// Position texts of a fix: degrees with at least two digits, the degree
// sign, minutes as %7.3f, the acute accent and the hemisphere letter.
// Formatted without the locale, so minutes always carry a '.'.
#include "model/GpsThing.h"

#include <charconv>

namespace {

std::string Padded(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

std::string CoordinateText(float ddmm, char letter)
{
    const int degrees = GPSTHING::Degrees(ddmm);
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, degrees < 0 ? -degrees : degrees);
    std::string degreesText(buffer, end);
    if (degreesText.size() < 2)
        degreesText.insert(0, 2 - degreesText.size(), '0');
    if (degrees < 0)
        degreesText.insert(0, 1, '-');
    auto minutesEnd = std::to_chars(buffer, buffer + sizeof buffer, GPSTHING::Minutes(ddmm),
                                    std::chars_format::fixed, 3).ptr;
    std::string text = degreesText + "\u00b0" + Padded(std::string(buffer, minutesEnd), 7) + "\u00b4";
    if (letter)
        text += letter;
    return text;
}

} // namespace

std::string GPSTHING::LatitudeText(const GPSINFO& fix) { return CoordinateText(fix.latitude, fix.latitudeLetter[0]); }
std::string GPSTHING::LongitudeText(const GPSINFO& fix) { return CoordinateText(fix.longitude, fix.longitudeLetter[0]); }
std::string GPSTHING::PositionText(const GPSINFO& fix) { return LatitudeText(fix) + "     " + LongitudeText(fix); }
