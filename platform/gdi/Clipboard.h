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

// What a picture says of itself: a description, and its size on paper in
// millimetres, to which the drawing's pixels are stretched (so a picture
// taken on a screen whose pixels are not square keeps its proportions).
// A size of 0 leaves one pixel a 96th of an inch.
struct PictureInfo {
    std::string description;
    double widthMm = 0.0;
    double heightMm = 0.0;
};

// False when there is no clipboard to copy to.
bool copyToClipboard(int width, int height, const DrawFunction& draw);
bool copyToClipboard(int width, int height, const DrawFunction& draw, const PictureInfo& info);

// The SVG text of a drawing, as copyToClipboard puts it on the clipboard.
std::string drawingToSvg(int width, int height, const DrawFunction& draw);
std::string drawingToSvg(int width, int height, const DrawFunction& draw, const PictureInfo& info);

// The SVG picture the clipboard holds; empty when it holds none.
std::string clipboardSvg();

} // namespace plat
