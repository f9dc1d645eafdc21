// The plot symbols every click is drawn with: thirteen shapes chosen by a
// small number, the routines that draw them centred on a point with the
// pen and brush already selected, and the lookups that turn a symbol name
// or marker letter and a colour letter (as classifier functions give them)
// into a symbol number and a colour.
//
// Two drawing routines exist because two kinds of caller draw symbols: the
// plots (DrawSymbol: closed shapes as paths, a point in the pen's colour)
// and the image lists and previews of the forms (DrawSymbolOnCanvas: closed
// shapes as polygons or polylines, a point in the brush's colour). The
// geometry is the same.
//
// Threads: stateless; any thread, on a context it alone uses.
#pragma once
#include "platform/gdi/Colour.h"

#include <string_view>

namespace plat {
class DrawContext;
}

enum PlotSymbol : int {
    SymbolNone = 0,
    SymbolCross = 4,
    SymbolDiagonalCross = 5,
    SymbolSquare = 6,
    SymbolTriangleUp = 7,
    SymbolCircle = 8,
    SymbolDiamond = 9,
    SymbolPoint = 10,
    SymbolStar = 11,
    SymbolTriangleDown = 12,
    SymbolTriangleLeft = 13,
    SymbolTriangleRight = 14,
    SymbolPentagon = 15,
    SymbolHexagon = 16,
};

// One symbol centred on (x, y) in a box of width x height pixels. Numbers
// without a shape of their own draw the circle, filled whatever fill says.
void DrawSymbol(plat::DrawContext& dc, int x, int y, int symbol, int width, int height, bool fill);
void DrawSymbolOnCanvas(plat::DrawContext& dc, int x, int y, int symbol, int width, int height, bool fill);

// Polygon symbols: n vertices (unit offsets, y upwards) scaled by the
// half-extents; as a path for the plots, as a polygon or polyline for forms.
void DrawSymbolPath(plat::DrawContext& dc, int x, int y, int n, float hw, float hh, const float* xs,
                    const float* ys, bool fill);
void CanvasSymbolPolygon(plat::DrawContext& dc, int x, int y, int n, float hw, float hh, const float* xs,
                         const float* ys, bool fill);

// Symbol number of a name or marker letter (case ignored, whole text); 0
// for any other text.
int SymbolFromName(std::string_view text);
// Colour of a one-letter colour code (r g b c m y k, case ignored); black
// for any other text.
plat::ColourRef ColourFromMatlabCode(std::string_view text);
// Whole-text comparison ignoring case: -1, 0 or 1.
int CompareNoCase(std::string_view a, std::string_view b);
