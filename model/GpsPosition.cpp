// Position arithmetic of GPS fixes: ddmm.mmm to signed minutes and back,
// interpolation between fixes and the hydrophones' position at a time.
#include "model/GpsThing.h"

#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"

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

// The nearest valid fix before or after a fix, skipping invalid ones.
const GPSTHING* ValidBefore(const GPSTHING* fix)
{
    for (fix = fix->previous; fix && !fix->fix.valid; fix = fix->previous) {}
    return fix;
}
const GPSTHING* ValidAfter(const GPSTHING* fix)
{
    for (fix = fix->next; fix && !fix->fix.valid; fix = fix->next) {}
    return fix;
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

bool GPSTHING::PositionAt(double t, GPSINFO& out)
{
    const GPSTHING* first = First();
    if (!first)
        return false;

    // The pair of valid fixes around t, or the last valid fix with the one before it.
    const GPSTHING* a = nullptr;
    const GPSTHING* b = nullptr;
    for (const GPSTHING* p = first->fix.valid ? first : ValidAfter(first); p;) {
        const GPSTHING* q = ValidAfter(p);
        if (!q) {
            b = p;
            a = ValidBefore(p);
            if (!a)
                a = p;
            break;
        }
        if (q->seconds > t) {
            a = p;
            b = q;
            break;
        }
        p = q;
    }
    if (!b) {
        out = first->fix;
        return true;
    }
    out = a->fix;
    const float speed = b->fix.speed;
    if (speed == 0.0f)
        return true;

    // Where the ship was when it passed the point where the hydrophones are at t.
    const double metres = LockedCopy(g_TrackingParams).arrayLength;
    const double tShip = std::trunc(t - (metres / 1852.0) / speed * 3600.0);

    // From b backwards to the first pair whose earlier fix is at or before tShip.
    const GPSTHING* later = b;
    const GPSTHING* earlier = ValidBefore(later);
    while (earlier && earlier->seconds > tShip) {
        later = earlier;
        earlier = ValidBefore(later);
    }
    if (!earlier) {
        // The oldest valid fix: pair it with its next valid fix, or with itself.
        earlier = later;
        later = ValidAfter(earlier);
        if (!later)
            later = earlier;
    }
    Interpolate(*earlier, *later, tShip, out);
    return true;
}
