// What the map pane draws, recorded: the track with the current section's
// part dark and no line across sections, the bearing lines of the tracked
// clicks in memory and of the database's rows (placed at their own time,
// in colour 0 when their event is not in memory), and "No GPS Data".
#include "MapFixture.h"
#include "display/ColourPalette.h"
#include "display/MapDrawing.h"
#include "platform/gdi/RecordingContext.h"
#include "session/DatabaseClick.h"
#include "session/OfflineEvent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

using namespace disptest;

// 10 pixels per minute both ways, (0, 0) at 3010'N 10'W: 3000'N 0' is (100, 100).
MapFrame TestFrame()
{
    MapFrame f;
    f.top = 3010;
    f.bottom = 2990;
    f.left = -10;
    f.right = 10;
    f.xScale = f.yScale = 10;
    return f;
}

std::string At(const char* call, int x, int y)
{
    return std::string(call) + "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

// Whether `wanted` occur in this order among the calls (others between them allowed).
bool InOrder(const std::vector<std::string>& calls, const std::vector<std::string>& wanted)
{
    auto it = calls.begin();
    for (const std::string& w : wanted) {
        it = std::find(it, calls.end(), w);
        if (it == calls.end())
            return false;
        ++it;
    }
    return true;
}

bool Has(const std::vector<std::string>& calls, const std::string& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

class MapDrawing : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        saved_ = ColourPalette;
        ColourPalette[0] = plat::rgb(1, 2, 3);
        ColourPalette[5] = plat::rgb(5, 5, 5);
        // Two sections of 100 s, 200 s apart; fixes a minute north of each other.
        s1_ = Section(0, 100);
        s2_ = Section(200, 100);
        g_CurrentSection = s2_;
        const double seconds[] = {0, 50, 100, 200, 250, 300};
        for (int i = 0; i < 6; ++i)
            fixes_.push_back(Fix(i < 3 ? s1_ : s2_, seconds[i], 3000 - i, 0));
        scene_.frame = TestFrame();
        scene_.area = {0, 0, 200, 200};
        scene_.firstFix = fixes_.front();
        scene_.lastFix = fixes_.back();
        scene_.range = 2.0;
    }
    void TearDown() override
    {
        DeleteAllDatabaseClicks();
        ColourPalette = saved_;
        MapTest::TearDown();
    }
    // The pixel of fix i.
    static plat::Point P(int i) { return {100, 100 + 10 * i}; }

    PaletteColours saved_{};
    SectionPoint* s1_ = nullptr;
    SectionPoint* s2_ = nullptr;
    std::vector<GPSTHING*> fixes_;
    MapScene scene_;
};

TEST_F(MapDrawing, TrackIsDarkOverTheCurrentSectionAndBrokenBetweenSections)
{
    EXPECT_EQ(CurrentSectionSpan().start, 200.0);
    EXPECT_EQ(CurrentSectionSpan().end, 300.0);
    plat::RecordingContext dc;
    DrawMapTrack(dc, scene_, CurrentSectionSpan());
    const auto& calls = dc.calls();
    const std::string light = "SelectPen(0xC0C0C0,2,solid)";
    const std::string dark = "SelectPen(0x808080,2,solid)";
    EXPECT_TRUE(InOrder(calls, {light, At("MoveTo", P(0).x, P(0).y), At("LineTo", P(1).x, P(1).y),
                                At("LineTo", P(2).x, P(2).y), At("MoveTo", P(3).x, P(3).y), dark,
                                At("LineTo", P(4).x, P(4).y), At("LineTo", P(5).x, P(5).y)}))
        << dc.text();
    // Section 1 is never dark, and no line reaches the first fix of section 2.
    const auto darkAt = std::find(calls.begin(), calls.end(), dark);
    EXPECT_TRUE(std::find(calls.begin(), darkAt, At("LineTo", P(1).x, P(1).y)) != darkAt);
    EXPECT_FALSE(Has(calls, At("LineTo", P(3).x, P(3).y))) << dc.text();
}

TEST_F(MapDrawing, DatabaseClicksAtTheirOwnTimeAndInColourZeroWithoutEvent)
{
    g_TrackingParams.extraClicks = 1;
    TOfflineEventInfo info;
    info.Id = 9;
    info.Colour = 5;
    auto* event = new TOfflineEvent(2, info);
    const struct {
        TOfflineEvent* event;
        double seconds;
    } rows[] = {{nullptr, 250}, {event, 50}};
    for (const auto& r : rows) {
        auto* row = new DatabaseClick;
        row->Tracked = 1;
        row->Event = r.event;
        row->Time = AddSeconds(kFirstStart, r.seconds);
        row->Angle = 90;
    }
    plat::RecordingContext dc;
    DrawDatabaseClicks(dc, scene_);
    const auto& calls = dc.calls();
    // Bearing 90 on heading 0, 2 miles of 10 pixels: due west and due east.
    EXPECT_TRUE(InOrder(calls, {"SelectPen(0x030201,1,solid)", At("MoveTo", P(4).x, P(4).y),
                                At("LineTo", P(4).x - 20, P(4).y), At("MoveTo", P(4).x, P(4).y),
                                At("LineTo", P(4).x + 20, P(4).y), "SelectPen(0x050505,1,solid)",
                                At("MoveTo", P(1).x, P(1).y)}))
        << dc.text();

    // Without the option nothing is drawn; a hidden event's clicks neither.
    g_TrackingParams.extraClicks = 0;
    plat::RecordingContext none;
    DrawDatabaseClicks(none, scene_);
    EXPECT_TRUE(none.drawingCalls().empty());
    g_TrackingParams.extraClicks = 1;
    event->Show = 0;
    plat::RecordingContext hidden;
    DrawDatabaseClicks(hidden, scene_);
    EXPECT_FALSE(Has(hidden.calls(), "SelectPen(0x050505,1,solid)"));
}

TEST_F(MapDrawing, TrackedClicksInMemoryAndOfTheList)
{
    g_CurrentSection = s2_;
    OldClick* click = AddClick(50 * kRate, 90.0, 0, 5);   // 50 s into section 2: 250 s
    click->HeaderSet(1).Tracked = 1;
    AddClick(60 * kRate, 90.0);                           // not tracked
    plat::RecordingContext memory;
    DrawSectionTrackedClicks(memory, scene_);
    EXPECT_TRUE(InOrder(memory.calls(), {At("MoveTo", P(4).x, P(4).y)})) << memory.text();
    EXPECT_EQ(std::count_if(memory.calls().begin(), memory.calls().end(),
                            [](const std::string& c) { return c.rfind("LineTo", 0) == 0; }),
              2);

    ClickHeader header = click->Header();
    new PlotThing(header, 0, s2_);
    plat::RecordingContext list;
    DrawPlotThings(list, scene_);
    EXPECT_TRUE(InOrder(list.calls(), {At("MoveTo", P(4).x, P(4).y)})) << list.text();
    // The plot mode decides which tracked clicks of the list are drawn.
    scene_.selects = [](const SectionPoint*, double) { return false; };
    plat::RecordingContext unselected;
    DrawPlotThings(unselected, scene_);
    EXPECT_TRUE(unselected.drawingCalls().empty());
}

TEST_F(MapDrawing, NoSelectedFixWritesNoGpsData)
{
    scene_.firstFix = scene_.lastFix = nullptr;
    scene_.area = {0, 0, 200, 100};
    plat::RecordingContext dc;
    DrawMap(dc, scene_, false);
    EXPECT_EQ(dc.drawingCalls(), std::vector<std::string>{"TextOut(56,42,\"No GPS Data\")"});
}

// The minute labels are drawn whole inside the pane and never one over
// another, wherever the grid lines fall, and the bottom row is the
// longitudes': a latitude line along the bottom edge would put its label
// among theirs, one at the top edge would have it cut off. The labels that
// fit are all there.
TEST_F(MapDrawing, GridLabelsStayWholeAndApart)
{
    struct Case {
        double top, left;   // the frame is 20' each way at 10 pixels a minute
        std::vector<std::string> labels;
    };
    const std::vector<Case> cases = {
        // lines at x 0, 100, 200 and y 0, 100, 200: "50" at the bottom-left
        // corner and the top "10" and right "10" would be cut or overlap
        {3010, -10, {"TextOut(1,184,\"10\")", "TextOut(101,184,\"0\")", "TextOut(0,84,\"0\")"}},
        // the bottom latitude line just above the edge, under the label of
        // a longitude line just right of the left edge
        {3019.75, -10.25, {"TextOut(3,184,\"10\")", "TextOut(103,184,\"0\")", "TextOut(0,81,\"10\")"}},
        // the bottom latitude line just above the edge, its label on the
        // longitudes' row though no longitude label is near
        {3019.75, -5, {"TextOut(51,184,\"0\")", "TextOut(151,184,\"10\")", "TextOut(0,81,\"10\")"}},
        {3015, -5, {"TextOut(51,184,\"0\")", "TextOut(151,184,\"10\")", "TextOut(0,134,\"0\")",
                    "TextOut(0,34,\"10\")"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        scene_.frame.top = c.top;
        scene_.frame.bottom = c.top - 20;
        scene_.frame.left = c.left;
        scene_.frame.right = c.left + 20;
        plat::RecordingContext dc;
        DrawMapGrid(dc, scene_);
        std::vector<std::string> labels;
        std::vector<plat::Rect> boxes;
        for (const std::string& call : dc.drawingCalls()) {
            int x = 0, y = 0;
            char text[16] = {};
            if (std::sscanf(call.c_str(), "TextOut(%d,%d,\"%15[^\"]", &x, &y, text) != 3)
                continue;
            labels.push_back(call);
            const plat::Rect box{x, y, x + plat::RecordingContext::charWidth * static_cast<int>(std::strlen(text)),
                                 y + plat::RecordingContext::lineHeight};
            EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= 200 && box.bottom <= 200) << call;
            for (const plat::Rect& other : boxes)
                EXPECT_TRUE(other.intersected(box).isEmpty()) << call;
            boxes.push_back(box);
        }
        EXPECT_EQ(labels, c.labels);
    }
}

// A frame with no finite extent draws a bounded grid and returns.
TEST_F(MapDrawing, AnInfiniteFrameDrawsABoundedGrid)
{
    scene_.frame.left = -INFINITY;
    scene_.frame.right = INFINITY;
    scene_.frame.xScale = 0;
    plat::RecordingContext dc;
    DrawMap(dc, scene_, false);
    EXPECT_LT(dc.calls().size(), 20000u);
    scene_.frame = TestFrame();
    scene_.frame.right = 1.0e12;   // finite but huge: the step count is bounded
    plat::RecordingContext huge;
    DrawMapGrid(huge, scene_);
    EXPECT_LT(huge.calls().size(), 20000u);
}

} // namespace
