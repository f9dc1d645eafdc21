#include "app/GpsInfoStandIn.h"

#include "app/NumberText.h"

#include <cmath>

namespace {

// One coordinate: degrees (at least two digits), the degree sign, minutes as
// "%7.3f", the acute accent and the hemisphere letter.
std::string CoordinateText(float ddmm, const char (&letter)[2])
{
    return IntegerText(GPSTHING::Degrees(ddmm), 2, 2) + "\u00b0" + FixedText(GPSTHING::Minutes(ddmm), 7, 3)
        + "\u00b4" + std::string(letter, letter[0] ? 1 : 0);
}

} // namespace

int GPSTHING::Degrees(float ddmm) { return static_cast<int>(std::trunc(static_cast<double>(ddmm) * 0.01)); }

double GPSTHING::Minutes(float ddmm) { return static_cast<double>(ddmm) - Degrees(ddmm) * 100.0; }

std::string GPSTHING::PositionText(const GPSINFO& fix)
{
    char latitudeLetter[2] = {fix.latitudeLetter[0], 0};
    char longitudeLetter[2] = {fix.longitudeLetter[0], 0};
    return CoordinateText(fix.latitude, latitudeLetter) + "     " + CoordinateText(fix.longitude, longitudeLetter);
}
