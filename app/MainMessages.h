// Messages addressed to the main window (the MDI client).
#pragma once
#include <cstdint>

inline constexpr std::uint32_t MainMsgOpenStartupFile = 1046;
inline constexpr std::uint32_t MainMsgGpsData = 1047;
inline constexpr std::uint32_t MainMsgDbStatus = 1049;
inline constexpr std::uint32_t MainMsgFileRollover = 1050;
inline constexpr std::uint32_t MainMsgPipeSection = 1051;
inline constexpr std::uint32_t MainMsgRestart = 1125;
inline constexpr std::uint32_t MainMsgDetectorCommand = 1434;
inline constexpr std::uint32_t MainMsgDetectorStatus = 1435;
inline constexpr std::uint32_t MainMsgOpenEvent = 1534;
inline constexpr std::uint32_t MainMsgBulkAnalysis = 1574;
