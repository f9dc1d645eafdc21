/*
 * Draws plot symbols around a centre pixel and translates names and colour letters into symbol
 * numbers and colours. DrawSymbol and DrawSymbolOnCanvas share the sizes, the vertex tables and
 * DrawOpenShape, which gets the first try at each symbol. What it declines is drawn as a device
 * path by the one and as a polygon or polyline by the other. The drawing uses the pen and brush
 * already selected in the context.
 */
#include "display/PlotSymbols.h"

#include "platform/gdi/DrawContext.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <span>
#include <vector>

namespace {

struct VertexTable {
    int n;
    const float* xs;
    const float* ys;
};

// Vertices lie on or near a unit circle with y pointing up; Vertex scales them by the half-extents
// and flips y for the screen.
constexpr float kTriUpX[] = {0.0f, 0.866f, -0.866f};
constexpr float kTriUpY[] = {1.0f, -0.5f, -0.5f};
constexpr float kTriDownX[] = {0.0f, 0.866f, -0.866f};
constexpr float kTriDownY[] = {-1.0f, 0.5f, 0.5f};
constexpr float kTriLeftX[] = {-1.0f, 0.5f, 0.5f};
constexpr float kTriLeftY[] = {0.0f, 0.866f, -0.866f};
constexpr float kTriRightX[] = {1.0f, -0.5f, -0.5f};
constexpr float kTriRightY[] = {0.0f, 0.866f, -0.866f};
constexpr float kPentX[] = {0.0f, 0.951f, 0.588f, -0.588f, -0.951f};
constexpr float kPentY[] = {1.0f, 0.309f, -0.809f, -0.809f, 0.309f};
// These points serve twice: as the hexagon's corners and as the tips of the star's six rays.
constexpr float kHexX[] = {1.0f, 0.5f, -0.5f, -1.0f, -0.5f, 0.5f};
constexpr float kHexY[] = {0.0f, 0.866f, 0.866f, 0.0f, -0.866f, -0.866f};

// The polygon symbols' tables; n 0 for any other number.
VertexTable PolygonOf(int symbol)
{
    switch (symbol) {
    case SymbolTriangleUp: return {3, kTriUpX, kTriUpY};
    case SymbolTriangleDown: return {3, kTriDownX, kTriDownY};
    case SymbolTriangleLeft: return {3, kTriLeftX, kTriLeftY};
    case SymbolTriangleRight: return {3, kTriRightX, kTriRightY};
    case SymbolPentagon: return {5, kPentX, kPentY};
    case SymbolHexagon: return {6, kHexX, kHexY};
    default: return {0, nullptr, nullptr};
    }
}

// Half-extents: at least one pixel, the division truncating first.
float HalfExtent(int size)
{
    // A size of 7 gives 3, and sizes of 1, 0 or less give 1, so a symbol never shrinks to nothing.
    return static_cast<float>(std::max(1, size / 2));
}

int Trunc(float value)
{
    return static_cast<int>(value);
}

plat::Point Vertex(int x, int y, float u, float v, float hw, float hh)
{
    // The cast cuts after the centre is added, so the two sides can differ by a pixel: around x =
    // 100 with a half-width of 5, 0.866 gives 104.33 and thus 104, but -0.866 gives 95.67 and thus
    // 95.
    return {Trunc(static_cast<float>(x) + u * hw), Trunc(static_cast<float>(y) - v * hh)};
}

// The closed outlines of square and diamond, first point repeated.
std::array<plat::Point, 5> SquarePoints(int x, int y, int hw, int hh)
{
    return {{{x - hw, y - hh}, {x - hw, y + hh}, {x + hw, y + hh}, {x + hw, y - hh}, {x - hw, y - hh}}};
}

std::array<plat::Point, 5> DiamondPoints(int x, int y, int hw, int hh)
{
    return {{{x, y - hh}, {x + hw, y}, {x, y + hh}, {x - hw, y}, {x, y - hh}}};
}

void StrokeOrFill(plat::DrawContext& dc, bool fill)
{
    if (fill)
        dc.strokeAndFillPath();
    else
        dc.strokePath();
}

void PathThrough(plat::DrawContext& dc, const std::array<plat::Point, 5>& points, bool fill)
{
    dc.beginPath();
    dc.moveTo(points[0]);
    for (std::size_t i = 1; i < points.size(); ++i)
        dc.lineTo(points[i]);
    dc.endPath();
    StrokeOrFill(dc, fill);
}

void PolygonOrPolyline(plat::DrawContext& dc, std::span<const plat::Point> points, bool fill)
{
    // A polyline does not close itself, so callers pass the first point again at the end.
    if (fill)
        dc.polygon(points);
    else
        dc.polyline(points);
}

// Shapes both routines draw alike: crosses, star and circle. False for the
// closed shapes and the point, which each routine draws its own way.
bool DrawOpenShape(plat::DrawContext& dc, int x, int y, int symbol, float hw, float hh)
{
    const int w = Trunc(hw), h = Trunc(hh);
    switch (symbol) {
    case SymbolCross:
        dc.moveTo(x - w, y);
        dc.lineTo(x + w, y);
        dc.moveTo(x, y - h);
        dc.lineTo(x, y + h);
        return true;
    case SymbolDiagonalCross:
        dc.moveTo(x - w, y - h);
        dc.lineTo(x + w, y + h);
        dc.moveTo(x + w, y - h);
        dc.lineTo(x - w, y + h);
        return true;
    case SymbolStar:
        for (int i = 0; i < 6; ++i) {
            dc.moveTo(x, y);
            // Rounding up works on the signed value, so opposite rays differ: with a half-width of
            // 5, 2.5 becomes 3 to the right but -2.5 becomes -2 to the left.
            dc.lineTo(x + static_cast<int>(std::ceil(kHexX[i] * hw)), y - static_cast<int>(std::ceil(kHexY[i] * hh)));
        }
        return true;
    case SymbolSquare:
    case SymbolDiamond:
    case SymbolPoint:
        return false;
    default:
        // Any number without a case above or a polygon table is drawn as an ellipse, so false is
        // returned only for shapes the callers handle.
        if (PolygonOf(symbol).n > 0)
            return false;
        dc.ellipse(x - w, y - h, x + w, y + h);
        return true;
    }
}

} // namespace

void DrawSymbolPath(plat::DrawContext& dc, int x, int y, int n, float hw, float hh, const float* xs,
                    const float* ys, bool fill)
{
    if (n <= 0)
        return;
    dc.beginPath();
    // Starting at the last vertex lets the loop close the outline: a triangle runs 2, 0, 1, 2.
    dc.moveTo(Vertex(x, y, xs[n - 1], ys[n - 1], hw, hh));
    for (int i = 0; i < n; ++i)
        dc.lineTo(Vertex(x, y, xs[i], ys[i], hw, hh));
    dc.endPath();
    StrokeOrFill(dc, fill);
}

void CanvasSymbolPolygon(plat::DrawContext& dc, int x, int y, int n, float hw, float hh, const float* xs,
                         const float* ys, bool fill)
{
    if (n <= 0)
        return;
    std::vector<plat::Point> points;
    points.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i < n; ++i)
        points.push_back(Vertex(x, y, xs[i], ys[i], hw, hh));
    // Repeats the first vertex to close the unfilled outline; the early return for n <= 0 ensures
    // there is one.
    points.push_back(points.front());
    PolygonOrPolyline(dc, points, fill);
}

void DrawSymbol(plat::DrawContext& dc, int x, int y, int symbol, int width, int height, bool fill)
{
    const float hw = HalfExtent(width), hh = HalfExtent(height);
    if (DrawOpenShape(dc, x, y, symbol, hw, hh))
        return;
    switch (symbol) {
    case SymbolSquare: PathThrough(dc, SquarePoints(x, y, Trunc(hw), Trunc(hh)), fill); return;
    case SymbolDiamond: PathThrough(dc, DiamondPoints(x, y, Trunc(hw), Trunc(hh)), fill); return;
    // The point takes the pen's colour here, but the brush's in DrawSymbolOnCanvas.
    case SymbolPoint: dc.setPixel(x, y, dc.pen().colour); return;
    default: {
        const VertexTable table = PolygonOf(symbol);
        // Only polygon symbols get this far, as DrawOpenShape has drawn every other number, so the
        // table is not empty.
        DrawSymbolPath(dc, x, y, table.n, hw, hh, table.xs, table.ys, fill);
    }
    }
}

void DrawSymbolOnCanvas(plat::DrawContext& dc, int x, int y, int symbol, int width, int height, bool fill)
{
    const float hw = HalfExtent(width), hh = HalfExtent(height);
    if (DrawOpenShape(dc, x, y, symbol, hw, hh))
        return;
    switch (symbol) {
    case SymbolSquare: PolygonOrPolyline(dc, SquarePoints(x, y, Trunc(hw), Trunc(hh)), fill); return;
    case SymbolDiamond: PolygonOrPolyline(dc, DiamondPoints(x, y, Trunc(hw), Trunc(hh)), fill); return;
    case SymbolPoint: dc.setPixel(x, y, dc.brush().colour); return;
    default: {
        const VertexTable table = PolygonOf(symbol);
        CanvasSymbolPolygon(dc, x, y, table.n, hw, hh, table.xs, table.ys, fill);
    }
    }
}

int CompareNoCase(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The cast matters because toupper is undefined for negative values, which a plain char
        // above 127 can have.
        const int ca = std::toupper(static_cast<unsigned char>(a[i]));
        const int cb = std::toupper(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    // When one text begins the other, the shorter sorts first: "Cross" before "Cross2".
    return a.size() < b.size() ? -1 : 1;
}

int SymbolFromName(std::string_view text)
{
    struct Name {
        std::string_view text;
        int symbol;
    };
    // Several spellings share a number, and case does not count, so "x" and "Cross2" both give 5.
    // Only whole names match.
    static constexpr Name kNames[] = {
        {"Cross", 4}, {"Cross2", 5}, {"Square", 6}, {"Triangle", 7}, {"Circle", 8}, {"Diamond", 9},
        {"None", 0}, {".", 10}, {"O", 8}, {"X", 5}, {"+", 4}, {"*", 11}, {"STAR", 11}, {"S", 6},
        {"D", 9}, {"V", 12}, {"^", 7}, {"<", 13}, {">", 14}, {"p", 15}, {"PENTAGRAM", 15}, {"h", 16},
        {"HEXAGRAM", 16},
    };
    for (const Name& name : kNames)
        if (CompareNoCase(text, name.text) == 0)
            return name.symbol;
    return SymbolNone;
}

plat::ColourRef ColourFromMatlabCode(std::string_view text)
{
    struct Letter {
        std::string_view text;
        plat::ColourRef colour;
    };
    // Colours are stored with blue in the high byte and red in the low one, so "r" is 0x0000FF.
    static constexpr Letter kLetters[] = {
        {"r", 0x0000FF}, {"g", 0x00FF00}, {"b", 0xFF0000}, {"c", 0xFFFF00},
        {"m", 0xFF00FF}, {"y", 0x00FFFF}, {"k", 0x000000},
    };
    for (const Letter& letter : kLetters)
        if (CompareNoCase(text, letter.text) == 0)
            return letter.colour;
    // Text that is not one of the letters, such as "red", gives the same black as "k", so a caller
    // cannot tell them apart.
    return 0x000000;
}
