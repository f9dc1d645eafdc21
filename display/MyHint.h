// The floating hint of manual tracking: a white one-line text without a
// border that the plot pane shows in the display window just below itself
// while a mouse button is held, centred on the mouse.
//
// Threads: GUI thread only.
#pragma once
#include "platform/ui/TextLine.h"

#include <string>

class MyHint {
public:
    static constexpr int kId = 12;

    MyHint(plat::WindowHandle parent, const std::string& text, const plat::Rect& place) : line_(parent, text, place) {}

    void MoveTo(plat::Point topLeft) { line_.moveTo(topLeft); }
    std::string Text() const { return line_.text(); }
    plat::Rect Place() const { return line_.place(); }

private:
    plat::TextLine line_;
};
