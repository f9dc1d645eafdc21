// Presses a key combination in a window as the user would, for tests and
// scripted runs: it takes the way of a key from the desktop, so the
// window's accelerators see it before the control with the focus does.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"

#include <string>

namespace plat {

// keys in portable text: "Ctrl+N", "F1", "Escape". The window's top-level
// window is made the active one first. False when the window is unknown or
// the keys cannot be read.
bool pressKeys(WindowHandle window, const std::string& keys);

} // namespace plat
