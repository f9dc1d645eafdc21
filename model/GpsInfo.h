// One GPS fix as the NMEA link delivers it and as a click file stores it: the
// 61-byte payload of a record of kind 2. Byte-packed, little-endian; copy
// values in and out, never bind a pointer or reference to a field.
// A value type; any thread may use its own copies.
#pragma once
#include "model/TimeStored.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct GPSINFO {
    std::uint8_t valid = 0;            // +0  1 when the fix holds a parsed position
    float latitude = 0.0f;             // +1  ddmm.mmm, unsigned
    char latitudeLetter[2] = {};       // +5  "N" or "S"
    float longitude = 0.0f;            // +7  dddmm.mmm, unsigned
    char longitudeLetter[2] = {};      // +11 "E" or "W"
    float course = 0.0f;               // +13 course over ground, degrees
    float speed = 0.0f;                // +17 speed over ground, knots
    std::int32_t utc = 0;              // +21 hhmmss of the sentence
    StoredSystemTime timeStamp;        // +25 when the fix was made
    std::uint8_t spare41[20] = {};     // +41

    // Parses an RMC sentence (after its first character) into this fix; see
    // GpsParse.cpp. True, with valid set and a new time stamp, only when the
    // status is A and the time and both coordinates with their letters
    // parsed; otherwise the fix is left not valid.
    bool ParseRmc(const char* sentence);
};
#pragma pack(pop)
static_assert(sizeof(GPSINFO) == 61, "a GPS fix is stored as 61 bytes");
static_assert(offsetof(GPSINFO, timeStamp) == 25);
