// The display's commands on the real display window over a click file:
// scrolling a window forward and back (the start time in whole seconds, and
// never past the section, however high the rate), moving between sections,
// the vertical axis, and the busy rule.
#include "BearingWindowFixture.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "platform/system/MessageBeep.h"
#include "platform/ui/PopupMenu.h"

namespace {

using disptest::BearingWindowTest;
using disptest::ClickSpec;

class DisplayCommandsTest : public BearingWindowTest {
protected:
    void SetUp() override
    {
        BearingWindowTest::SetUp();
        previousBeep_ = plat::installMessageBeep([this] { ++beeps_; });
    }
    void TearDown() override
    {
        plat::installMessageBeep(previousBeep_);
        BearingWindowTest::TearDown();
    }
    // A section of that many seconds with a click every second.
    void SectionOf(double seconds)
    {
        std::vector<ClickSpec> clicks;
        for (std::uint32_t s = 0; s + 1 < seconds; ++s)
            clicks.push_back({s * g_InputWaveFormat.samplesPerSec + 100, 90.0});
        Section(seconds, clicks);
    }
    int beeps_ = 0;

private:
    std::function<void()> previousBeep_;
};

TEST_F(DisplayCommandsTest, ScrollingMovesTheStartByAWindowLessTheOverlap)
{
    struct Case {
        double seconds;    // section length
        float start;
        std::uint32_t command;
        float expected;
    };
    // Window 20 s, overlap 1 s: forward truncates to whole seconds, back does not round.
    const Case cases[] = {
        {120, 0.0f, 171, 19.0f},   {120, 19.0f, 172, 0.0f},   {120, 10.5f, 172, 0.0f},
        {120, 39.5f, 172, 20.5f},  {120, 20.5f, 171, 39.0f},
        {39, 20.5f, 171, 39.0f},   // a start exactly at the section's end is taken
        {39, 21.0f, 171, 21.0f},   // one beyond it is not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " by " << c.command << " in " << c.seconds << " s");
        file_.reset();
        file_ = std::make_unique<disptest::ClickFileFixture>(home_ / "scroll.clk");
        SectionOf(c.seconds);
        Show();
        g_DisplayParams.startTime = c.start;
        Command(c.command);
        EXPECT_FLOAT_EQ(g_DisplayParams.startTime, c.expected);
        // The pane shows the window from the new start.
        if (c.expected != c.start) {
            EXPECT_EQ(Plot().windowStart, static_cast<std::uint32_t>(c.expected * kRate));
        }
        CloseWindow();
        OldClick::DeleteAll();
    }
}

TEST_F(DisplayCommandsTest, ScrollingForwardNeverWrapsPastTheSection)
{
    // At 500 kHz a start of 8590 s is more samples than 32 bits hold; taken
    // in 32 bits the product would wrap to a small number and be accepted.
    g_InputWaveFormat.samplesPerSec = 500000;
    file_->Section(0xFFFFFFFFu);
    Show();
    for (float start : {8571.0f, 3.0e38f}) {
        g_DisplayParams.startTime = start;
        Command(171);
        EXPECT_FLOAT_EQ(g_DisplayParams.startTime, start);
    }

    // An overlap longer than the window and the start together goes nowhere.
    g_DisplayParams.startTime = 0.0f;
    g_DisplayParams.overlap = 50;
    Command(171);
    EXPECT_FLOAT_EQ(g_DisplayParams.startTime, 0.0f);
}

TEST_F(DisplayCommandsTest, SectionsMoveAndBeepAtTheEnds)
{
    SectionOf(30);
    SectionOf(40);
    Show();
    ASSERT_EQ(g_CurrentSection->number, 1u);
    g_DisplayParams.startTime = 5.0f;

    Command(12);
    EXPECT_EQ(g_CurrentSection->number, 2u);
    EXPECT_EQ(Display().LoadedSection(), 2);
    EXPECT_FLOAT_EQ(g_DisplayParams.startTime, 0.0f);
    EXPECT_EQ(Display().ClickCount(), 39);
    EXPECT_EQ(beeps_, 0);

    Command(12);   // no next section
    EXPECT_EQ(g_CurrentSection->number, 2u);
    EXPECT_EQ(beeps_, 1);

    Command(11);
    Command(11);   // no previous section
    EXPECT_EQ(g_CurrentSection->number, 1u);
    EXPECT_EQ(Display().ClickCount(), 29);
    EXPECT_EQ(beeps_, 2);
}

TEST_F(DisplayCommandsTest, AxisCommandsSetTheModeCaptionAndRedraw)
{
    SectionOf(30);
    Show();
    const struct {
        std::uint32_t command;
        std::uint32_t axis;
        const char* caption;
    } steps[] = {
        {103, 1, "Click Interval / Time display"}, {103, 2, "Amplitude / Time display"},
        {103, 0, "Bearing / Time display"},        {120, 2, "Amplitude / Time display"},
        {119, 1, "Click Interval / Time display"}, {118, 0, "Bearing / Time display"},
    };
    for (const auto& step : steps) {
        Pane().resetPaintStats();
        Command(step.command);
        EXPECT_EQ(g_DisplayParams.verticalAxis, step.axis) << step.command;
        EXPECT_EQ(Display().Window()->title(), step.caption);
        EXPECT_GE(Pane().paintCount(), 1) << step.command;
    }
}

TEST_F(DisplayCommandsTest, BusyRuleRefusesMovesZoomAndTheMenu)
{
    SectionOf(30);
    SectionOf(30);
    Show();
    plat::installApplicationMode([] { return 2; });
    g_DisplayParams.startTime = 5.0f;
    Plot().currentZoom->markRect = {10, 10, 200, 200};
    Plot().currentZoom->hasMark = Plot().currentZoom->markActive = 1;
    for (std::uint32_t command : {11u, 12u, 104u, 105u, 106u, 171u, 172u})
        Command(command);
    EXPECT_EQ(g_CurrentSection->number, 1u);
    EXPECT_FLOAT_EQ(g_DisplayParams.startTime, 5.0f);
    EXPECT_EQ(Plot().ZoomDepth(), 0);
    EXPECT_EQ(Plot().currentZoom->markActive, 1);

    bool menuShown = false;
    const auto chooser = plat::PopupMenu::setChooser([&](const auto&) {
        menuShown = true;
        return 0u;
    });
    Display().EvRButtonDown({20, 20});
    EXPECT_FALSE(menuShown);
    plat::installApplicationMode(nullptr);
    Display().EvRButtonDown({20, 20});
    EXPECT_TRUE(menuShown);
    plat::PopupMenu::setChooser(chooser);
}

} // namespace
