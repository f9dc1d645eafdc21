// The night/day scheme in force: one value for the whole program (1 night,
// 2 day), and the message that carries a change of it to the windows. The
// windows' side (display/NightDay.h) makes the pens and passes the message
// on; a window that only asks which scheme is in force needs no more.
//
// Threads: GUI thread only.
#pragma once
#include <cstdint>

// The night/day scheme message, posted to the program's windows; wParam the
// scheme, lParam 0.
inline constexpr std::uint32_t AppMsgNightDay = 0x103FC;

enum NightDayScheme : int { SchemeNight = 1, SchemeDay = 2 };

// The scheme in force (day until one is stored).
int NightDayScheme();
void StoreNightDayScheme(int scheme);
