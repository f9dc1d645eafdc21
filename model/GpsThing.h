// The GPS fixes of the open click file: one GPSTHING per fix, in a list from
// oldest to newest, each with the section it belongs to and its time in
// seconds from the start of the file's first section. The scan of a click
// file and the NMEA link add fixes; closing the file deletes them.
//
// Also the position arithmetic on fixes: positions are stored as ddmm.mmm
// with a hemisphere letter; in minutes of arc they are signed (north and
// east positive). PositionAt gives the hydrophones' position at a time,
// the hydrophones being towed the TrackingParams array length behind the
// GPS aerial.
//
// Threads: the list belongs to the GUI thread; the static position helpers
// are pure and may be used from any thread.
#pragma once
#include "model/GpsInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

class SectionPoint;

struct GPSTHING {
    // Copies the fix and appends it at the newest end; seconds from the
    // start of the first section to the fix's time stamp (0 with no section).
    GPSTHING(const GPSINFO& fix, SectionPoint* section);
    // Unlinks the fix from wherever it is in the list.
    ~GPSTHING();
    GPSTHING(const GPSTHING&) = delete;
    GPSTHING& operator=(const GPSTHING&) = delete;

    static void DeleteAll();
    // Deletes the fixes of one section.
    static void DeleteSection(const SectionPoint* section);
    static GPSTHING* First();
    static GPSTHING* Last();
    // How many fixes were deleted so far: whoever keeps fixes compares it
    // with the count it saw, since a freed fix's address may come back.
    static std::uint64_t Deletions();
    static GPSTHING* Next(const GPSTHING* fix) { return fix ? fix->next : nullptr; }
    static GPSTHING* Prev(const GPSTHING* fix) { return fix ? fix->previous : nullptr; }

    // Degrees and minutes of a ddmm.mmm value. A stored value far out of
    // range (or not a number) is held to what an int carries, not wrapped.
    static int Degrees(float ddmm)
    {
        const double degrees = std::trunc(static_cast<double>(ddmm) * 0.01);
        return std::isnan(degrees) ? 0 : static_cast<int>(std::clamp(degrees, -1.0e9, 1.0e9));
    }
    static double Minutes(float ddmm) { return static_cast<double>(ddmm) - Degrees(ddmm) * 100.0; }
    // Minutes of arc to ddmm.mmm of the absolute value.
    static double MinutesToDdmm(double minutes);

    // The position in signed minutes of arc.
    static double LatitudeMinutes(const GPSINFO& fix);
    static double LongitudeMinutes(const GPSINFO& fix);
    // Stores a position given in signed minutes of arc; 0 counts as south / west.
    static void SetPosition(GPSINFO& fix, double latitudeMinutes, double longitudeMinutes);
    // Stores one coordinate given in signed decimal degrees.
    static void SetLatitude(GPSINFO& fix, double degrees);
    static void SetLongitude(GPSINFO& fix, double degrees);

    // "48°07.038´N" and "011°31.000´E"; both, five spaces apart.
    static std::string LatitudeText(const GPSINFO& fix);
    static std::string LongitudeText(const GPSINFO& fix);
    static std::string PositionText(const GPSINFO& fix);

    // The fix at time t (seconds from the first section's start) between an
    // earlier and a later fix, blended in signed minutes; t beyond the later
    // fix extrapolates. out keeps its UTC and time stamp.
    static void Interpolate(const GPSTHING& earlier, const GPSTHING& later, double t, GPSINFO& out);
    // The hydrophones' position at time t; false when there is no fix.
    // GpsPositionCursor gives the same for many times in a row.
    static bool PositionAt(double t, GPSINFO& out);

    GPSINFO fix;
    SectionPoint* section = nullptr;
    std::int32_t seconds = 0;
    GPSTHING* next = nullptr;       // newer
    GPSTHING* previous = nullptr;   // older
};

// A fresh fix: nothing valid, the time stamp of now for the configured
// input device (for WAV input the WAV file's start time when one is known).
GPSINFO NewGpsInfo();
// Where NewGpsInfo finds the WAV file's start time (the main window installs
// it; none: the current time is used for WAV input too).
void InstallWavStartTime(std::function<plat::SystemTime()> source);
