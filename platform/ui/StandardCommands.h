// Command ids the platform layer handles itself: the frame's Exit and the
// MDI client's window arrangement.
#pragma once
#include <cstdint>

namespace plat {

constexpr std::uint32_t CmExit = 24310;             // frame: close the main window
constexpr std::uint32_t CmCascadeChildren = 24361;  // MDI client
constexpr std::uint32_t CmTileChildren = 24362;     // MDI client
constexpr std::uint32_t CmCloseChildren = 24365;    // MDI client

} // namespace plat
