// The event lists of the display options and text output forms: five
// columns, and one row per event with its colour dot.
//
// Threads: GUI thread only.
#pragma once
#include <array>

namespace plat {
class ListView;
}
class TOfflineEvent;

inline constexpr std::array<const char*, 5> kEventListColumns{"Start", "End", "Id", "Species", "Clicks"};

// Adds the event's row: start date and time beside the dot of its colour
// (the list holds BuildColourDotImageList's images), end time, id, species
// and click count. The row's index.
int AddEventRow(plat::ListView& list, const TOfflineEvent& event);
