// A calendar time as records store it: eight little-endian u16 (year, month,
// day of week, day, hour, minute, second, milliseconds), 16 bytes, packed so it
// can sit at any offset of a stored record. Copy values in and out.
#pragma once
#include "platform/core/Clock.h"

#include <cstdint>

#pragma pack(push, 1)
struct StoredSystemTime {
    std::uint16_t year = 0, month = 0, dayOfWeek = 0, day = 0;
    std::uint16_t hour = 0, minute = 0, second = 0, milliseconds = 0;

    StoredSystemTime() = default;
    StoredSystemTime(const plat::SystemTime& t)
        : year(t.year), month(t.month), dayOfWeek(t.dayOfWeek), day(t.day), hour(t.hour),
          minute(t.minute), second(t.second), milliseconds(t.milliseconds) {}
    plat::SystemTime value() const
    {
        return {year, month, dayOfWeek, day, hour, minute, second, milliseconds};
    }
};
#pragma pack(pop)
static_assert(sizeof(StoredSystemTime) == 16);
