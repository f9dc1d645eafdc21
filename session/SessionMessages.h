// Messages the session posts to the main window (the MDI client).
#pragma once
#include <cstdint>

// The effort database's status after a row (EffortDatabase.h); wParam the status.
inline constexpr std::uint32_t MainMsgDbStatus = 1049;
