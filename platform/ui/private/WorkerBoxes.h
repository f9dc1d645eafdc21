// Private to platform_gui: message boxes that worker threads asked for stay
// open, unowned, until the user closes them; the application object deletes
// those still open when it ends.
#pragma once

namespace plat {

// The object name of such a box.
extern const char* const kWorkerBoxName;

} // namespace plat
