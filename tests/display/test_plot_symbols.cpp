// Plot symbols: names and colour letters, and the calls each shape makes.
#include "display/PlotSymbols.h"
#include "platform/gdi/RecordingContext.h"

#include <gtest/gtest.h>

namespace {

TEST(PlotSymbols, NamesAndColourLetters)
{
    // Matching ignores case, so "Cross2" is found, but a leading space counts as part of the name.
    // Unmatched text, the empty string included, gives 0.
    const std::pair<const char*, int> names[] = {
        {"cross", 4}, {"Cross2", 5}, {"x", 5}, {"star", 11}, {"o", 8}, {"P", 15}, {"h", 16},
        {" Cross", 0}, {"None", 0}, {"^", 7}, {"hexagram", 16}, {"", 0},
    };
    for (auto [text, symbol] : names)
        EXPECT_EQ(SymbolFromName(text), symbol) << text;
    // Colours are 0xBBGGRR as GDI has them, so red sits in the low byte. A single letter is
    // expected: "red" gives 0 although "R" is known.
    EXPECT_EQ(ColourFromMatlabCode("R"), 0x0000FFu);
    EXPECT_EQ(ColourFromMatlabCode("b"), 0xFF0000u);
    EXPECT_EQ(ColourFromMatlabCode("red"), 0u);
    EXPECT_EQ(CompareNoCase("abc", "ABD"), -1);
}

// Draws one symbol centred on (50,50) into a fresh recorder, so expected coordinates read as 50
// plus or minus the half-extent. Both routines share a signature, which lets the flag pick the
// function in one expression.
std::vector<std::string> Drawn(int symbol, int w, int h, bool fill, bool canvas = false)
{
    plat::RecordingContext dc;
    (canvas ? DrawSymbolOnCanvas : DrawSymbol)(dc, 50, 50, symbol, w, h, fill);
    return dc.drawingCalls();
}

TEST(PlotSymbols, ShapesAtTheirCoordinates)
{
    using V = std::vector<std::string>;
    // Half of 10 is 5, so both arms run from 45 to 55.
    EXPECT_EQ(Drawn(4, 10, 10, true), (V{"MoveTo(45,50)", "LineTo(55,50)", "MoveTo(50,45)", "LineTo(50,55)"}));
    EXPECT_EQ(Drawn(7, 10, 10, true),
              (V{"BeginPath", "MoveTo(45,52)", "LineTo(50,45)", "LineTo(54,52)", "LineTo(45,52)", "EndPath",
                 "StrokeAndFillPath"}));
    EXPECT_EQ(Drawn(7, 10, 10, false).back(), "StrokePath");
    const V star = Drawn(11, 10, 10, true);
    EXPECT_EQ(star.size(), 12u);
    EXPECT_EQ(star[3], "LineTo(53,45)");
    // Symbol 8 is the circle; the other numbers here end up as the same ellipse.
    for (int symbol : {0, 3, 8, 17, 99})
        EXPECT_EQ(Drawn(symbol, 10, 10, false), (V{"Ellipse(45,45,55,55)"})) << symbol;
    // Half-extents never fall below one pixel; 7 gives 3.
    EXPECT_EQ(Drawn(4, 0, 1, true)[0], "MoveTo(49,50)");
    EXPECT_EQ(Drawn(4, -5, 1, true)[0], "MoveTo(49,50)");
    EXPECT_EQ(Drawn(4, 7, 1, true)[0], "MoveTo(47,50)");
    // The form routine draws closed shapes as polygons or polylines.
    EXPECT_EQ(Drawn(6, 10, 10, true, true), (V{"Polygon(45,45 45,55 55,55 55,45 45,45)"}));
    EXPECT_EQ(Drawn(6, 10, 10, false, true), (V{"Polyline(45,45 45,55 55,55 55,45 45,45)"}));
}

TEST(PlotSymbols, PointTakesPenOrBrushColour)
{
    plat::RecordingContext dc;
    // Pen and brush get different colours so that the recorded pixel tells which of the two each
    // routine read.
    dc.selectPen({0x0000FF, 1, plat::PenSolid});
    dc.selectBrush({0x00FF00, plat::BrushSolid});
    DrawSymbol(dc, 3, 4, SymbolPoint, 10, 10, true);
    DrawSymbolOnCanvas(dc, 3, 4, SymbolPoint, 10, 10, true);
    EXPECT_EQ(dc.drawingCalls(), (std::vector<std::string>{"SetPixel(3,4,0x0000FF)", "SetPixel(3,4,0x00FF00)"}));
}

} // namespace
