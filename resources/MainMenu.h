// Menu resource 100: the main window's menu bar, in order; a pop-up's items
// follow its Popup entry up to the matching End. Hints come from the string
// table by command id.
//
// Accelerator table 100: the main window's keys, after the desktop's
// conventions (Ctrl+N New, Ctrl+O Open, Ctrl+S Save, Ctrl+W Close, Ctrl+Q
// Exit, F1 Help contents); the menus show each beside its item.
//
// Threads: constant data, read on the GUI thread when the frame is built.
#pragma once
#include "platform/ui/AcceleratorTable.h"
#include "platform/ui/MenuTable.h"

#include <cstdint>

namespace res {

inline constexpr std::uint32_t MainMenuId = 100;
inline constexpr std::uint32_t MainAcceleratorsId = 100;

plat::MenuTable MainMenu();
plat::AcceleratorTable MainAccelerators();

} // namespace res
