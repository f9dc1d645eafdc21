// A DrawArea draws a part of a picture in that part's own coordinates,
// clipped to it, and puts the context back as it was afterwards.
#include "platform/gdi/ImageSurface.h"
#include "platform/gdi/RecordingContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace plat;

// Draws through a DrawArea and checks the coordinates that reach the context, the clip in force
// and the state left afterwards. Two tests read the calls kept by a RecordingContext, the last one
// looks at painted pixels. The areas live in inner blocks because it is their destruction that
// puts the context back.
TEST(DrawArea, MovesEveryCallAndClipsToTheAreaInsideTheClipInForce)
{
    RecordingContext dc;
    dc.setClipRect({0, 0, 100, 60});
    {
        const DrawArea pane(dc, {20, 30, 120, 90});
        EXPECT_EQ(dc.origin(), (Point{20, 30}));
        EXPECT_EQ(dc.currentPosition(), (Point{0, 0}));
        EXPECT_FALSE(dc.hasClip());
        dc.lineTo(5, 6);
        const std::array<Point, 2> pts{{{1, 2}, {3, 4}}};
        dc.polyline(pts);
        dc.polygon(pts);
        dc.rectangle(0, 0, 10, 10);
        dc.ellipse(1, 1, 3, 3);
        dc.fillRect({0, 0, 4, 4}, BrushStyle{rgb(255, 0, 0)});
        dc.setPixel(3, 4, rgb(255, 0, 0));
        dc.textOut(2, 3, "Rate");
        // Moved by the origin this is {70,30,220,230}; cut to the pane and to the outer clip,
        // {70,30,100,60} is recorded. clipRect() still answers with the rectangle as it was set.
        dc.setClipRect({50, 0, 200, 200});   // still inside the pane and the outer clip
        EXPECT_EQ(dc.clipRect(), (Rect{50, 0, 200, 200}));
        dc.clearClip();
        EXPECT_EQ(dc.currentPosition(), (Point{5, 6}));
        dc.selectPen({rgb(0, 0, 255), 3, PenDash});
    }
    EXPECT_EQ(dc.origin(), (Point{0, 0}));
    EXPECT_EQ(dc.currentPosition(), (Point{0, 0}));
    EXPECT_EQ(dc.clipRect(), (Rect{0, 0, 100, 60}));
    EXPECT_EQ(dc.pen(), PenStyle{});

    // Coordinates are recorded after the move: lineTo(5,6) from origin (20,30) gives 25,36.
    // Colours have red in the low byte, so rgb(255,0,0) reads 0x0000FF.
    const std::vector<std::string> expected{
        "ClipRect(0,0,100,60)", "ClipRect(20,30,100,60)", "LineTo(25,36)", "Polyline(21,32 23,34)",
        "Polygon(21,32 23,34)", "Rectangle(20,30,30,40)", "Ellipse(21,31,23,33)", "FillRect(20,30,24,34,0x0000FF)",
        "SetPixel(23,34,0x0000FF)", "TextOut(22,33,\"Rate\")", "ClipRect(70,30,100,60)", "ClipRect(20,30,100,60)",
        "SelectPen(0xFF0000,3,dash)", "ClipRect(0,0,100,60)"};
    // Only as many calls as expected are compared; the pen's return is checked through pen()
    // above.
    const std::vector<std::string> calls(dc.calls().begin(), dc.calls().begin() + expected.size());
    EXPECT_EQ(calls, expected);
}

TEST(DrawArea, NestedAreasAddTheirOrigins)
{
    RecordingContext dc;
    {
        const DrawArea outer(dc, {10, 10, 50, 50});
        const DrawArea inner(dc, {5, 5, 100, 100});
        EXPECT_EQ(dc.origin(), (Point{15, 15}));
        dc.rectangle(0, 0, 1, 1);
    }
    EXPECT_FALSE(dc.hasClip());
    EXPECT_EQ(dc.drawingCalls(), std::vector<std::string>{"Rectangle(15,15,16,16)"});
    // Searched from the end: no clip was set before the areas, so the last clip call must remove
    // it.
    const auto lastClip = std::find_if(dc.calls().rbegin(), dc.calls().rend(),
                                       [](const std::string& call) { return call.find("Clip") != std::string::npos; });
    ASSERT_NE(lastClip, dc.calls().rend());
    EXPECT_EQ(*lastClip, "ClearClip");
}

TEST(DrawArea, PaintsOnlyInsideTheArea)
{
    ImageSurface surface(40, 40);
    DrawContext& dc = surface.context();
    {
        const DrawArea pane(dc, {10, 10, 20, 20});
        // The fill would cover the whole surface, so only the clip holds it back. Right and bottom
        // edges are exclusive: 19 is painted, 20 is not.
        dc.fillRect({-100, -100, 100, 100}, BrushStyle{rgb(0, 0, 255)});
    }
    dc.setPixel(0, 0, rgb(0, 255, 0));   // everywhere again
    EXPECT_EQ(surface.pixel(10, 10), rgb(0, 0, 255));
    EXPECT_EQ(surface.pixel(19, 19), rgb(0, 0, 255));
    EXPECT_EQ(surface.pixel(9, 15), colours::White);
    EXPECT_EQ(surface.pixel(20, 15), colours::White);
    EXPECT_EQ(surface.pixel(0, 0), rgb(0, 255, 0));
}
