// Private to platform_gui: letting the toolkit handle the window system's
// events while the GUI thread is busy in the program's own code, so that
// its windows get on screen, repaint and answer the window system.
//
// Threads: GUI thread only.
#pragma once

namespace plat {

// Handles the toolkit's pending events without user input (which waits)
// and with the program's posted messages held back, so that none of the
// program's handlers runs inside the busy code. A window asked to close
// meanwhile (by the window system, or by the toolkit quitting) stays open
// and is asked again once the GUI thread handles its events outside a
// busy pump; a window hidden by then is left alone.
void pumpWhileBusy();

} // namespace plat
