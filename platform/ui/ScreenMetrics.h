// The size of the screen a window is on, in millimetres and in pixels, for
// pictures that are to keep their size and proportions on paper.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"

namespace plat {

struct ScreenMetrics {
    double widthMm = 0.0;
    double heightMm = 0.0;
    int widthPixels = 0;
    int heightPixels = 0;
};

// The screen of the window (the primary screen when the window is unknown or
// not shown); all zero without a screen.
ScreenMetrics screenMetrics(WindowHandle window);

} // namespace plat
