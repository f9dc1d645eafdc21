/*
 * Finds the texts by comparing the whole status value with each table entry; bits are not tested
 * singly, so a combination such as 0x3 gets the fallback text. The strings are literals and stay
 * valid for the whole run.
 */
#include "app/NmeaStatusText.h"

#include <array>

namespace {

struct Entry {
    std::uint32_t status;
    NmeaStatusText text;
};

constexpr std::array<Entry, 8> Texts{{
    {0x1, {"NMEA Server", "Programme idle"}},
    {0x2, {"NMEA Server", "OK"}},
    {0x40, {"NMEA Server", "Reading data"}},
    {0x4000, {"NMEA Server", "No programme"}},
    {0x40000, {"NMEA Server", "Comm Timeout"}},
    {0x80000, {"NMEA Server", "Comms error"}},
    {0x200000, {"NMEA Server", "Unknown Error"}},
    {0x400000, {"NMEA Error", "DDE Error"}},
}};

} // namespace

NmeaStatusText NmeaStatusTexts(std::uint32_t status)
{
    for (const Entry& entry : Texts)
        if (entry.status == status)
            return entry.text;
    return {"NMEA Server", "Unknown error"};
}
