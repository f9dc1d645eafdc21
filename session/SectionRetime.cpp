/*
 * Checks typed start times and gives sections new ones, in memory and in their stored time blocks.
 * CheckStartFields reads the texts through FieldValue, and SteppedStart works out one start of an
 * evenly spaced series. RetimeSection writes a start by way of the shared g_SectionTime, so that
 * block holds the last retimed section's values afterwards. RetimeAllSections walks the section
 * list and moves g_CurrentSection along while it does so.
 */
#include "session/SectionRetime.h"

#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SectionSettings.h"
#include "model/SettingsBlocks.h"
#include "model/TimeRoutines.h"
#include "session/SessionListener.h"

#include <charconv>

namespace {

struct FieldRange {
    int low, high;
    const char* name;
};

} // namespace

int FieldValue(const std::string& text)
{
    int value = -1;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "08" gives 8, while "", " 8", "+8" and "12a" give -1. A
    // negative number is refused too, so -1 can only mean a bad text.
    if (error != std::errc() || ptr != end || value < 0)
        return -1;
    return value;
}

const char* CheckStartFields(const TimeFieldTexts& fields, int minYear)
{
    const int year = FieldValue(fields[0]);
    const int month = FieldValue(fields[1]);
    // The day is checked against its month once year and month are good.
    const FieldRange ranges[6] = {
        {minYear, 3000, "Start Year"},
        {1, 12, "Start Month"},
        {1, DaysInMonth(year, month), "Start Day"},
        {0, 23, "Start Hour"},
        {0, 59, "Start Minute"},
        {0, 59, "Start Second"},
    };
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const int value = FieldValue(fields[i]);
        // A bad text arrives as -1, which lies below the low bounds of 0 and 1, so it needs no
        // test of its own.
        if (value < ranges[i].low || value > ranges[i].high)
            return ranges[i].name;
    }
    return nullptr;
}

std::uint16_t WeekDay(const plat::SystemTime& date)
{
    plat::SystemTime midnight = date;
    midnight.hour = midnight.minute = midnight.second = midnight.milliseconds = 0;
    // The trip to epoch milliseconds and back works the weekday out from the date, whatever
    // dayOfWeek the caller's value held.
    const int sundayIsZero = plat::systemTimeFromEpochMs(plat::epochMs(midnight)).dayOfWeek;
    return static_cast<std::uint16_t>(sundayIsZero == 0 ? 7 : sundayIsZero);
}

plat::SystemTime SteppedStart(const plat::SystemTime& first, std::uint32_t k, std::uint32_t stepSeconds)
{
    // The product is taken in double because it can pass 32 bits: k = 100000 with a step of 86400
    // is 8640000000 seconds.
    plat::SystemTime start = AddSeconds(first, static_cast<double>(k) * stepSeconds);
    start.dayOfWeek = WeekDay(start);
    return start;
}

bool RetimeSection(SectionPoint& section, const plat::SystemTime& start)
{
    section.start = start;
    // The shared block is filled from this section before the write, so no duration or end reason
    // of another section stays in it.
    g_SectionTime.start = start;
    g_SectionTime.durationSamples = section.duration;
    g_SectionTime.endReason = section.endReason;
    const plat::WithBoxes<std::uint32_t> written = UpdateSectionSettings(BitSectionTime, &section);
    tellBoxes(0, written.boxes);
    return written.value == BitSectionTime;
}

void RetimeAllSections(const plat::SystemTime& first, std::uint32_t stepSeconds)
{
    SectionPoint* const current = g_CurrentSection;
    std::uint32_t k = 0;
    for (SectionPoint* section = FirstSection(); section; section = SectionNext(section), ++k) {
        // Each section is made current while its block is rewritten. A failed rewrite does not
        // stop the walk, and k still counts that section, so the later starts keep their places.
        g_CurrentSection = section;
        RetimeSection(*section, SteppedStart(first, k, stepSeconds));
    }
    g_CurrentSection = current;
}
