// A one-line text on a white ground without a border, placed by pixel on
// the client area of a window and moved by the program; it takes no input.
// It goes with this object or with its parent window, whichever goes first.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"
#include "platform/gdi/Geometry.h"

#include <memory>
#include <string>

namespace plat {

class TextLine {
public:
    TextLine(WindowHandle parent, const std::string& text, const Rect& place);
    ~TextLine();
    TextLine(const TextLine&) = delete;
    TextLine& operator=(const TextLine&) = delete;

    void moveTo(Point topLeft);
    std::string text() const;
    // In the parent's client pixels; empty once the line is gone.
    Rect place() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
