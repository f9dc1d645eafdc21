#include "app/GpsTextStandIn.h"

#include "app/NumberText.h"

#include <cmath>

namespace {

// One coordinate: degrees (at least two digits), the degree sign, minutes as
// "%7.3f", the acute accent and the hemisphere letter.
std::string CoordinateText(float ddmm, char letter)
{
    return IntegerText(GPSTHING::Degrees(ddmm), 2, 2) + "\u00b0" + FixedText(GPSTHING::Minutes(ddmm), 7, 3)
        + "\u00b4" + (letter ? std::string(1, letter) : std::string());
}

} // namespace

int GPSTHING::Degrees(float ddmm) { return static_cast<int>(std::trunc(static_cast<double>(ddmm) * 0.01)); }

double GPSTHING::Minutes(float ddmm) { return static_cast<double>(ddmm) - Degrees(ddmm) * 100.0; }

std::string GPSTHING::PositionText(const GPSINFO& fix)
{
    return CoordinateText(fix.latitude, fix.latitudeLetter[0]) + "     "
        + CoordinateText(fix.longitude, fix.longitudeLetter[0]);
}
