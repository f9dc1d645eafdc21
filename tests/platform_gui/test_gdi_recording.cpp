// The recording context writes every call as it was made, so drawing code
// can be checked call by call without pixels.
#include "platform/gdi/RecordingContext.h"

#include <gtest/gtest.h>

#include <array>

using namespace plat;

// Calls a RecordingContext directly and compares the strings it keeps, in order, with the expected
// list. Drawing calls, path brackets and state changes share one list, while drawingCalls gives
// the drawing alone. The context also tracks the current position and the selected objects, which
// the tests read back.
TEST(RecordingContext, RecordsLinesShapesAndPathsAsCalled)
{
    RecordingContext dc;
    dc.moveTo(45, 50);
    dc.lineTo(55, 50);
    dc.ellipse(45, 45, 55, 55);
    dc.beginPath();
    dc.moveTo(45, 52);
    dc.lineTo(50, 45);
    dc.endPath();
    dc.strokeAndFillPath();
    const std::array<Point, 3> pts{{{1, 2}, {3, 4}, {5, 6}}};
    dc.polygon(pts);
    dc.polyline(pts);
    dc.rectangle(0, 0, 10, 10);
    dc.fillRect({0, 0, 4, 4}, BrushStyle{rgb(255, 0, 0)});
    dc.setPixel(3, 4, rgb(255, 0, 0));
    dc.textOut(2, 3, "Bearing");

    const std::vector<std::string> expected{
        "MoveTo(45,50)", "LineTo(55,50)", "Ellipse(45,45,55,55)", "BeginPath", "MoveTo(45,52)",
        "LineTo(50,45)", "EndPath", "StrokeAndFillPath", "Polygon(1,2 3,4 5,6)", "Polyline(1,2 3,4 5,6)",
        "Rectangle(0,0,10,10)", "FillRect(0,0,4,4,0x0000FF)", "SetPixel(3,4,0x0000FF)",
        "TextOut(2,3,\"Bearing\")"};
    EXPECT_EQ(dc.calls(), expected);
    // Left by the LineTo inside the path; the shapes and text that follow do not move it.
    EXPECT_EQ(dc.currentPosition(), (Point{50, 45}));
}

TEST(RecordingContext, SelectionsReturnThePreviousObjectAndGuardsPutItBack)
{
    RecordingContext dc;
    const PenStyle red{rgb(255, 0, 0), 2, PenDot};
    {
        SelectedPen pen(dc, red);
        SelectedBrush brush(dc, BrushStyle{rgb(0, 0, 255), BrushHollow});
        EXPECT_EQ(dc.pen(), red);
        dc.lineTo(1, 1);
    }
    // The guards are destroyed in reverse order, so the list shows the brush restored before the
    // pen.
    EXPECT_EQ(dc.pen(), PenStyle{});
    EXPECT_EQ(dc.selectFont(FontStyle{"Univers", 0, FontBold, false, 900}), FontStyle{});
    dc.setTextAlign({TextHAlign::Centre, TextVAlign::Baseline});
    dc.setBackgroundMode(BackgroundMode::Transparent);
    // The corners are given in reverse and recorded in order, as ClipRect(0,0,10,10).
    dc.setClipRect({10, 10, 0, 0});

    const std::vector<std::string> expected{
        "SelectPen(0x0000FF,2,dot)", "SelectBrush(0xFF0000,hollow)", "LineTo(1,1)",
        "SelectBrush(0xFFFFFF,solid)", "SelectPen(0x000000,1,solid)", "SelectFont(\"Univers\",0,700,900)",
        "SetTextAlign(centre,baseline)", "SetBackgroundMode(transparent)", "ClipRect(0,0,10,10)"};
    EXPECT_EQ(dc.calls(), expected);
    // Selections, text settings and the clip are left out, so only the line remains.
    EXPECT_EQ(dc.drawingCalls(), std::vector<std::string>{"LineTo(1,1)"});
}

TEST(RecordingContext, ColourHelpersKeepRedInTheLowByte)
{
    static_assert(rgb(255, 0, 0) == 0x0000FF);
    static_assert(rgb(0, 0, 255) == 0xFF0000);
    // Red 0x12 stays in place, green 0x34 moves up 8 bits and blue 0x56 16 bits, giving 0x563412.
    static_assert(rgb(0x12, 0x34, 0x56) == 0x563412);
    static_assert(redOf(0x563412) == 0x12 && greenOf(0x563412) == 0x34 && blueOf(0x563412) == 0x56);
    // Values above a byte wrap rather than spill into the next colour.
    static_assert(rgb(256, 0, 0) == 0);
}
