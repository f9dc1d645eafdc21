// Message numbers a wave device posts to its window, with their usual values:
// one completion message per buffer (lParam = the WaveBuffer*, wParam = the
// device's handle), plus one when the device opens and one when it closes.
#pragma once
#include <cstdint>

namespace plat {

constexpr std::uint32_t MM_WOM_OPEN = 0x3BB;
constexpr std::uint32_t MM_WOM_CLOSE = 0x3BC;
constexpr std::uint32_t MM_WOM_DONE = 0x3BD;   // a played buffer comes back
constexpr std::uint32_t MM_WIM_OPEN = 0x3BE;
constexpr std::uint32_t MM_WIM_CLOSE = 0x3BF;
constexpr std::uint32_t MM_WIM_DATA = 0x3C0;   // a recorded buffer comes back

} // namespace plat
