/*
 * Rebuilds the click-file events from the numbers stored in click headers, walks the links between
 * events and decides whether an event falls in a chosen period. Periods are compared as day-based
 * times, so sample counts, seconds and minutes are turned into days first. The rebuild deletes
 * every click-file event, so a pointer to one taken earlier must not be used after it.
 */
#include "session/Events.h"

#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/TimeRoutines.h"
#include "session/OfflineEvent.h"

#include <vector>

namespace {

// A period in days with both ends belonging to it.
struct DayRange {
    double from = 0.0;
    double to = 0.0;
};

bool Overlaps(const TOfflineEvent& event, DayRange range)
{
    const TOfflineEventInfo& info = event.Info();
    // Touching is enough: an event that ends exactly when the range begins overlaps it.
    return info.EndDate >= range.from && info.StartDate <= range.to;
}

double SectionSeconds(const SectionPoint& section)
{
    // Without a sample rate the length is 0, and the section shrinks to the instant of its start.
    const double rate = g_InputWaveFormat.samplesPerSec;
    return rate > 0.0 ? section.duration / rate : 0.0;
}

DayRange SectionDays(const SectionPoint& section)
{
    const double start = SystemTimeToDays(section.start);
    // A day has 86,400 seconds, so a section of 43,200 seconds ends 0.5 after its start.
    return {start, start + SectionSeconds(section) / 86400.0};
}

} // namespace

std::string FileNameOnly(const std::string& path)
{
    // The last separator of either kind counts, so data\day1/a.clk gives a.clk; a path that ends
    // in a separator gives an empty name.
    const auto cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

int RebuildEventsFromClicks()
{
    // The numbers are taken before the old events go: deleting an event
    // detaches its clicks, which clears their event numbers.
    struct Label {
        OldClick* click;
        std::uint16_t id;
        std::uint8_t colour;
    };
    std::vector<Label> labels;
    for (OldClick* click = OldClick::Oldest(); click; click = click->Newer()) {
        const ClickHeader& header = click->HeaderSet(1);
        // Number 0 means that the click belongs to no event.
        if (header.EventId != 0)
            labels.push_back({click, header.EventId, header.EventColour});
    }
    DeleteAllOfflineEvents(EventKindFile);
    int made = 0;
    for (const Label& label : labels) {
        TOfflineEvent* event = FindOfflineEvent(EventKindFile, label.id);
        // The first click with a number makes the event and gives it its colour; later ones join
        // it and their colour is not looked at. Clicks numbered 4, 7, 4 make two events.
        if (!event) {
            TOfflineEventInfo info;
            info.Id = label.id;
            info.Colour = label.colour;
            event = new TOfflineEvent(EventKindFile, info);
            ++made;
        }
        label.click->SetEvent(EventKindFile, event);
        // The headers say what the file holds; nothing needs writing back.
        // A click the file could not take yet still has to go whole.
        if (!label.click->WaitsForRoom())
            label.click->SetModified(ModifiedSet1, false);
    }
    return made;
}

TOfflineEvent* FollowEventLink(TOfflineEvent* event, std::uint32_t kind, const TOfflineEvent* start)
{
    if (!event)
        return nullptr;
    // The starting event counts as visited, so a link back to it ends the walk even when start is
    // another event or null.
    std::vector<const TOfflineEvent*> visited{event};
    for (;;) {
        const std::int32_t link = event->Info().linkEvent;
        // Event numbers have 16 bits. Without this check the cast below would wrap, and a link to
        // 65537 would find event 1.
        if (link <= 0 || link > 65535)
            return event;
        TOfflineEvent* next = FindOfflineEvent(kind, static_cast<std::uint16_t>(link));
        if (!next || next == start)
            return event;
        // With links 1 to 2, 2 to 3 and 3 to 2, the walk from 1 ends at 3.
        for (const TOfflineEvent* seen : visited)
            if (seen == next)
                return event;
        visited.push_back(next);
        event = next;
    }
}

bool EventInSelection(const TOfflineEvent& event, std::uint32_t mode, const std::string& filePath,
                      std::int32_t minutes)
{
    switch (mode) {
    case 1: {
        // A match by file name needs no times. Otherwise the period runs from the start of the
        // first section to the end of the last, gaps between sections included.
        if (event.SpansFile(FileNameOnly(filePath)))
            return true;
        const SectionPoint* first = FirstSection();
        const SectionPoint* last = LastSection();
        if (!first || !last)
            return false;
        return Overlaps(event, {SystemTimeToDays(first->start), SectionDays(*last).to});
    }
    case 2:
        return g_CurrentSection && Overlaps(event, SectionDays(*g_CurrentSection));
    case 3: {
        if (!g_CurrentSection)
            return false;
        // The display's start time and window length are in seconds and its start counts from the
        // section's start, while minutes are divided by 1,440: 36 minutes widen the range by 0.025
        // days on each side.
        const double start = SystemTimeToDays(g_CurrentSection->start) + g_DisplayParams.startTime / 86400.0;
        const double widen = minutes / 1440.0;
        return Overlaps(event, {start - widen, start + g_DisplayParams.windowLength / 86400.0 + widen});
    }
    default:
        return true;
    }
}
