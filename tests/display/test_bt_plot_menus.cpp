// The plot pane's right-button menus and the click editing they lead to,
// on the real display, with the menus answered through PopupMenu's chooser:
// the menus' items in each context, un-labelling, codas, tracking a click,
// the channel-group filters, whale assignment while detecting, the readout
// line and the hover pop-up.
#include "BearingWindowFixture.h"
#include "model/ApplicationMode.h"
#include "app/FormLaunchers.h"
#include "display/BTPlotCommands.h"
#include "display/ClickHoverForm.h"
#include "display/MyHint.h"
#include "model/ChannelGroup.h"
#include "model/PlotThing.h"
#include "platform/gdi/Clipboard.h"
#include "platform/system/MessageBeep.h"
#include "platform/ui/InfoPopup.h"
#include "platform/ui/PopupMenu.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using disptest::BearingWindowTest;
using disptest::ClickSpec;

using disptest::Value;

using Texts = std::vector<std::string>;

// Whale 3 at 2, 4 (an echo), 6 and 8 s; whale 5 at 3 and 5 s, an echo of
// whale 5 at 5.5 s; whale 7 at 9..14 s; no whale at 1 and 7 s.
std::vector<ClickSpec> Clicks14()
{
    std::vector<ClickSpec> clicks;
    const struct {
        double second;
        std::uint16_t whale;
        std::uint16_t flags;
    } rows[] = {{1, 0, 0},  {2, 3, 0},  {3, 5, 0},  {4, 3, ClickFlagEcho}, {5, 5, 0},  {5.5, 5, ClickFlagEcho},
                {6, 3, 0},  {7, 0, 0},  {8, 3, 0},  {9, 7, 0},             {10, 7, 0}, {11, 7, 0},
                {12, 7, 0}, {13, 7, 0}, {14, 7, 0}};
    for (const auto& r : rows) {
        ClickSpec c{static_cast<std::uint32_t>(r.second * 44100), 60.0};
        c.event = r.whale;
        c.flags = r.flags;
        clicks.push_back(c);
    }
    return clicks;
}

class PaneMenuTest : public BearingWindowTest {
protected:
    void SetUp() override
    {
        BearingWindowTest::SetUp();
        previousBeep_ = plat::installMessageBeep([this] { ++beeps_; });
    }
    void TearDown() override
    {
        plat::PopupMenu::setChooser(nullptr);
        plat::installMessageBeep(previousBeep_);
        CloseClickHover();
        PlotThing::DeleteAll();
        BearingWindowTest::TearDown();
    }
    void Load(std::vector<ClickSpec> clicks = Clicks14())
    {
        Section(20, std::move(clicks));
        Show();
    }

    // The click at that second of the section.
    static OldClick* At(double second)
    {
        for (OldClick* c : Clicks())
            if (c->Header().StartSample == static_cast<std::uint32_t>(second * 44100))
                return c;
        ADD_FAILURE() << "no click at " << second;
        return nullptr;
    }
    plat::Point PointOf(double second) { return BearingWindowTest::At(*At(second)); }
    // A point of the pane where no click lies.
    plat::Point Empty() { return {XOf(17.0), Plot().ClientRect().height() - 5}; }

    // The right button pressed and released at the point; the menu shown is
    // answered with the item of that text (none: dismissed). The items shown
    // as texts, "-" for a separator.
    Texts RightClick(plat::Point p, const std::string& choose = {})
    {
        Texts shown;
        plat::PopupMenu::setChooser([&](const std::vector<plat::PopupItem>& items) -> std::uint32_t {
            std::uint32_t chosen = 0;
            for (const plat::PopupItem& item : items) {
                shown.push_back(item.id == 0 ? "-" : item.text + (item.checked ? " [x]" : ""));
                if (!choose.empty() && item.text == choose)
                    chosen = item.id;
            }
            return chosen;
        });
        Pane().mouseDown({p, plat::MouseButton::Right, plat::KsRightButton});
        Pane().mouseUp({p, plat::MouseButton::Right, 0});
        Process();
        plat::PopupMenu::setChooser(nullptr);
        return shown;
    }
    void Mark(double first, double last)
    {
        Drag({XOf(first - 0.2), 2}, {XOf(last + 0.2), Plot().ClientRect().height() - 2});
        ASSERT_TRUE(Plot().currentZoom->markActive);
    }
    static std::uint16_t WhaleOf(double second) { return Value(At(second)->Header().EventColour); }
    static std::uint16_t CodaOf(double second) { return Value(At(second)->Header().Coda); }

    int beeps_ = 0;
    std::function<void()> previousBeep_;
};

const Texts kViewTail = {"Show Bearing", "Show ICI", "Show Amplitude", "-", "Copy Plot"};

Texts Join(Texts head, const Texts& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST_F(PaneMenuTest, MenusHoldTheItemsOfTheirContext)
{
    Load();
    const Texts emptySpace = Join({"&Label selected clicks...", "&Undo all clicks", "-"}, kViewTail);
    const Texts clickHead = {"&Label Click", "&Make Start Click", "-"};
    const Texts trackTail = Join({"-", "&Track Click", "-"}, kViewTail);
    const Texts whaleItems = {"&Play This Whale", "Play Whale With &Echos", "-", "&Un-Label This Whale",
                              "Un-Label &Forwards", "Un-Label &Backwards"};
    EXPECT_EQ(RightClick(Empty()), emptySpace);
    EXPECT_EQ(RightClick(PointOf(1)),
              Join(Join(clickHead, {"&Play Whales", "Play Whales With &Echos"}), trackTail));
    // Nothing is marked: every click is in the selection.
    EXPECT_EQ(RightClick(PointOf(2)), Join(Join(Join(clickHead, whaleItems), {"-", "Make &Coda"}), trackTail));

    // A mark over whale 7: the empty-space menu offers its event and the zoom.
    Mark(9, 12);
    EXPECT_EQ(RightClick(Empty()), Join(Join({"&Add clicks to event 7"}, emptySpace),
                                        {"-", "Zoom In", "Remove Mark", "Zoom right out"}));
    // ... and the click menu the event stored by that menu; a coda click
    // outside the mark can only be destroyed.
    At(6)->SetLink(0x8001);
    EXPECT_EQ(RightClick(PointOf(6)),
              Join(Join(Join({"&Add click to event 7"}, clickHead), whaleItems), Join({"-", "&Destroy Coda"}, trackTail)));
    // Zoomed in without a mark: only the way out.
    Plot().ZoomIn();
    const Texts zoomed = RightClick(Empty());
    EXPECT_EQ(Texts(zoomed.end() - 4, zoomed.end()), (Texts{"Copy Plot", "-", "Zoom Out", "Zoom right out"}));
}

TEST_F(PaneMenuTest, TrackClickIsCheckedOnATrackedClick)
{
    Load();
    At(1)->SetMark(1);
    const Texts items = RightClick(PointOf(1));
    EXPECT_NE(std::find(items.begin(), items.end(), "&Track Click [x]"), items.end());
}

struct UnlabelCase {
    const char* item;
    std::vector<double> whale3Left;   // seconds still labelled whale 3
};

class UnlabelTest : public PaneMenuTest, public ::testing::WithParamInterface<UnlabelCase> {};

// Whale 3 at 2, 4 (an echo), 6 and 8 s, the click at 6 s chosen.
TEST_P(UnlabelTest, TakesTheWhaleOutOnItsSide)
{
    Load();
    RightClick(PointOf(6), GetParam().item);
    std::vector<double> left;
    for (double s : {2.0, 4.0, 6.0, 8.0})
        if (WhaleOf(s) == 3)
            left.push_back(s);
    EXPECT_EQ(left, GetParam().whale3Left);
    // The clicks taken out lose their echo flag and their event number;
    // the other whales keep theirs.
    if (WhaleOf(4) == 0) {
        EXPECT_EQ(Value(At(4)->Header().Flags) & ClickFlagEcho, 0);
        EXPECT_EQ(Value(At(4)->Header().EventId), 0);
    }
    EXPECT_EQ(Value(At(6)->Header().EventId), 0);
    EXPECT_EQ(WhaleOf(3), 5);
    EXPECT_EQ(WhaleOf(10), 7);
    EXPECT_TRUE(At(6)->IsModified(ModifiedSet1));
}

INSTANTIATE_TEST_SUITE_P(Walks, UnlabelTest,
                         ::testing::Values(UnlabelCase{"&Un-Label This Whale", {}},
                                           UnlabelCase{"Un-Label &Forwards", {2, 4}},
                                           UnlabelCase{"Un-Label &Backwards", {8}}));

TEST_F(PaneMenuTest, MakeCodaNumbersTheMarkedClicksOfTheWhale)
{
    Load();
    Mark(9, 12);
    RightClick(PointOf(11), "Make &Coda");
    EXPECT_EQ(CodaOf(9), 0x8001);
    EXPECT_EQ(CodaOf(10), 2);
    EXPECT_EQ(CodaOf(11), 3);
    EXPECT_EQ(CodaOf(12), 0x4004);
    EXPECT_EQ(CodaOf(13), 0);
    EXPECT_TRUE(answers_->shown().empty());

    // Made again over the same clicks: refused, nothing changes.
    RightClick(PointOf(10), "Make &Coda");
    ASSERT_EQ(answers_->shown().size(), 1u);
    EXPECT_EQ(answers_->shown()[0].text, "Some of the clicks in the marked area are already part of a coda \n"
                                              "Remove coda definitions and try again");
    EXPECT_EQ(answers_->shown()[0].caption, "Error");
    EXPECT_EQ(CodaOf(10), 2);
    EXPECT_EQ(beeps_, 1);

    // Destroyed from any of its clicks, the whole coda goes.
    RightClick(PointOf(11), "&Destroy Coda");
    for (double s : {9, 10, 11, 12})
        EXPECT_EQ(CodaOf(s), 0) << s;
}

TEST_F(PaneMenuTest, ACodaOfOneClickAndAnEchoIsRefused)
{
    Load();
    Mark(5, 5.5);   // whale 5 and an echo of whale 5
    RightClick(PointOf(5), "Make &Coda");
    ASSERT_EQ(answers_->shown().size(), 1u);
    EXPECT_EQ(answers_->shown()[0].text, "You Can't make a coda out of a single click !");
    EXPECT_EQ(CodaOf(5), 0);
    EXPECT_EQ(CodaOf(5.5), 0);
    EXPECT_EQ(beeps_, 1);
}

// A coda cut by un-labelling keeps no end (or no start) marker; destroying
// it must stop at the next (or previous) coda of the same whale.
struct DestroyCase {
    const char* name;
    std::vector<std::uint16_t> codas;   // at 9..14 s, all whale 7
    double destroyAt;
    std::vector<std::uint16_t> after;
};

class DestroyCodaTest : public PaneMenuTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyCodaTest, LeavesTheNeighbouringCodaIntact)
{
    const DestroyCase& c = GetParam();
    std::vector<ClickSpec> clicks = Clicks14();
    for (std::size_t i = 0; i < c.codas.size(); ++i)
        clicks[9 + i].coda = c.codas[i];
    Load(clicks);
    RightClick(PointOf(c.destroyAt), "&Destroy Coda");
    std::vector<std::uint16_t> after;
    for (double s = 9; s <= 14; ++s)
        after.push_back(CodaOf(s));
    EXPECT_EQ(after, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Codas, DestroyCodaTest,
    ::testing::Values(
        // Un-labelled forwards from the third click of 9..11: no end marker.
        DestroyCase{"forwards", {0x8001, 2, 0, 0x8001, 0x4002, 0}, 9, {0, 0, 0, 0x8001, 0x4002, 0}},
        // Un-labelled backwards from the second click of 11..13: no start.
        DestroyCase{"backwards", {0x8001, 0x4002, 0, 3, 0x4004, 0}, 13, {0x8001, 0x4002, 0, 0, 0, 0}},
        DestroyCase{"whole", {0x8001, 0x4002, 0x8001, 2, 0x4003, 0}, 10, {0, 0, 0x8001, 2, 0x4003, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaneMenuTest, NextCodaClickStopsAtTheNextCodaStart)
{
    std::vector<ClickSpec> clicks = Clicks14();
    clicks[9].coda = 0x8001;    // 9 s: a coda cut after its second click
    clicks[10].coda = 2;
    clicks[12].coda = 0x8001;   // 12 s: the next coda of whale 7
    clicks[13].coda = 0x4002;
    Load(clicks);
    EXPECT_EQ(Plot().NextCodaClick(*At(9)), At(10));
    EXPECT_EQ(Plot().NextCodaClick(*At(10)), nullptr);
    EXPECT_EQ(Plot().NextCodaClick(*At(12)), At(13));
    EXPECT_EQ(Plot().CodaStart(*At(13)), At(12));
}

TEST_F(PaneMenuTest, TrackClickMakesAndRemovesTheMapMarker)
{
    Load();
    RightClick(PointOf(3), "&Track Click");
    EXPECT_EQ(Value(At(3)->Header().Tracked), 1);
    ASSERT_EQ(PlotThing::Count(), 1u);
    EXPECT_EQ(Value(PlotThing::First()->header.StartSample), 3u * 44100);
    EXPECT_EQ(PlotThing::First()->section, g_CurrentSection);
    EXPECT_EQ(PlotThing::First()->recordOffset, At(3)->FileOffset());

    RightClick(PointOf(3), "&Track Click");
    EXPECT_EQ(Value(At(3)->Header().Tracked), 0);
    EXPECT_EQ(PlotThing::Count(), 0u);
}

TEST_F(PaneMenuTest, ChannelGroupFiltersShowOneGroup)
{
    std::vector<ClickSpec> clicks = Clicks14();
    for (std::size_t i = 0; i < clicks.size(); ++i)
        clicks[i].channels = i % 2 ? 2 : 1;
    Load(clicks);
    ASSERT_EQ(g_ChannelGroups.Count(), 2);
    const Texts items = RightClick(Empty());
    const Texts groups = {"-", "Show all click groups [x]", "Show clicks with channels 0", "Show clicks with channels 1"};
    EXPECT_EQ(Texts(items.begin() + 6, items.begin() + 10), groups);

    RightClick(Empty(), "Show clicks with channels 1");
    EXPECT_EQ(Plot().channelGroupFilter, 1);
    EXPECT_FALSE(Plot().IsClickVisible(At(1)));   // channel 0
    EXPECT_TRUE(Plot().IsClickVisible(At(2)));    // channel 1
    const Texts filtered = RightClick(PointOf(2));
    EXPECT_NE(std::find(filtered.begin(), filtered.end(), "Show clicks with channels 1 [x]"), filtered.end());

    RightClick(Empty(), "Show all click groups");
    EXPECT_EQ(Plot().channelGroupFilter, -1);
    EXPECT_TRUE(Plot().IsClickVisible(At(1)));
}

// "Copy Plot" of the pane: the plot alone, sized like the pane.
TEST_F(PaneMenuTest, CopyPlotPutsThePlotOnTheClipboard)
{
    Load();
    RightClick(Empty(), "Copy Plot");
    const std::string svg = plat::clipboardSvg();
    ASSERT_FALSE(svg.empty());
    EXPECT_NE(svg.find("<desc>VelmoraClickDisplay</desc>"), std::string::npos);
    const plat::Rect pane = Plot().ClientRect();
    EXPECT_NE(svg.find("viewBox=\"0 0 " + std::to_string(pane.width()) + " " + std::to_string(pane.height())),
              std::string::npos);
}

class ManualTrackingTest : public PaneMenuTest {
protected:
    void SetUp() override
    {
        PaneMenuTest::SetUp();
        Load();
        plat::installApplicationMode([] { return ModeAnalysingRawData; });
        g_TrackingParams.trackingMode = 1;
    }
};

TEST_F(ManualTrackingTest, TheWhaleMenuAssignsEveryWhale)
{
    Texts shown;
    const struct {
        double second;
        int whale;
    } cases[] = {{1, 21}, {3, 24}, {9, 0}, {2, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.whale);
        At(c.second)->SetLink(c.whale == 0 ? 0x8001 : 0);
        const std::size_t markers = PlotThing::Count();
        shown = RightClick(PointOf(c.second), "Whale " + std::string(c.whale < 10 ? "&" : "") + std::to_string(c.whale));
        EXPECT_EQ(WhaleOf(c.second), c.whale);
        EXPECT_EQ(Value(At(c.second)->Header().EventId), c.whale);
        EXPECT_EQ(Value(At(c.second)->Header().Tracked), 1);
        EXPECT_EQ(CodaOf(c.second), 0);
        EXPECT_EQ(PlotThing::Count(), markers + 1);
        EXPECT_EQ(Plot().channelGroupFilter, -1);
        EXPECT_EQ(Plot().Hint(), nullptr);
        EXPECT_FALSE(Plot().rightButtonTracking);
    }
    ASSERT_EQ(shown.size(), 25u);
    EXPECT_EQ(shown[0], "Whale &0");
    EXPECT_EQ(shown[9], "Whale &9");
    EXPECT_EQ(shown[10], "Whale 10");
    EXPECT_EQ(shown[24], "Whale 24");
}

TEST_F(ManualTrackingTest, ButtonsShowTheHintBelowThePaneWhileHeld)
{
    const plat::Point p = PointOf(3);
    Pane().mouseDown({p, plat::MouseButton::Right, plat::KsRightButton});
    ASSERT_NE(Plot().Hint(), nullptr);
    EXPECT_EQ(Plot().Hint()->Text(), "Release mouse above click to label and plot");
    const plat::Rect pane = Display().GetLayout().frame;
    const plat::Rect hint = Plot().Hint()->Place();
    EXPECT_EQ(hint.top, pane.bottom + 1);
    EXPECT_NEAR((hint.left + hint.right) / 2.0, pane.left + p.x, 1.0);
    Pane().mouseMove({{p.x + 40, p.y}, plat::MouseButton::None, plat::KsRightButton});
    EXPECT_NEAR((Plot().Hint()->Place().left + Plot().Hint()->Place().right) / 2.0, pane.left + p.x + 40, 1.0);

    // Detection stops while the button is held: the release still ends the
    // tracking, and the left button works again.
    plat::installApplicationMode(nullptr);
    Pane().mouseUp({p, plat::MouseButton::Right, 0});
    EXPECT_FALSE(Plot().rightButtonTracking);
    EXPECT_EQ(Plot().Hint(), nullptr);
    Press(PointOf(5));
    EXPECT_EQ(Plot().SelectedClick(), At(5));
    Release(PointOf(5));
}

TEST_F(ManualTrackingTest, TheLeftButtonTracksTheClickItIsReleasedOver)
{
    Press(PointOf(5));
    ASSERT_NE(Plot().Hint(), nullptr);
    EXPECT_EQ(Plot().Hint()->Text(), "Release mouse above click to plot");
    Release(PointOf(5));
    EXPECT_EQ(Plot().Hint(), nullptr);
    EXPECT_EQ(Value(At(5)->Header().Tracked), 1);
    EXPECT_EQ(WhaleOf(5), 5);
    ASSERT_EQ(PlotThing::Count(), 1u);
    EXPECT_EQ(Value(PlotThing::First()->header.StartSample), 5u * 44100);
}

// A click given to a whale twice, by either button, keeps one map marker in
// the whale's colour, and untracking it leaves none.
TEST_F(ManualTrackingTest, ATrackedClickTrackedAgainKeepsOneMarker)
{
    RightClick(PointOf(3), "Whale &4");
    Press(PointOf(3));
    Release(PointOf(3));
    RightClick(PointOf(3), "Whale &6");
    ASSERT_EQ(PlotThing::Count(), 1u);
    EXPECT_EQ(Value(PlotThing::First()->header.EventColour), 6);
    EXPECT_EQ(Value(PlotThing::First()->header.StartSample), 3u * 44100);

    plat::installApplicationMode(nullptr);
    RightClick(PointOf(3), "&Track Click");
    EXPECT_EQ(Value(At(3)->Header().Tracked), 0);
    EXPECT_EQ(PlotThing::Count(), 0u);
}

// Detection or tracking stops while the left button is held: the release
// takes the hint away and tracks nothing.
TEST_F(ManualTrackingTest, TheLeftReleaseEndsTheHintWhenTrackingStopped)
{
    const struct {
        const char* name;
        std::function<void()> stop;
    } cases[] = {
        {"detection stops", [] { plat::installApplicationMode(nullptr); }},
        {"tracking off", [] { g_TrackingParams.trackingMode = 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plat::installApplicationMode([] { return ModeAnalysingRawData; });
        g_TrackingParams.trackingMode = 1;
        Press(PointOf(5));
        ASSERT_NE(Plot().Hint(), nullptr);
        c.stop();
        Release(PointOf(5));
        EXPECT_EQ(Plot().Hint(), nullptr);
        EXPECT_EQ(Value(At(5)->Header().Tracked), 0);
        EXPECT_EQ(PlotThing::Count(), 0u);
    }
}

TEST_F(PaneMenuTest, ReadoutShowsTimeAndValueUnderTheCursor)
{
    Load();
    const int h = Plot().ClientRect().height();
    const struct {
        const char* name;
        std::int16_t timeShown;
        std::uint32_t axis;
        double ici;   // the interval at the middle of the pane
        plat::Point at;
        const char* text;
    } cases[] = {
        {"bearing, section time", 1, AxisBearing, 1.0, {0, 0}, " 0.00s,  0.00\u00B0"},
        {"bearing, clock time", 2, AxisBearing, 1.0, {0, 0}, "12:00:00.000,  0.00\u00B0"},
        {"5 ms", 1, AxisIci, 0.005, {0, h / 2}, " 0.00s, 5.00ms ICI"},
        {"0.5 s", 1, AxisIci, 0.5, {0, h / 2}, " 0.00s, 0.50s ICI"},
        {"amplitude", 1, AxisAmplitude, 1.0, {0, 0}, " 0.00ss, 160.0 dB"},
        {"outside the pane", 1, AxisBearing, 1.0, {-3, 10}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_DisplayParams.timeShown = c.timeShown;
        g_DisplayParams.verticalAxis = c.axis;
        g_DisplayParams.maxIci = static_cast<float>(c.ici * h / (h - h / 2));
        Plot().CalcScales();
        Move(c.at, false);
        EXPECT_EQ(Display().Readout(), c.text);
    }
    Move({0, 0}, false);
    EXPECT_FALSE(Display().Readout().empty());
    Pane().mouseLeave();
    EXPECT_EQ(Display().Readout(), "");
    Move({0, 0}, false);
    Pane().focusLost();
    EXPECT_EQ(Display().Readout(), "");
}

TEST_F(PaneMenuTest, HoverShowsOnePopUpAndAMoveClosesIt)
{
    Load();
    const plat::Point p = PointOf(3);
    Pane().mouseHover({Empty(), plat::MouseButton::None, 0});
    EXPECT_FALSE(ClickHoverShown());

    Move(p, false);
    Pane().mouseHover({p, plat::MouseButton::None, 0});
    ASSERT_TRUE(ClickHoverShown());
    EXPECT_EQ(ClickHoverShown()->click, At(3));
    const plat::Point screen = Pane().toScreen(p);
    EXPECT_EQ(ClickHoverShown()->x, screen.x + 5);
    EXPECT_EQ(ClickHoverForm()->Lines()[0].text, "Click " + std::to_string(At(3)->Number()));
    EXPECT_TRUE(ClickHoverForm()->Window().isShown());

    // Small moves keep it; a second hover at the same point shows nothing new.
    Move({p.x + 3, p.y - 3}, false);
    EXPECT_TRUE(ClickHoverShown());
    CloseClickHover();
    Pane().mouseHover({p, plat::MouseButton::None, 0});
    EXPECT_FALSE(ClickHoverShown());

    // A hover over another click replaces the pop-up; moving on closes it.
    Move(PointOf(5), false);
    Pane().mouseHover({PointOf(5), plat::MouseButton::None, 0});
    ASSERT_TRUE(ClickHoverShown());
    EXPECT_EQ(ClickHoverShown()->click, At(5));
    Move({PointOf(5).x + 4, PointOf(5).y}, false);
    EXPECT_FALSE(ClickHoverShown());

    // Off with "Show Pop-up Click Info" unset.
    g_DisplayParams.showClickInfo = 0;
    Move(p, false);
    Pane().mouseHover({p, plat::MouseButton::None, 0});
    EXPECT_FALSE(ClickHoverShown());
}

// The pop-up never outlives its click's place: the pointer leaving the
// pane, a move while detecting, the view scrolled or zoomed, and the click
// gone each close it.
TEST_F(PaneMenuTest, ThePopUpGoesWithThePointerTheViewOrItsClick)
{
    Load();
    const struct {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"the pointer leaves the pane", [this] { Pane().mouseLeave(); }},
        {"a move while detecting",
         [this] {
             plat::installApplicationMode([] { return int(ModeAnalysingRawData); });
             Move({PointOf(3).x + 20, PointOf(3).y}, false);
             plat::installApplicationMode(nullptr);
         }},
        {"the view scrolls", [this] { Pane().scrolled(plat::ScrollBarKind::Horizontal, plat::ScrollAction::LineDown, 0); }},
        {"the view zooms", [this] { Plot().ZoomIn(); }},
        {"the view zooms right out", [this] { Plot().ZoomRightOut(); }},
        {"the click is deleted", [this] { Plot().ForgetClick(At(3)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Plot().ZoomRightOut();
        Plot().SetScrollBar(2);
        const plat::Point p = PointOf(3);
        Pane().mouseHover({Empty(), plat::MouseButton::None, 0});   // a hover elsewhere first
        Move(p, false);
        Pane().mouseHover({p, plat::MouseButton::None, 0});
        ASSERT_TRUE(ClickHoverShown());
        c.act();
        EXPECT_FALSE(ClickHoverShown());
    }
}

// A click that was highlighted and then became an echo, as the off-line
// train identification flags them, is drawn hollow again without the
// highlight's yellow once another click is selected.
TEST_F(PaneMenuTest, AnOldHighlightLeavesNoYellow)
{
    Load();
    OldClick* click = At(7);
    Plot().SelectClick(click, SelectNoPlay | SelectNoPosition);
    Process();
    const plat::Point p = PointOf(7);
    const auto yellowAround = [&] {
        int yellow = 0;
        for (int dx = -6; dx <= 6; ++dx)
            for (int dy = -6; dy <= 6; ++dy)
                yellow += Pane().bufferPixel(p.x + dx, p.y + dy) == 0x00FFFFu ? 1 : 0;
        return yellow;
    };
    ASSERT_GT(yellowAround(), 0) << "the highlight fills the symbol";
    click->HeaderSet(1).Flags = ClickFlagEcho;
    Plot().SelectClick(At(8), SelectNoPlay | SelectNoPosition);
    Process();
    EXPECT_EQ(yellowAround(), 0);
}

TEST_F(PaneMenuTest, ThePopUpGoesWithTheDisplay)
{
    // Closing the file takes the display and the clicks: the pop-up of one
    // of them must not stay on the screen over the empty client.
    Load();
    const plat::Point p = PointOf(3);
    Move(p, false);
    Pane().mouseHover({p, plat::MouseButton::None, 0});
    ASSERT_TRUE(ClickHoverShown());
    CloseWindow();
    EXPECT_FALSE(ClickHoverShown());
}

} // namespace
