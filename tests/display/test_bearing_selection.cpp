// Selecting on the plot pane: a click by the mouse (with the hit test's
// choice between clicks at equal distance), the clicks of a dragged mark,
// and the clicks of a polygon drawn with "Advanced Area Selection", which
// counts the areas a crossing outline encloses twice by the winding rule.
#include "BearingWindowFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using disptest::BearingWindowTest;
using disptest::ClickSpec;
using disptest::DisplayTest;

// The clicks that the display's marked-click walk visits.
std::vector<OldClick*> Marked(const BearingTimeDisplay& display)
{
    std::vector<OldClick*> marked;
    for (OldClick* c = display.FirstMarkedClick(); c; c = display.NextMarkedClick(c))
        marked.push_back(c);
    return marked;
}

class HitTestTest : public DisplayTest {};

TEST_F(HitTestTest, EqualDistancesPreferLabelsAndTheOneThatIsNoEcho)
{
    struct Labels {
        std::uint16_t event;
        std::uint16_t flags;
    };
    const struct {
        Labels older, newer;
        bool olderWins;
    } cases[] = {
        {{1, 0}, {2, ClickFlagEcho}, true},            // the newer an echo: the older
        {{1, ClickFlagEcho}, {2, 0}, true},            // the older an echo: the older as well
        {{1, 0}, {2, 0}, false},                       // neither an echo: the newer
        {{1, ClickFlagEcho}, {2, ClickFlagEcho}, false},
        {{1, 0}, {0, 0}, true},                        // a label beats none
        {{0, 0}, {2, 0}, false},
        {{0, 0}, {0, 0}, false},
    };
    for (const auto& c : cases) {
        BearingTimeDisplay display;
        display.Plot().SetClientSize(800, 400);
        display.Plot().CalcScales();
        // Both at the same place: the same distance from any point.
        OldClick* older = AddClick(44100 * 5, 60, c.older.event, static_cast<std::uint8_t>(c.older.event), 3000,
                                   c.older.flags);
        OldClick* newer = AddClick(44100 * 5, 60, c.newer.event, static_cast<std::uint8_t>(c.newer.event), 3000,
                                   c.newer.flags);
        display.FindVisibleRange();
        const plat::Point at{static_cast<int>(display.Plot().ClickX(*older)) + 2,
                             static_cast<int>(display.Plot().ClickY(*older)) + 1};
        EXPECT_EQ(display.Plot().ClickAt(at), c.olderWins ? older : newer)
            << c.older.event << "/" << c.older.flags << " " << c.newer.event << "/" << c.newer.flags;
        // Beyond the symbols nothing is hit.
        EXPECT_EQ(display.Plot().ClickAt({at.x + 60, at.y}), nullptr);
        OldClick::DeleteAll();
    }
}

TEST_F(HitTestTest, NearestCentreWinsAndHiddenEchoesAreNotHit)
{
    BearingTimeDisplay display;
    display.Plot().SetClientSize(800, 400);
    display.Plot().CalcScales();
    OldClick* left = AddClick(44100 * 5, 60, 1, 1);
    OldClick* right = AddClick(44100 * 5 + 300, 60, 1, 1);
    OldClick* echo = AddClick(44100 * 8, 90, 1, 1, 3000, ClickFlagEcho);
    display.FindVisibleRange();
    const int xl = static_cast<int>(display.Plot().ClickX(*left));
    const int xr = static_cast<int>(display.Plot().ClickX(*right));
    const int y = static_cast<int>(display.Plot().ClickY(*left));
    EXPECT_EQ(display.Plot().ClickAt({xl, y}), left);
    EXPECT_EQ(display.Plot().ClickAt({xr + 1, y}), right);
    const plat::Point onEcho{static_cast<int>(display.Plot().ClickX(*echo)), static_cast<int>(display.Plot().ClickY(*echo))};
    EXPECT_EQ(display.Plot().ClickAt(onEcho), echo);
    g_DisplayParams.showEchoes = 0;
    EXPECT_EQ(display.Plot().ClickAt(onEcho), nullptr);
}

class PaneSelectionTest : public BearingWindowTest {
protected:
    void SetUp() override
    {
        BearingWindowTest::SetUp();
        // A grid of clicks: every second at bearings 20, 60, 100 and 140.
        std::vector<ClickSpec> clicks;
        for (std::uint32_t s = 1; s < 20; ++s)
            for (double bearing : {20.0, 60.0, 100.0, 140.0})
                clicks.push_back({s * kRate, bearing, 1});
        Section(20, clicks);
        Show();
    }
    // The pane point of a time and bearing.
    plat::Point Point(double seconds, double bearing)
    {
        return {XOf(seconds), Plot().BearingToY(bearing)};
    }
    static std::vector<OldClick*> Where(const std::function<bool(double seconds, double bearing)>& inside)
    {
        std::vector<OldClick*> clicks;
        for (OldClick* c : Clicks()) {
            const double bearing = std::lround(c->Header().Bearing());
            if (inside(c->Header().StartSample / double(kRate), bearing))
                clicks.push_back(c);
        }
        return clicks;
    }
};

TEST_F(PaneSelectionTest, ClickingSelectsAndHighlightsTheClickUnderTheMouse)
{
    OldClick* target = Clicks()[10];
    Tap(At(*target));
    EXPECT_EQ(Plot().SelectedClick(), target);
    EXPECT_EQ(Plot().HighlightedClick(), target);
    EXPECT_EQ(Plot().SelectedNumber(), target->Number());
    // Empty space keeps the selection.
    Tap(Point(10.5, 40));
    EXPECT_EQ(Plot().SelectedClick(), target);
    // Without a mark every click shown is in the selection.
    EXPECT_EQ(Marked(Display()).size(), Clicks().size());
}

TEST_F(PaneSelectionTest, AMarkSelectsTheClicksInsideIt)
{
    Drag(Point(4.5, 40), Point(8.5, 120));
    const auto inside = Where([](double t, double b) { return t > 4.5 && t < 8.5 && b > 40 && b < 120; });
    ASSERT_EQ(inside.size(), 8u);
    EXPECT_EQ(Marked(Display()), inside);
    // Off the bearing axis the mark is a time band: every bearing.
    g_DisplayParams.verticalAxis = AxisAmplitude;
    Drag(Point(4.5, 40), Point(8.5, 120));
    EXPECT_EQ(Marked(Display()).size(), 16u);
}

TEST_F(PaneSelectionTest, PolygonHoldsItsVerticesAndSelectsByTheWindingRule)
{
    Command(122);   // advanced area selection on
    ASSERT_TRUE(g_DisplayParams.advancedSelection);
    const plat::Point a = Point(2.5, 10), p = Point(9.5, 10), q = Point(6, 170);
    DoubleClick(a);
    EXPECT_EQ(Plot().polygon.state, 1);
    EXPECT_TRUE(Pane().hasMouseCapture());
    Tap(p);
    EXPECT_TRUE(Pane().hasMouseCapture());   // captured between clicks
    Move(Point(7, 100), false);
    EXPECT_EQ(Plot().polygon.mouse, Point(7, 100));
    Tap(q);
    Tap({a.x + 3, a.y - 4});                 // within 6 pixels of A: closes
    EXPECT_EQ(Plot().polygon.state, 2);
    EXPECT_FALSE(Pane().hasMouseCapture());
    ASSERT_EQ(Plot().polygon.times.size(), 4u);
    std::vector<plat::Point> vertices;
    for (std::size_t i = 0; i < 4; ++i)
        vertices.push_back(Plot().PointFromValues(Plot().polygon.times[i], Plot().polygon.values[i]));
    const auto near = [](plat::Point u, plat::Point v) { return std::abs(u.x - v.x) <= 1 && std::abs(u.y - v.y) <= 1; };
    EXPECT_TRUE(near(vertices[0], a));
    EXPECT_TRUE(near(vertices[1], p));
    EXPECT_TRUE(near(vertices[2], q));
    EXPECT_EQ(vertices[3], vertices[0]);
    EXPECT_EQ(Plot().polygon.times[3], Plot().polygon.times[0]);

    // Inside the triangle: 3..9 s at 20 degrees, 4..8 s at 60, 5..7 s at 100, 6 s at 140.
    const auto inside = Where([](double t, double b) {
        const double half = 3.5 - 3.5 * (b - 10) / 160;   // half the triangle's width at that bearing
        return std::abs(t - 6.0) < half;
    });
    ASSERT_EQ(inside.size(), 16u);
    EXPECT_EQ(Marked(Display()), inside);

    // A mark takes the polygon's place.
    Drag(Point(12.5, 40), Point(14.5, 120));
    EXPECT_EQ(Plot().polygon.state, 0);
    EXPECT_TRUE(Plot().polygon.times.empty());
    EXPECT_EQ(Marked(Display()).size(), 4u);
    Command(106);

    // A star drawn in one stroke crosses itself; its middle is enclosed twice
    // and belongs to it by the winding rule.
    const plat::Point star[] = {Point(3, 170), Point(10, 10), Point(17, 170), Point(2, 60), Point(18, 60)};
    DoubleClick(star[0]);
    for (std::size_t i = 1; i < 5; ++i)
        Tap(star[i]);
    Tap(star[0]);
    ASSERT_EQ(Plot().polygon.state, 2);
    OldClick* middle = Where([](double t, double b) { return t == 10 && b == 100; }).front();
    OldClick* outside = Where([](double t, double b) { return t == 1 && b == 20; }).front();
    EXPECT_TRUE(Plot().InSelection(*middle));
    EXPECT_FALSE(Plot().InSelection(*outside));

    // A double click while drawing throws the polygon away.
    Command(106);
    DoubleClick(Point(3, 30));
    Tap(Point(8, 30));
    DoubleClick(Point(9, 120));
    EXPECT_EQ(Plot().polygon.state, 0);
    EXPECT_TRUE(Plot().polygon.times.empty());
    EXPECT_FALSE(Pane().hasMouseCapture());
}

} // namespace
