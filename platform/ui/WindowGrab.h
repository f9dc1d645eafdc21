// Saves what a window shows to a PNG file, for tests and debugging.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"

#include <string>

namespace plat {

// False when the window is unknown or the file cannot be written.
bool grabWindowToPng(WindowHandle window, const std::string& path);

} // namespace plat
