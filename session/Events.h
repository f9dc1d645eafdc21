// What the displays and the event lists do with events as a whole:
// rebuilding the click-file events from the headers of loaded clicks,
// following the links between events and the time-period filter of the
// event lists.
//
// Threads: GUI thread only.
#pragma once
#include <cstdint>
#include <string>

class TOfflineEvent;

// Deletes the click-file events and makes them again from the event numbers
// of the clicks in memory (header set 1); the number of events made. The
// clicks' headers are left as stored (nothing is marked to be written).
int RebuildEventsFromClicks();

// Follows linkEvent from event through the list of kind while it names an
// event other than start; stops at an unlinked event, on returning to
// start, or when an event would be visited twice (a cycle that does not
// pass through start). The last event reached.
TOfflineEvent* FollowEventLink(TOfflineEvent* event, std::uint32_t kind, const TOfflineEvent* start);

// Time-period filter of the event lists: mode 0 all, 1 this file, 2 this
// section, 3 the displayed range widened by minutes on both sides; any
// other mode all.
bool EventInSelection(const TOfflineEvent& event, std::uint32_t mode, const std::string& filePath,
                      std::int32_t minutes);

// The name of a path without its folder ('/' or '\' separated).
std::string FileNameOnly(const std::string& path);
