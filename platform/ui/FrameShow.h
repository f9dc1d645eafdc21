// How the main frame stands on the desktop, for requests that come from
// other programs: whether it is minimised, its restore to the size it had
// before, and bringing it in front of the other windows.
//
// Threads: GUI thread only.
#pragma once

namespace plat {

class Frame;

bool isFrameMinimised(const Frame& frame);
// Back from minimised to the normal or maximised size it had; shown if hidden.
void restoreFrame(Frame& frame);
// Raises the frame above the other windows and asks for the input focus. A
// window manager may refuse the focus: that is the desktop's choice, not an
// error.
void bringFrameToFront(Frame& frame);

} // namespace plat
