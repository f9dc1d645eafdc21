// When a window's redraw reaches the screen: before the call returns, or
// with the window's next frame (about 16 ms), together with whatever else
// it paints then.
#pragma once

enum class PaintWhen { Now, AtFrame };
