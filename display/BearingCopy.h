// The size on paper of a copy of the display: its client rectangle in
// hundredths of a millimetre, from the screen's size in millimetres and in
// pixels, each axis on its own, so that the picture keeps the window's
// proportions on a screen whose pixels are not square.
#pragma once
#include "platform/gdi/Geometry.h"
#include "platform/ui/ScreenMetrics.h"

// Right and bottom of the client rectangle scaled and truncated; zero for a
// screen that does not know its size.
plat::Size PictureBounds(const plat::Rect& client, const plat::ScreenMetrics& screen);
