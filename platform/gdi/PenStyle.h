// A pen as a plain value: colour (0x00BBGGRR), width in pixels and line
// style. The drawing context turns it into a real pen when it draws; code
// above the platform layer keeps and compares these values. Any thread.
#pragma once
#include "platform/gdi/Colour.h"

namespace plat {

enum PenLine : int {
    PenSolid = 0,
    PenDash = 1,
    PenDot = 2,
    PenDashDot = 3,
    PenDashDotDot = 4,
    PenNull = 5,
};

struct PenStyle {
    ColourRef colour = 0;
    int width = 1;        // 0 draws one pixel wide, like 1
    int style = PenSolid;
    bool operator==(const PenStyle&) const = default;
};

} // namespace plat
