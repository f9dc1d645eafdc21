// The hydrophones' position at a run of times, for drawing many clicks over
// one fix list: each look-up starts from the pair of fixes the one before
// ended on while the times do not go back, and walks the list from its start
// when they do. It gives exactly what GPSTHING::PositionAt gives.
//
// The array length is read once, when the cursor is made. A cursor lives
// within one pass over the clicks: the fix list must not change under it.
//
// Threads: the fix list's thread (the GUI thread).
#pragma once
#include "model/GpsInfo.h"

struct GPSTHING;

class GpsPositionCursor {
public:
    GpsPositionCursor();

    // The hydrophones' position at time t (seconds from the first section's
    // start); false when there is no fix.
    bool At(double t, GPSINFO& out);

private:
    double arrayLength_;
    // The valid fix the last search stopped on and the time it searched for.
    const GPSTHING* resume_ = nullptr;
    double resumeTime_ = 0.0;
};
