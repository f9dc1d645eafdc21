// Copies a drawing to the clipboard as a picture: the draw function runs on
// a context of the given size and the result goes on the clipboard as both a
// scalable picture (SVG) and a bitmap (PNG), which a word processor or
// painting program can paste.
//
// Threads: GUI thread only.
#pragma once
#include "platform/gdi/DrawContext.h"

#include <functional>
#include <string>

namespace plat {

using DrawFunction = std::function<void(DrawContext&)>;

// False when there is no clipboard to copy to.
bool copyToClipboard(int width, int height, const DrawFunction& draw);

// The SVG text of a drawing, as copyToClipboard puts it on the clipboard.
std::string drawingToSvg(int width, int height, const DrawFunction& draw);

} // namespace plat
