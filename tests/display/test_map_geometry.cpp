// The map's geometry and texts: the extent the fixes need and its scales,
// the grid step, the scale, measure and readout texts, the bearing lines'
// ends, and degenerate input (no span, a pole) that must stay finite.
#include "display/MapDrawing.h"
#include "display/MapExtent.h"
#include "display/PlotGraph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// 3000 minutes of latitude are 50 degrees, and there a minute of longitude is cos 50°, about
// 0.643, as long as a minute of latitude. The expected horizontal scales are the vertical ones
// times this factor.
double Cos50() { return std::cos(50.0 * std::numbers::pi / 180.0); }

// Minimum and maximum are the same point, so the fixes span nothing and the frame's size must come
// from the range and the pane. A fixedScale of 0 asks for a scale fitted to the pane; another
// value is taken as pixels per minute of latitude.
MapExtentInput OneFixAt3000(double range, double fixedScale = 0.0)
{
    MapExtentInput in;
    in.latitudeMin = in.latitudeMax = 3000.0;
    in.longitudeMin = in.longitudeMax = 0.0;
    in.range = range;
    in.width = 600;
    in.height = 400;
    in.fixedScale = fixedScale;
    return in;
}

TEST(MapExtent, OneFixWidenedByTheRangeAndFittedToThePane)
{
    // The range adds 2 minutes on each side of the fix, so 4 minutes fill the 400 pixel height at
    // 100 pixels a minute. Across, a minute takes 100 * 0.643 = 64.3 pixels, and the 600 pixel
    // width shows 600 / 64.3 = 9.33 minutes.
    const MapExtent e = ComputeMapExtent(OneFixAt3000(2.0));
    EXPECT_NEAR(e.LatitudeSpan(), 4.0, 1e-9);
    EXPECT_NEAR(e.yScale, 100.0, 1e-9);
    EXPECT_NEAR(e.xScale, 100.0 * Cos50(), 1e-9);
    EXPECT_NEAR(e.LongitudeSpan(), 9.33, 0.005);
    // Centred on the fix.
    EXPECT_NEAR((e.latitudeMin + e.latitudeMax) / 2, 3000.0, 1e-9);
    EXPECT_NEAR((e.longitudeMin + e.longitudeMax) / 2, 0.0, 1e-9);

    // A fixed scale overrides the fit: at 50 pixels a minute the same pane shows 400 / 50 = 8
    // minutes of latitude, twice the fitted span, and twice the longitude as well.
    const MapExtent fixed = ComputeMapExtent(OneFixAt3000(2.0, 50.0));
    EXPECT_NEAR(fixed.LatitudeSpan(), 2 * e.LatitudeSpan(), 1e-9);
    EXPECT_NEAR(fixed.LongitudeSpan(), 2 * e.LongitudeSpan(), 1e-9);
    EXPECT_NEAR(fixed.yScale, 50.0, 1e-9);
    EXPECT_NEAR(fixed.xScale, 50.0 * Cos50(), 1e-9);
}

TEST(MapExtent, PanOffsetsMoveTheFrame)
{
    // The offsets are subtracted from the frame's edges: a latitude offset of 1 lowers the top by
    // 1 minute, and a longitude offset of -2 raises the left edge by 2.
    MapExtentInput in = OneFixAt3000(2.0);
    in.panLatitude = 1.0;
    in.panLongitude = -2.0;
    const MapExtent still = ComputeMapExtent(OneFixAt3000(2.0));
    const MapExtent moved = ComputeMapExtent(in);
    EXPECT_NEAR(moved.latitudeMax, still.latitudeMax - 1.0, 1e-9);
    EXPECT_NEAR(moved.longitudeMin, still.longitudeMin + 2.0, 1e-9);
}

// A zero range with a single fix, fixes at the pole and a pane not yet
// sized must all give finite frames and pixels.
TEST(MapExtent, DegenerateInputStaysFinite)
{
    struct Case {
        const char* name;
        double latitude;
        double range;
        int width, height;
    };
    // Each row attacks a different divisor. Without a range the latitude span is zero, near the
    // pole the cosine that shortens a minute of longitude goes to zero, and a pane of 0 by 0
    // pixels leaves nothing to fit the scale to.
    const Case cases[] = {
        {"no range, one fix", 3000.0, 0.0, 600, 400},
        {"at 89.99 N", 89.99 * 60, 2.0, 600, 400},
        {"at the pole", 90.0 * 60, 0.0, 600, 400},
        {"no pane", 3000.0, 2.0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapExtentInput in;
        in.latitudeMin = in.latitudeMax = c.latitude;
        in.range = c.range;
        in.width = c.width;
        in.height = c.height;
        const MapExtent e = ComputeMapExtent(in);
        for (double v : {e.latitudeMin, e.latitudeMax, e.longitudeMin, e.longitudeMax, e.xScale, e.yScale})
            EXPECT_TRUE(std::isfinite(v));
        EXPECT_GT(e.LatitudeSpan(), 0.0);
        EXPECT_GT(e.LongitudeSpan(), 0.0);
        EXPECT_GT(e.xScale, 0.0);
        // The extent is carried through the later steps too, since a tiny scale could still
        // overflow when a pixel is turned back into a position. Only finiteness is asked for here,
        // not that the position comes back exactly. The grid step must be at least 1 even for a
        // width of 0, as a step of 0 would never advance along the grid.
        const MapFrame f = ZoomedFrame(e, 1.0, 0, 0);
        const MapPosition back = MapUnproject(f, MapProject(f, c.latitude, 0.0));
        EXPECT_TRUE(std::isfinite(back.latitude) && std::isfinite(back.longitude));
        EXPECT_GE(MapGridStep(c.width, f.right - f.left), 1);
    }
    // A frame that is not finite projects to saturated pixels, not to UB.
    MapFrame wild;
    // Converting an infinite or NaN double to int is undefined in C++, so the projection has to
    // deal with such values before the cast. The NaN scale makes y NaN, which must come out as
    // pixel 0.
    wild.xScale = INFINITY;
    wild.yScale = NAN;
    const plat::Point p = MapProject(wild, 1.0, 1.0);
    EXPECT_EQ(p.y, 0);
}

TEST(MapExtent, ZoomedFrameFollowsTheScrollBars)
{
    // The bars count in steps from 0 to the scroll maximum, 10 steps at zoom 2. The frame then
    // shows half of each span, so the horizontal bar at 10 puts the left edge at the middle of the
    // extent and the right edge at its end, while the vertical bar at 0 keeps the top.
    const MapExtent e = ComputeMapExtent(OneFixAt3000(2.0));
    EXPECT_EQ(MapScrollMaximum(1.0), 0);
    EXPECT_EQ(MapScrollMaximum(2.0), 10);
    const MapFrame whole = ZoomedFrame(e, 1.0, 5, 5);
    EXPECT_DOUBLE_EQ(whole.top, e.latitudeMax);   // no zoom: the bars do not count
    const MapFrame half = ZoomedFrame(e, 2.0, 10, 0);
    EXPECT_NEAR(half.top, e.latitudeMax, 1e-9);
    EXPECT_NEAR(half.bottom, e.latitudeMax - e.LatitudeSpan() / 2, 1e-9);
    EXPECT_NEAR(half.left, e.longitudeMin + e.LongitudeSpan() / 2, 1e-9);
    EXPECT_NEAR(half.right, e.longitudeMax, 1e-9);
    EXPECT_NEAR(half.yScale, 2 * e.yScale, 1e-9);
}

TEST(MapTexts, TheScaleBarAndItsCaptionGoTogether)
{
    struct Case {
        int width, height;
        double span, yScale;
        int length;            // 0: no bar and no caption
        const char* caption;
    };
    // The bar is a whole number of minutes of latitude, each a nautical mile, times yScale: 1 * 70
    // = 70 pixels, or 5 * 30 = 150 when single miles would be too close. It may be no wider than
    // the pane, so 400 pixels fit into 600 but 601 do not.
    const Case cases[] = {
        {600, 700, 10, 70, 70, "1 n.mile"},
        {600, 300, 10, 30, 150, "5 n.miles"},
        {600, 400, 0.1, 4000, 0, ""},      // zoomed far in: a mile is wider than the pane
        {600, 400, 1.0, 400, 400, "1 n.mile"},
        {600, 400, 1.0, 601, 0, ""},
        {600, 400, 1e6, 1e-9, 0, ""},      // shorter than a pixel
    };
    for (const Case& c : cases) {
        const std::optional<MapScaleBar> bar = ScaleBarFor(c.width, c.height, c.span, c.yScale);
        SCOPED_TRACE(std::to_string(c.span) + " minutes at " + std::to_string(c.yScale));
        if (c.length == 0) {
            EXPECT_FALSE(bar);
            continue;
        }
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->length, c.length);
        EXPECT_EQ(bar->caption, c.caption);
    }
}

TEST(MapTexts, GridStepScaleAndHours)
{
    struct Step {
        int pixels;
        double span;
        int step;
    };
    // The step grows until the lines are far enough apart. 700 pixels over 10 minutes give 70 a
    // minute, enough for step 1; 140 over 10 give only 14, so step 5 is taken, again 70 pixels
    // apart. At 0.1 pixel a minute the step is 60, a whole degree.
    for (const Step& s : {Step{700, 10, 1}, Step{300, 10, 5}, Step{100, 1000, 60}, Step{140, 10, 5}})
        EXPECT_EQ(MapGridStep(s.pixels, s.span), s.step) << s.pixels << " px over " << s.span;
    // The number of decimals falls as the scale grows: two for 3.456, one for 7.26, none for 12.7.
    // The last is cut off, not rounded, so it reads 12 and not 13; the hours 2.9 likewise read 2.
    EXPECT_EQ(MapScaleText(3.456), "3.46");
    EXPECT_EQ(MapScaleText(7.26), "7.3");
    EXPECT_EQ(MapScaleText(12.7), "12");
    EXPECT_EQ(MapHoursText(1.0), "1.0");
    EXPECT_EQ(MapHoursText(2.9), "2");
}

TEST(MapTexts, MeasureTextsInEachUnit)
{
    struct Case {
        MapPosition start, end;
        bool metric;
        const char* text;
    };
    const double eastOneMile = 1.0;   // at the equator a minute of longitude is a mile
    // Positions are latitude then longitude, in minutes, and angles run clockwise from north. One
    // minute is 1852 m, shown as 1.85 km; a quarter of it is 463 m, where the metric text changes
    // to metres. Two equal points have no direction and must read 0°.
    const Case cases[] = {
        {{3000, 0}, {3001, 0}, true, "Dist. 1.85 km, Ang. 0°"},
        {{0, 0}, {0, eastOneMile}, true, "Dist. 1.85 km, Ang. 90°"},
        {{0, 0}, {-1, 0}, false, "Dist. 1.00 miles, Ang. 180°"},
        {{0, 0}, {0, -0.25}, true, "Dist. 463 m, Ang. 270°"},
        {{0, 0}, {0, 0}, true, "Dist. 0 m, Ang. 0°"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapMeasureText(c.start, c.end, c.metric), c.text);
}

TEST(MapTexts, CursorReadout)
{
    // 3030 minutes are 50 * 60 + 30, and -65.5 are 1 degree 5.5 minutes west. The sign shows only
    // in the letter, which matters for -0.5: its whole degrees are 0 and could not carry a minus.
    EXPECT_EQ(MapPositionText({3030.0, -65.5}), "50° 30.000´N     01°  5.500´W");
    EXPECT_EQ(MapPositionText({-0.5, 600.25}), "00°  0.500´S     10°  0.250´E");
}

TEST(MapBearingLines, BothSidesOfTheHeading)
{
    struct Case {
        double heading, bearing;
        plat::Point left, right;
    };
    const plat::Point p{100, 100};
    const Case cases[] = {
        {0, 90, {0, 100}, {200, 100}},     // due west and due east
        {90, 90, {100, 0}, {100, 200}},    // heading east: north and south
        {0, 0, {100, 0}, {100, 0}},        // dead ahead: one line twice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.heading << " bearing " << c.bearing);
        // The side picks the sign of the bearing: -1 gives heading minus bearing, +1 heading plus
        // bearing. For heading 90 and bearing 90 these are 0 and 180 degrees, straight up to y 0
        // and down to y 200, since pixel y grows downwards. One pixel of tolerance allows for
        // rounding.
        const plat::Point left = BearingLineEnd(p, c.heading, c.bearing, -1, 100.0);
        const plat::Point right = BearingLineEnd(p, c.heading, c.bearing, +1, 100.0);
        EXPECT_NEAR(left.x, c.left.x, 1);
        EXPECT_NEAR(left.y, c.left.y, 1);
        EXPECT_NEAR(right.x, c.right.x, 1);
        EXPECT_NEAR(right.y, c.right.y, 1);
    }
}

} // namespace
