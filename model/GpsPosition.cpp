// Position arithmetic of GPS fixes: ddmm.mmm to signed minutes and back,
// and interpolation between fixes.
#include "model/GpsThing.h"

#include <cmath>

namespace {

void SetLatitudeLetter(GPSINFO& fix, char value)
{
    fix.latitudeLetter[0] = value;
    fix.latitudeLetter[1] = 0;
}
void SetLongitudeLetter(GPSINFO& fix, char value)
{
    fix.longitudeLetter[0] = value;
    fix.longitudeLetter[1] = 0;
}

double SignedMinutes(float ddmm, char letter, char positive)
{
    const double minutes = GPSTHING::Degrees(ddmm) * 60.0 + GPSTHING::Minutes(ddmm);
    return letter == positive ? minutes : -minutes;
}

// ddmm.mmm of the magnitude of signed decimal degrees.
float DdmmFromDegrees(double degrees)
{
    const double magnitude = std::fabs(degrees);
    const double whole = std::trunc(std::floor(magnitude));
    return static_cast<float>(whole * 100.0 + (magnitude - whole) * 60.0);
}

} // namespace

double GPSTHING::MinutesToDdmm(double minutes)
{
    const double degrees = std::trunc(minutes / 60.0);
    return degrees * 100.0 + (minutes - degrees * 60.0);
}

double GPSTHING::LatitudeMinutes(const GPSINFO& fix) { return SignedMinutes(fix.latitude, fix.latitudeLetter[0], 'N'); }
double GPSTHING::LongitudeMinutes(const GPSINFO& fix) { return SignedMinutes(fix.longitude, fix.longitudeLetter[0], 'E'); }

void GPSTHING::SetPosition(GPSINFO& fix, double latitudeMinutes, double longitudeMinutes)
{
    fix.latitude = static_cast<float>(MinutesToDdmm(std::fabs(latitudeMinutes)));
    SetLatitudeLetter(fix, latitudeMinutes > 0 ? 'N' : 'S');
    fix.longitude = static_cast<float>(MinutesToDdmm(std::fabs(longitudeMinutes)));
    SetLongitudeLetter(fix, longitudeMinutes > 0 ? 'E' : 'W');
}

void GPSTHING::SetLatitude(GPSINFO& fix, double degrees)
{
    SetLatitudeLetter(fix, degrees < 0 ? 'S' : 'N');
    fix.latitude = DdmmFromDegrees(degrees);
}

void GPSTHING::SetLongitude(GPSINFO& fix, double degrees)
{
    SetLongitudeLetter(fix, degrees < 0 ? 'W' : 'E');
    fix.longitude = DdmmFromDegrees(degrees);
}

void GPSTHING::Interpolate(const GPSTHING& a, const GPSTHING& b, double t, GPSINFO& out)
{
    // Two fixes of one moment (or of one second) cannot be told apart in time.
    // The span is taken in double: fixes at the two ends of the 32-bit
    // range are more than 2^31 seconds apart.
    const std::int32_t aUtc = a.fix.utc, bUtc = b.fix.utc;
    const double span = static_cast<double>(b.seconds) - a.seconds;
    if (aUtc == bUtc || span == 0.0) {
        out = a.fix;
        return;
    }
    const double f = (t - a.seconds) / span;
    const double g = 1.0 - f;

    // Blend signed minutes of arc, so that crossing a degree (or the
    // equator) moves the position smoothly.
    SetPosition(out, g * LatitudeMinutes(a.fix) + f * LatitudeMinutes(b.fix),
                g * LongitudeMinutes(a.fix) + f * LongitudeMinutes(b.fix));

    const float aCourse = a.fix.course, aSpeed = a.fix.speed;
    const float bCourse = b.fix.course, bSpeed = b.fix.speed;
    if (aCourse == 0.0f) {
        out.course = bCourse;
        out.speed = bSpeed;
    } else if (g > 1.0) {
        out.course = aCourse;
        out.speed = aSpeed;
    } else {
        out.course = static_cast<float>(g * aCourse + f * bCourse);
        out.speed = static_cast<float>(g * aSpeed + f * bSpeed);
    }
    out.valid = 1;
}
