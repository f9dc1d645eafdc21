// Message numbers between the acquisition thread and the main window.
#pragma once
#include "platform/core/Message.h"

#include <cstdint>

// Thread messages to the acquisition thread.
inline constexpr std::uint32_t AdcMsgStart = 1227;
inline constexpr std::uint32_t AdcMsgStop = 1228;
inline constexpr std::uint32_t AdcMsgQuit = 1229;
// To the hidden acquisition window.
inline constexpr std::uint32_t AdcMsgQuery = 1230;
inline constexpr std::uint32_t AdcMsgGetBuffer = 1231;
inline constexpr std::uint32_t AdcMsgRelease = 1239;
// To the main window.
inline constexpr std::uint32_t AdcMsgWindow = 1226;
inline constexpr std::uint32_t AdcMsgStatus = 1232;
inline constexpr std::uint32_t AdcMsgBuffer = 1233;
inline constexpr std::uint32_t AdcMsgError = 1237;

// Class name of the acquisition thread's hidden window.
inline constexpr const char* AdcWindowClass = "VelmoraADCWndClass";
