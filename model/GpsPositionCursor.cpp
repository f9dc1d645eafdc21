#include "model/GpsPositionCursor.h"

#include "model/GpsThing.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"

#include <cmath>

namespace {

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

GpsPositionCursor::GpsPositionCursor() : arrayLength_(LockedCopy(g_TrackingParams).arrayLength) {}

bool GpsPositionCursor::At(double t, GPSINFO& out)
{
    const GPSTHING* first = GPSTHING::First();
    if (!first)
        return false;

    // The pair of valid fixes around t: the first valid fix after the
    // oldest one that is later than t, with the valid fix before it; else
    // the last valid fix with the one before it. Every fix the last search
    // passed over was at or before its time, so for a time no earlier the
    // search goes on from where that one stopped.
    const GPSTHING* a = nullptr;
    const GPSTHING* b = nullptr;
    const GPSTHING* p = resume_ && t >= resumeTime_ ? resume_ : first->fix.valid ? first : ValidAfter(first);
    while (p) {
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
    resume_ = p;
    resumeTime_ = t;
    if (!b) {
        out = first->fix;
        return true;
    }
    out = a->fix;
    const float speed = b->fix.speed;
    if (speed == 0.0f)
        return true;

    // Where the ship was when it passed the point where the hydrophones are at t.
    const double tShip = std::trunc(t - (arrayLength_ / 1852.0) / speed * 3600.0);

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
    GPSTHING::Interpolate(*earlier, *later, tShip, out);
    return true;
}

bool GPSTHING::PositionAt(double t, GPSINFO& out) { return GpsPositionCursor().At(t, out); }
