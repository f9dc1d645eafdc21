// The connection to the display lost (the X server ended, the remote
// session went away). The toolkit then ends the process by itself, from
// inside its loop, through exit(): nothing of the program's is kept, and
// exit()'s handlers wait for threads that nobody told to end, so that the
// process hangs on and no longer answers SIGTERM (its message waits for a
// loop that does not run any more).
//
// While a watch exists, the GUI thread runs the given end first, at the
// moment the toolkit finds the display gone, and the process then ends
// with the given exit code, without going back to the toolkit (also when
// the toolkit finds the display gone again during the end, which then
// cannot finish).
// From the loss on, the pumps of this layer handle the program's messages
// but no longer turn the toolkit's loop (there is no display to take
// events from), the progress pop-up is not shown and the main window's
// title is not changed on the display (those requests would end the
// process at once). Only the X display is watched; on other platforms the
// watch does nothing.
//
// Threads: construct and destroy on the GUI thread; one watch at a time.
#pragma once
#include <functional>

namespace plat {

class DisplayLossWatch {
public:
    // The end may destroy the watch.
    DisplayLossWatch(int exitCode, std::function<void()> end);
    ~DisplayLossWatch();
    DisplayLossWatch(const DisplayLossWatch&) = delete;
    DisplayLossWatch& operator=(const DisplayLossWatch&) = delete;
};

// True once the display was found gone.
bool displayLost();

} // namespace plat
