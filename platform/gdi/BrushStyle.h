// A brush as a plain value: colour (0x00BBGGRR), fill style and, for a
// hatched brush, the hatch pattern. The drawing context turns it into a real
// brush when it draws. Any thread.
#pragma once
#include "platform/gdi/PenStyle.h"

namespace plat {

enum BrushFill : int {
    BrushSolid = 0,
    BrushHollow = 1,     // fills nothing
    BrushHatched = 2,    // lines of colour over a clear background
};

enum BrushHatch : int {
    HatchHorizontal = 0,
    HatchVertical = 1,
    HatchForwardDiagonal = 2,
    HatchBackwardDiagonal = 3,
    HatchCross = 4,
    HatchDiagonalCross = 5,
};

struct BrushStyle {
    ColourRef colour = 0;
    int style = BrushSolid;
    int hatch = HatchHorizontal;   // used by BrushHatched only
    bool operator==(const BrushStyle&) const = default;
};

} // namespace plat
