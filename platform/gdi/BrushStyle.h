// A brush as a plain value: colour (0x00BBGGRR) and fill style. The drawing
// context turns it into a real brush when it draws. Any thread.
#pragma once
#include "platform/gdi/PenStyle.h"

namespace plat {

enum BrushFill : int {
    BrushSolid = 0,
    BrushHollow = 1,
};

struct BrushStyle {
    ColourRef colour = 0;
    int style = BrushSolid;
    bool operator==(const BrushStyle&) const = default;
};

} // namespace plat
