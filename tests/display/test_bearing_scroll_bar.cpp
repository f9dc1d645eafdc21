// The pane's scroll bar over the section: the operator's steps and the
// thumb, which stops at the end; a section that fits the pane, which hides
// the bar; and following the newest click while detecting, which writes out
// and lets go of the clicks that scrolled out of the window.
#include "BearingWindowFixture.h"
#include "model/OpenFileState.h"

namespace {

using disptest::BearingWindowTest;
using disptest::ClickSpec;

class ScrollBarTest : public BearingWindowTest {
protected:
    void SectionWithClicks(double seconds)
    {
        std::vector<ClickSpec> clicks;
        for (std::uint32_t s = 0; s + 1 < seconds; ++s)
            clicks.push_back({s * kRate + 500, 45.0, 1});
        Section(seconds, clicks);
    }
    int Width() { return Plot().ClientRect().width(); }
};

TEST_F(ScrollBarTest, OperatorStepsAndTheThumbStopAtTheEnd)
{
    SectionWithClicks(120);
    Show();
    ASSERT_TRUE(Pane().isScrollBarShown(plat::ScrollBarKind::Horizontal));
    const int w = Width();
    const double pps = Plot().pixelsPerSecond;
    EXPECT_EQ(Plot().scrollMaximum, static_cast<int>((120 + 2) * pps));

    const struct {
        plat::ScrollAction action;
        int position;    // the thumb's, for Track
        int expected;
    } steps[] = {
        {plat::ScrollAction::LineDown, 0, w / 10},
        {plat::ScrollAction::PageDown, 0, w / 10 + w * 9 / 10},
        {plat::ScrollAction::LineUp, 0, w * 9 / 10},
        {plat::ScrollAction::Track, 1000000, Plot().scrollMaximum - w},
        {plat::ScrollAction::PageDown, 0, Plot().scrollMaximum - w},
        {plat::ScrollAction::Track, -50, 0},
        {plat::ScrollAction::PageUp, 0, 0},
    };
    for (const auto& step : steps) {
        Pane().scrolled(plat::ScrollBarKind::Horizontal, step.action, step.position);
        EXPECT_EQ(Plot().scrollPosition, step.expected);
        EXPECT_EQ(Pane().scrollPosition(plat::ScrollBarKind::Horizontal), step.expected);
        // The window follows in samples, the start time setting in whole seconds.
        const auto start = static_cast<std::uint32_t>(step.expected / pps * kRate);
        EXPECT_EQ(Plot().windowStart, start);
        EXPECT_EQ(Plot().windowEnd - Plot().windowStart, 20 * kRate);
        EXPECT_FLOAT_EQ(g_DisplayParams.startTime, static_cast<float>(start / kRate));
    }

    // Busy: the bar does not move the window.
    plat::installApplicationMode([] { return 16; });
    Pane().scrolled(plat::ScrollBarKind::Horizontal, plat::ScrollAction::PageDown, 0);
    EXPECT_EQ(Plot().scrollPosition, 0);
}

TEST_F(ScrollBarTest, AShortSectionHidesTheBarAndStartsAtZero)
{
    Section(0.5, {{100, 90.0}});
    g_DisplayParams.startTime = 7.0f;
    Show();
    EXPECT_FALSE(Pane().isScrollBarShown(plat::ScrollBarKind::Horizontal));
    EXPECT_EQ(Plot().windowStart, 0u);
    EXPECT_EQ(Plot().windowEnd, 20 * kRate);
    EXPECT_FLOAT_EQ(g_DisplayParams.startTime, 0.0f);
}

TEST_F(ScrollBarTest, FollowingTheNewestLetsGoOfOlderClicks)
{
    SectionWithClicks(120);
    Show();
    ASSERT_EQ(Clicks().size(), 119u);
    plat::installApplicationMode([] { return 2; });
    Plot().FollowNewest();
    // The window shows the section's end; clicks before it are gone from memory.
    EXPECT_EQ(Plot().scrollPosition, Plot().scrollMaximum - Width());
    ASSERT_GT(Plot().windowStart, 90 * kRate);
    const auto kept = Clicks();
    ASSERT_FALSE(kept.empty());
    EXPECT_GE(kept.front()->Header().StartSample, Plot().windowStart);
    EXPECT_EQ(kept.back()->Header().StartSample, 118 * kRate + 500);

    // Not while the left button is held.
    const int position = Plot().scrollPosition;
    Plot().leftButtonDown = true;
    g_CurrentSection->duration += 10 * kRate;
    Plot().FollowNewest();
    EXPECT_EQ(Plot().scrollPosition, position);
    Plot().leftButtonDown = false;
    Plot().FollowNewest();
    EXPECT_GT(Plot().scrollPosition, position);
}

} // namespace
