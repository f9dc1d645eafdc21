// The jump to an event that the event manager asks for (MainMsgOpenEvent):
// the event's click file is opened when it is another file of the open
// file's folder, and once it is open the bearing/time display shows the
// section and the moment where the event starts.
//
// The second half runs from a message the client posts to itself after
// opening the other file, so that the file is fully open first. That
// message names the event by its storage kind and identifier, never by
// its address: opening a file can rebuild the event lists, and the event
// is looked up again (and the jump dropped when it is gone).
//
// Threads: GUI thread only.
#pragma once
#include <cstdint>

// Posted by the client to itself: wParam the storage kind, lParam the
// event's identifier.
inline constexpr std::uint32_t MainMsgOpenEventAgain = 1535;

// Where the display starts, in seconds from the section start, to show an
// event that starts `seconds` into a section of `sectionSeconds` whole
// seconds, with a span of `span` seconds: a tenth of the span (whole
// seconds) before the event, no later than the span before the section end
// when the section fills the span, and never before the section start.
float EventDisplayStart(double seconds, std::int32_t span, std::uint32_t sectionSeconds);
