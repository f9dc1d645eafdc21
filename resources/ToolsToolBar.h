// The "Tools" tool bar, left to right: command buttons with the program's
// pictures (resources/Icons.h), separators of a width in pixels, and the two
// text gadgets (input device with sample rate, section counter). Hints come
// from the string table by command id.
//
// Threads: constant data, read on the GUI thread when the frame is built.
#pragma once
#include "platform/ui/ToolBarTable.h"

#include <cstdint>

namespace res {

inline constexpr std::uint32_t InputDeviceGadgetId = 5518;
inline constexpr std::uint32_t SectionCountGadgetId = 5519;

plat::ToolBarTable ToolsToolBar();

} // namespace res
