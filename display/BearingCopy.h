// The copies of the displays to the clipboard: the size on paper of a copy,
// its client rectangle in hundredths of a millimetre, from the screen's size
// in millimetres and in pixels, each axis on its own, so that the picture
// keeps the window's proportions on a screen whose pixels are not square;
// and the copy itself.
#pragma once
#include "platform/gdi/Clipboard.h"
#include "platform/gdi/Geometry.h"
#include "platform/ui/ScreenMetrics.h"

#include <string>

// Right and bottom of the client rectangle scaled and truncated; zero for a
// screen that does not know its size.
plat::Size PictureBounds(const plat::Rect& client, const plat::ScreenMetrics& screen);

// What draw draws on the client rectangle's size, put on the clipboard as a
// picture with that description, sized on paper by PictureBounds on the
// window's screen. False when there is no clipboard.
bool CopyPicture(plat::WindowHandle window, const plat::Rect& client, const std::string& description,
                 const plat::DrawFunction& draw);
