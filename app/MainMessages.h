// Messages addressed to the main window (the MDI client); those that the
// acquisition thread passes on are numbered with its own messages.
#pragma once
#include "acquisition/AdcMessages.h"
#include "session/SessionMessages.h"

#include <cstdint>

inline constexpr std::uint32_t MainMsgOpenStartupFile = 1046;
inline constexpr std::uint32_t MainMsgGpsData = 1047;
inline constexpr std::uint32_t MainMsgFileRollover = 1050;
// wParam the signal (SIGTERM, SIGHUP, SIGINT) that asks the program to end.
inline constexpr std::uint32_t MainMsgEndSignal = 1053;
// Events changed since the window last showed them (FollowEventsLater).
inline constexpr std::uint32_t MainMsgEventsChanged = 1055;
inline constexpr std::uint32_t MainMsgRestart = 1125;
inline constexpr std::uint32_t MainMsgDetectorStatus = 1435;
inline constexpr std::uint32_t MainMsgOpenEvent = 1534;
inline constexpr std::uint32_t MainMsgBulkAnalysis = 1574;
