// The selection test of the bearing/time plot: nothing marked takes every
// click; a visible mark takes the clicks whose centre lies in its rectangle
// (bearing mode) or in its time band (other modes), edges included; a
// polygon decides alone once it has vertices: nothing while it is being
// drawn, its inside once closed, in the axis mode it was drawn in.
#include "DisplayTestSupport.h"
#include "display/BTPlot.h"
#include "display/Zoom.h"

#include <array>
#include <string>
#include <vector>

namespace {

using disptest::DisplayTest;

// The polygon's vertices: (sample, degrees), closed on the first.
const std::vector<std::uint32_t> kPolygonTimes{396900, 837900, 837900, 396900, 396900};
const std::vector<float> kPolygonValues{70, 70, 170, 170, 70};

class SelectionTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // 800 x 400 pixels over 20 s and 0..180 degrees: 40 pixels a second.
        plot_ = std::make_unique<BTPlot>();
        plot_->SetClientSize(800, 400);
        plot_->CalcScales();
        clicks_ = {
            AddClick(441000, 90),    // A: x 400, y 200
            AddClick(441000, 30),    // B: x 400, y about 68
            AddClick(88200, 90),     // C: x 80
            AddClick(793800, 150),   // D: x 720, y about 333
        };
    }
    void TearDown() override
    {
        plot_.reset();
        DisplayTest::TearDown();
    }
    void Mark(plat::Rect rect, bool made, bool visible)
    {
        plot_->currentZoom->markRect = rect;
        plot_->currentZoom->hasMark = made ? 1 : 0;
        plot_->currentZoom->markActive = visible ? 1 : 0;
    }
    void Polygon(int state)
    {
        plot_->polygon.state = state;
        plot_->polygon.times = kPolygonTimes;
        plot_->polygon.values = kPolygonValues;
        plot_->polygon.axisMode = AxisBearing;
    }
    // "ABCD" with a dot for each click outside the selection.
    std::string Selected() const
    {
        std::string out;
        for (std::size_t i = 0; i < clicks_.size(); ++i)
            out += plot_->InSelection(*clicks_[i]) ? static_cast<char>('A' + i) : '.';
        return out;
    }

    std::unique_ptr<BTPlot> plot_;
    std::array<OldClick*, 4> clicks_{};
};

TEST_F(SelectionTest, MarksAndPolygonsChooseTheirClicks)
{
    const struct {
        const char* name;
        int axis;
        bool marked, markVisible;
        plat::Rect mark;
        int polygonState;   // -1: no polygon
        const char* selected;
        bool hasSelection;
    } cases[] = {
        {"nothing marked", AxisBearing, false, false, {}, -1, "ABCD", false},
        {"mark rectangle", AxisBearing, true, true, {300, 100, 500, 300}, -1, "A...", true},
        {"mark made but hidden by a zoom", AxisBearing, true, false, {300, 100, 500, 300}, -1, "ABCD", false},
        {"time band in ICI mode", AxisIci, true, true, {300, 100, 500, 300}, -1, "AB..", true},
        {"time band in amplitude mode", AxisAmplitude, true, true, {300, 100, 500, 300}, -1, "AB..", true},
        {"edges belong to the mark", AxisBearing, true, true, {400, 200, 720, 300}, -1, "A...", true},
        {"polygon being drawn takes none", AxisBearing, true, true, {300, 100, 500, 300}, 1, "....", true},
        {"closed polygon decides over a mark", AxisBearing, true, true, {300, 100, 500, 300}, 2, "A..D", true},
        {"closed polygon keeps its axis mode", AxisIci, false, false, {}, 2, "A..D", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_DisplayParams.verticalAxis = static_cast<std::uint32_t>(c.axis);
        plot_->CalcScales();
        Mark(c.mark, c.marked, c.markVisible);
        plot_->polygon = BTPlot::Polygon{};
        if (c.polygonState >= 0)
            Polygon(c.polygonState);
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(plot_->HasSelection(), c.hasSelection);
    }
}

// The polygon follows its clicks when the view moves: its vertices are
// kept in samples and degrees, so a scroll moves it with them.
TEST_F(SelectionTest, PolygonStaysOnItsClicksWhenTheViewScrolls)
{
    Polygon(2);
    EXPECT_EQ(Selected(), "A..D");
    EXPECT_TRUE(plot_->InPolygon(600.0, 200.0));
    plot_->windowStart = 44100 * 5;
    plot_->windowEnd = 44100 * 25;
    EXPECT_EQ(Selected(), "A..D");
    EXPECT_TRUE(plot_->InPolygon(plot_->ClickX(*clicks_[0]), plot_->ClickY(*clicks_[0])));
    EXPECT_FALSE(plot_->InPolygon(600.0, 200.0)) << "the polygon moved 200 pixels left with its clicks";
}

} // namespace
