// Menu resource 100: the main window's menu bar, in order; a pop-up's items
// follow its Popup entry up to the matching End. Hints come from the string
// table by command id.
//
// Threads: constant data, read on the GUI thread when the frame is built.
#pragma once
#include "platform/ui/MenuTable.h"

#include <cstdint>

namespace res {

inline constexpr std::uint32_t MainMenuId = 100;

plat::MenuTable MainMenu();

} // namespace res
