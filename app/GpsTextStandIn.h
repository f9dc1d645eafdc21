// The position text of a GPS fix, as far as the application object shows it
// in the status bar. The GPS fix list with its interpolation comes with the
// click-file scan, whose GPSTHING replaces this one.
//
// Threads: pure functions, any thread.
#pragma once
#include "model/GpsInfo.h"

#include <string>

struct GPSTHING {
    static int Degrees(float ddmm);
    static double Minutes(float ddmm);
    // "dd°mm.mmm´N     ddd°mm.mmm´W" style text of a fix's position.
    static std::string PositionText(const GPSINFO& fix);
};
