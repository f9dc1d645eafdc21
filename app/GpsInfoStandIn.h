// The GPS fix record and its position text, as far as the application object
// uses them (the current fix and the status-bar texts). The GPS fix list and
// its interpolation come with the click-file scan, which replaces this file.
//
// Threads: GUI thread.
#pragma once
#include "platform/core/Clock.h"

#include <cstdint>
#include <string>

#pragma pack(push, 1)
struct GPSINFO {
    std::uint8_t valid = 0;               // +0
    float latitude = 0;                   // +1 ddmm.mmm
    char latitudeLetter[2] = {};          // +5
    float longitude = 0;                  // +7 dddmm.mmm
    char longitudeLetter[2] = {};         // +11
    float course = 0;                     // +13 degrees
    float speed = 0;                      // +17 knots
    std::int32_t utc = 0;                 // +21 hhmmss
    std::uint16_t stamp[8] = {};          // +25 SYSTEMTIME
    std::uint8_t spare41[20] = {};        // +41
};
#pragma pack(pop)
static_assert(sizeof(GPSINFO) == 61);

struct GPSTHING {
    static int Degrees(float ddmm);
    static double Minutes(float ddmm);
    // "dd°mm.mmm´N     ddd°mm.mmm´W" style text of a fix's position.
    static std::string PositionText(const GPSINFO& fix);
};
