// Marks and the zoom stack of the plot pane: dragging a mark (too small, a
// time band off the bearing axis, out of the pane along an edge), zooming
// into it level by level and back out, and the arithmetic of one zoom.
#include "BearingWindowFixture.h"

namespace {

using disptest::BearingWindowTest;
using disptest::ClickSpec;
using disptest::DisplayTest;

class MarkAndZoomTest : public BearingWindowTest {
protected:
    void SetUp() override
    {
        BearingWindowTest::SetUp();
        std::vector<ClickSpec> clicks;
        for (std::uint32_t i = 0; i < 200; ++i)
            clicks.push_back({i * kRate / 4 + 100, 20.0 + (i * 7) % 140, static_cast<std::uint16_t>(i % 3 + 1)});
        Section(120, clicks);
        Show();
    }
    plat::Rect Mark() { return Plot().currentZoom->markRect; }
    bool MarkShown() { return Plot().currentZoom->markActive != 0; }
    int Width() { return Plot().ClientRect().width(); }
    int Height() { return Plot().ClientRect().height(); }
};

TEST_F(MarkAndZoomTest, DraggingMarks)
{
    // Narrower than 5 pixels: no mark, whatever its height.
    Drag({100, 50}, {104, 90});
    EXPECT_FALSE(MarkShown());
    EXPECT_EQ(Plot().currentZoom->hasMark, 0);

    // On the bearing axis a rectangle, kept in seconds and degrees once let go.
    Drag({300, 120}, {200, 40});
    ASSERT_TRUE(MarkShown());
    EXPECT_EQ(Mark(), (plat::Rect{200, 40, 300, 120}));
    EXPECT_NEAR(Plot().currentZoom->markLeft, 200 / Plot().pixelsPerSecond, 1e-4);
    EXPECT_NEAR(Plot().currentZoom->markBottom, 120 / Plot().pixelsPerDegree, 1e-4);

    // Out of the pane along its top edge: the mark spans the pane's width.
    Press({150, 60});
    Move({150, -30});
    Release({150, -30});
    EXPECT_EQ(Mark(), (plat::Rect{0, 0, Width(), 60}));

    // Out along the right edge at the same height: the whole height.
    Press({150, 60});
    Move({Width() + 40, 60});
    Release({Width() + 40, 60});
    EXPECT_EQ(Mark(), (plat::Rect{150, 0, Width(), Height()}));

    // Off the bearing axis every mark is a time band over the full height.
    g_DisplayParams.verticalAxis = AxisIci;
    Drag({220, 100}, {330, 130});
    EXPECT_EQ(Mark(), (plat::Rect{220, 0, 330, Height()}));
    EXPECT_FLOAT_EQ(Plot().currentZoom->markTop, 0.0f);
    EXPECT_FLOAT_EQ(Plot().currentZoom->markBottom, 180.0f);
}

TEST_F(MarkAndZoomTest, ZoomStackGoesInLevelByLevelAndComesBackOut)
{
    const std::uint32_t start0 = Plot().windowStart, end0 = Plot().windowEnd;
    const int w = Width(), h = Height();

    // Level 1: the middle half in time, the bearings of rows 20%..60%.
    Drag({w / 4, h / 5}, {3 * w / 4, 3 * h / 5});
    const double pps = Plot().pixelsPerSecond, ppd = Plot().pixelsPerDegree;
    Command(104);
    ASSERT_EQ(Plot().ZoomDepth(), 1);
    EXPECT_TRUE(Plot().zoomed);
    EXPECT_FALSE(Plot().BaseZoom()->markActive);
    EXPECT_EQ(Plot().windowStart, static_cast<std::uint32_t>(kRate * (w / 4) / pps + start0));
    EXPECT_EQ(Plot().windowEnd, static_cast<std::uint32_t>(kRate * (3 * w / 4) / pps + start0));
    EXPECT_EQ(Plot().bearingMin, static_cast<int>((h / 5) / ppd));
    EXPECT_EQ(Plot().bearingMax, static_cast<int>((3 * h / 5) / ppd + 0.5));
    const std::uint32_t start1 = Plot().windowStart, end1 = Plot().windowEnd;
    const int min1 = Plot().bearingMin, max1 = Plot().bearingMax;

    // Level 2 by a double click inside a new mark.
    Drag({w / 3, h / 4}, {w / 2, h / 2});
    DoubleClick({w / 2 - 5, h / 3});
    ASSERT_EQ(Plot().ZoomDepth(), 2);
    EXPECT_GT(Plot().windowStart, start1);
    EXPECT_LT(Plot().windowEnd, end1);
    EXPECT_GT(Plot().bearingMin, min1);

    // Back out: level 1's view and its mark return, then the settings' view.
    EXPECT_FALSE(Plot().ZoomOut());
    EXPECT_EQ(Plot().ZoomDepth(), 1);
    EXPECT_EQ(Plot().windowStart, start1);
    EXPECT_EQ(Plot().windowEnd, end1);
    EXPECT_EQ(Plot().bearingMin, min1);
    EXPECT_EQ(Plot().bearingMax, max1);
    EXPECT_TRUE(MarkShown());
    Command(105);
    EXPECT_EQ(Plot().ZoomDepth(), 0);
    EXPECT_EQ(Plot().windowStart, start0);
    EXPECT_EQ(Plot().windowEnd, end0);
    EXPECT_EQ(Plot().bearingMin, 0);
    EXPECT_EQ(Plot().bearingMax, 180);
    EXPECT_FALSE(Plot().zoomed);
    EXPECT_TRUE(MarkShown());   // the first mark, kept on the base level

    // At the base there is nothing to pop.
    EXPECT_TRUE(Plot().ZoomOut());
    EXPECT_EQ(Plot().windowStart, start0);

    // Un-mark, then three levels and right out again.
    Command(106);
    EXPECT_FALSE(MarkShown());
    for (int level = 0; level < 3; ++level) {
        Drag({w / 4, h / 4}, {3 * w / 4, 3 * h / 4});
        Command(104);
    }
    ASSERT_EQ(Plot().ZoomDepth(), 3);
    plat::sendMessage(Pane().handle(), plat::WM_COMMAND, 107, 0);
    EXPECT_EQ(Plot().ZoomDepth(), 0);
    EXPECT_EQ(Plot().windowStart, start0);
    EXPECT_EQ(Plot().windowEnd, end0);
    EXPECT_EQ(Plot().bearingMin, 0);
    EXPECT_EQ(Plot().bearingMax, 180);
    EXPECT_FALSE(MarkShown());
    EXPECT_EQ(Zoom::Top(), Plot().BaseZoom());
}

TEST_F(MarkAndZoomTest, DoubleClickOutsideTheMarkRemovesIt)
{
    Drag({100, 40}, {200, 140});
    ASSERT_TRUE(MarkShown());
    DoubleClick({400, 200});
    EXPECT_FALSE(MarkShown());
    EXPECT_EQ(Plot().ZoomDepth(), 0);
    // Without a mark and without area selection a double click zooms out.
    Drag({100, 40}, {200, 140});
    Command(104);
    ASSERT_EQ(Plot().ZoomDepth(), 1);
    DoubleClick({10, 10});
    EXPECT_EQ(Plot().ZoomDepth(), 0);
}

class ZoomArithmeticTest : public DisplayTest {};

TEST_F(ZoomArithmeticTest, MarkEdgesBecomeTheNewWindow)
{
    const struct {
        plat::Rect mark;
        double start, end;   // seconds
    } cases[] = {
        {{200, 0, 600, 400}, 5.0, 15.0},
        {{600, 10, 200, 390}, 5.0, 15.0},     // edges in any order
        {{-50, 0, 100, 400}, 0.0, 2.5},       // clamped to the pane
        {{300, 0, 300, 400}, 0.0, 20.0},      // edges that meet: the whole width
    };
    for (const auto& c : cases) {
        BearingTimeDisplay display;
        BTPlot& plot = display.Plot();
        plot.SetClientSize(800, 400);
        plot.CalcScales();
        plot.currentZoom->markRect = c.mark;
        plot.currentZoom->markActive = 1;
        plot.ZoomIn();
        EXPECT_EQ(plot.windowStart, static_cast<std::uint32_t>(c.start * 44100)) << c.mark.left;
        EXPECT_EQ(plot.windowEnd, static_cast<std::uint32_t>(c.end * 44100)) << c.mark.left;
        EXPECT_FLOAT_EQ(plot.windowLength, static_cast<float>(c.end - c.start));
    }
}

} // namespace
