// When a window's redraw reaches the screen: before the call returns, or
// with the window's next frame (about 16 ms), together with whatever else
// it paints then.
#pragma once
#include "platform/ui/PaintWindow.h"

enum class PaintWhen { Now, AtFrame };

// The whole window painted again, at the time asked.
inline void PaintAgain(plat::PaintWindow& window, PaintWhen when)
{
    window.invalidate();
    if (when == PaintWhen::Now)
        window.repaintNow();
}
