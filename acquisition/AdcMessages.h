// Message numbers between the acquisition thread, the main window and the
// detection thread. Every number keeps its documented value.
#pragma once
#include "platform/core/Message.h"

#include <cstdint>

// Thread messages to the acquisition thread (wParam and lParam 0).
inline constexpr std::uint32_t AdcMsgStart = 1227;
inline constexpr std::uint32_t AdcMsgStop = 1228;
inline constexpr std::uint32_t AdcMsgQuit = 1229;
// To the hidden acquisition window.
inline constexpr std::uint32_t AdcMsgQuery = 1230;      // sent: wParam frames to pull first, lParam AdcQueryBlock* or 0
inline constexpr std::uint32_t AdcMsgGetBuffer = 1231;  // sent: lParam AdcBufferInfo* or 0
inline constexpr std::uint32_t AdcMsgRelease = 1239;
inline constexpr std::uint32_t AdcMsgReadAhead = 1238;  // posted to itself: read the next part of a WAV file
inline constexpr std::uint32_t AdcMsgNiDaqRead = 1324;
// To the main window.
inline constexpr std::uint32_t AdcMsgWindow = 1226;     // lParam the hidden window
inline constexpr std::uint32_t AdcMsgStatus = 1232;     // lParam the status 0-4
inline constexpr std::uint32_t AdcMsgBuffer = 1233;     // lParam the address of g_AdcBuffer
inline constexpr std::uint32_t AdcMsgError = 1237;      // wParam driver error code, lParam display flags
// To the main window on behalf of others: a command of another program
// (posted on), and the pipe program's section requests (sent on).
inline constexpr std::uint32_t MainMsgPipeSection = 1051;
inline constexpr std::uint32_t MainMsgDetectorCommand = 1434;

// Class name of the acquisition thread's hidden window.
inline constexpr const char* AdcWindowClass = "VelmoraADCWndClass";
