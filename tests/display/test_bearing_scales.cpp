// Scales, coordinates, symbol sizes and visibility of the bearing/time plot.
#include "DisplayTestSupport.h"
#include "display/BTPlot.h"
#include "display/NightDay.h"
#include "platform/gdi/RecordingContext.h"

#include <algorithm>

namespace {

using disptest::DisplayTest;

// Checks how a BTPlot turns samples, bearings, levels and click intervals into pixels, and which
// clicks it counts as visible. No window is needed: positions are asked for directly, and drawing
// goes to a recording context whose calls are compared as text. The settings are globals that the
// plot reads, so several tests change them first, call CalcScales and then compare. SetUp leaves
// an 800 x 400 plot scaled to the settings in force at that moment.
class ScalesTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        plot_ = std::make_unique<BTPlot>();
        plot_->SetClientSize(800, 400);
        plot_->CalcScales();
    }
    void TearDown() override
    {
        // The plot was made after the base fixture was set up, so it goes before the base is taken
        // down.
        plot_.reset();
        DisplayTest::TearDown();
    }
    std::unique_ptr<BTPlot> plot_;
};

TEST_F(ScalesTest, Coordinates)
{
    // 441000 samples are 10 s at 44100 a second; a 20 s window over 800 pixels gives 40 pixels a
    // second, hence x = 400.
    EXPECT_DOUBLE_EQ(plot_->SampleToX(441000), 400.0);
    EXPECT_EQ(plot_->XToSample(400.0), 441000u);
    plot_->SetClientSize(800, 360);
    plot_->CalcScales();
    // 180 degrees over 360 pixels is 2 pixels a degree, counted down from the top.
    EXPECT_EQ(plot_->BearingToY(45), 90);
    g_DisplayParams.verticalAxis = AxisAmplitude;
    plot_->SetClientSize(800, 400);
    plot_->CalcScales();
    EXPECT_FLOAT_EQ(plot_->ValueToY(170.0), -50.0f);   // above the pane as a value...
    g_DisplayParams.verticalAxis = AxisIci;
    // CalcScales is not called after this switch of axis, so ValueToY has to follow the setting at
    // once. At 200 pixels a second, 1 s lies 200 above the bottom edge.
    EXPECT_FLOAT_EQ(plot_->ValueToY(1.0), 200.0f);
    // Zero means no interval and goes to the top, although short intervals lie near the bottom.
    EXPECT_FLOAT_EQ(plot_->ValueToY(0.0), 0.0f);
}

TEST_F(ScalesTest, SymbolSizes)
{
    OldClick* click = AddClick(1000, 90, 0, 0, 0);
    click->HeaderSet(1).Peak0 = click->HeaderSet(1).Peak1 = 0;
    // A click without any amplitude still gets a symbol of a usable size.
    EXPECT_EQ(plot_->SymbolWidth(*click), 16);
    EXPECT_EQ(plot_->SymbolSize(*click), 6);
}

TEST_F(ScalesTest, IciPositions)
{
    g_DisplayParams.verticalAxis = AxisIci;
    plot_->CalcScales();
    OldClick* first = AddClick(44100, 90, 3, 3);
    OldClick* second = AddClick(44100 + 110250, 90, 3, 3);   // 2.5 s later
    OldClick* third = AddClick(44100 + 110250 + 22050, 90, 3, 3);   // 0.5 s later
    EXPECT_FLOAT_EQ(plot_->ClickY(*first), 0.0f);    // train start: top
    EXPECT_FLOAT_EQ(plot_->ClickY(*second), 0.0f);   // beyond the maximum: top
    // 2.5 s would be 500 pixels up in a pane of 400, so it is held at the top edge.
    second->HeaderSet(1).Coda = 0x8001;
    EXPECT_FLOAT_EQ(plot_->ClickY(*second), 400.0f); // coda start: bottom
    // The interval counts from the click just before, not from the train's start: 0.5 s is 100
    // pixels up, 400 - 100 = 300.
    EXPECT_FLOAT_EQ(plot_->ClickY(*third), 300.0f);
}

TEST_F(ScalesTest, AmplitudeClampsToThePane)
{
    g_DisplayParams.verticalAxis = AxisAmplitude;
    g_DisplayParams.filteredAmplitudes = 0;
    plot_->CalcScales();
    OldClick* loud = AddClick(1000, 90, 0, 0, 32767);
    g_TriggerParams.sensitivityDb = -250.0f;   // makes the click far above the axis top
    // ValueToY may give a negative y, as in the Coordinates test, but ClickY holds the click at
    // the edge.
    EXPECT_FLOAT_EQ(plot_->ClickY(*loud), 0.0f);
    g_TriggerParams = TriggerParams{};
}

TEST_F(ScalesTest, VisibilityRules)
{
    struct Case {
        const char* rule;
        std::uint32_t sample;
        double bearing;
        std::uint16_t flags;
        bool withEvent;
        std::uint8_t eventShow;
        int axis;
        DisplayParams settings;
        bool visible;
    };
    // Each variant changes only the fields its rule is about; filtersAnd decides whether event and
    // type must both allow a click or one is enough.
    DisplayParams d{};
    DisplayParams noEchoes = d;
    noEchoes.showEchoes = 0;
    DisplayParams hideLoose = d;
    hideLoose.showUnassigned = 0;
    hideLoose.showUndefinedType = 0;
    DisplayParams andMode = d;
    andMode.filtersAnd = 1;
    andMode.showUndefinedType = 0;
    const std::vector<Case> cases = {
        {"inside", 441000, 90, 0, false, 1, AxisBearing, d, true},
        {"far after the window", 44100 * 25, 90, 0, false, 1, AxisBearing, d, false},
        {"within the symbol margin after the end", 882000 + 3, 90, 0, false, 1, AxisBearing, d, true},
        {"bearing beyond a zoomed maximum", 441000, 170, 0, false, 1, AxisBearing, d, false},
        {"ICI mode without event", 441000, 90, 0, false, 1, AxisIci, d, false},
        {"ICI mode echo", 441000, 90, ClickFlagEcho, true, 1, AxisIci, d, false},
        {"ICI mode with event", 441000, 90, 0, true, 1, AxisIci, d, true},
        {"echo with echoes hidden", 441000, 90, ClickFlagEcho, false, 1, AxisBearing, noEchoes, false},
        {"loose click hidden", 441000, 90, 0, false, 1, AxisBearing, hideLoose, false},
        {"event shown, type hidden, OR", 441000, 90, 0, true, 1, AxisBearing, hideLoose, true},
        {"event hidden, type hidden", 441000, 90, 0, true, 0, AxisBearing, hideLoose, false},
        {"event shown, type hidden, AND", 441000, 90, 0, true, 1, AxisBearing, andMode, false},
    };
    for (const Case& c : cases) {
        g_DisplayParams = c.settings;
        // The case's axis is written after its settings, which would otherwise overwrite it.
        g_DisplayParams.verticalAxis = static_cast<std::uint32_t>(c.axis);
        g_ClickIdSettings->BuildCodeTables();
        // The rule's text is also a switch: a name containing "zoomed" lowers the maximum to 150
        // degrees, so renaming that case changes what it tests.
        plot_->bearingMax = std::string(c.rule).find("zoomed") != std::string::npos ? 150 : 180;
        plot_->CalcScales();
        OldClick* click = AddClick(c.sample, c.bearing, c.withEvent ? 1 : 0, c.withEvent ? 1 : 0, 3000, c.flags);
        TOfflineEvent* event = nullptr;
        if (c.withEvent) {
            TOfflineEventInfo info;
            info.Id = 1;
            info.Colour = 1;
            event = new TOfflineEvent(EventKindFile, info);
            event->Show = c.eventShow;
            click->SetEvent(EventKindFile, event);
        }
        EXPECT_EQ(plot_->IsClickVisible(click), c.visible) << c.rule;
        // The click still refers to the event, so it is deleted first; the next case then starts
        // without either.
        delete click;
        delete event;
    }
}

TEST_F(ScalesTest, BadSettingsNeitherDivideByZeroNorLoop)
{
    g_DisplayParams.maxIci = 0.0f;
    g_DisplayParams.maxAmplitude = g_DisplayParams.minAmplitude = 100;
    g_DisplayParams.timeTicks = -3;
    g_DisplayParams.windowLength = 0;
    g_DisplayParams.amplitudeLines = -2;
    // A plot of its own, so that construction as well as scaling meets the bad settings.
    BTPlot plot;
    plot.SetClientSize(800, 400);
    plot.CalcScales();
    EXPECT_GT(plot.pixelsPerIci, 0.0f);
    EXPECT_GT(plot.pixelsPerDb, 0.0f);
    EXPECT_GT(plot.pixelsPerSecond, 0.0f);
    AddClick(1000, 90);
    plat::RecordingContext dc;
    plot.DrawPlot(dc, plot.ClientRect(), false);   // no tick loop, no grid
    // The rate drops to zero after the scales were made, so DrawPlot itself has to notice and draw
    // nothing.
    g_InputWaveFormat.samplesPerSec = 0;
    plat::RecordingContext none;
    plot.DrawPlot(none, plot.ClientRect(), false);
    EXPECT_TRUE(none.drawingCalls().empty());
}

TEST_F(ScalesTest, GridAndTicks)
{
    g_DisplayParams.amplitudeLines = 3;   // the bearing axis's count
    plat::RecordingContext dc;
    plot_->SetClientSize(800, 360);
    plot_->DrawPlot(dc, plot_->ClientRect(), false);
    const auto& calls = dc.calls();
    // The grid is drawn first: three lines of four calls each. Three lines cut 360 pixels into
    // four parts of 90, and the middle one is solid.
    std::vector<std::string> grid(calls.begin(), calls.begin() + 12);
    const std::vector<std::string> expected = {
        "SelectPen(0x000000,1,dot)", "MoveTo(0,90)", "LineTo(800,90)", "SelectPen(0x000000,1,solid)",
        "SelectPen(0x000000,1,solid)", "MoveTo(0,180)", "LineTo(800,180)", "SelectPen(0x000000,1,solid)",
        "SelectPen(0x000000,1,dot)", "MoveTo(0,270)", "LineTo(800,270)", "SelectPen(0x000000,1,solid)"};
    EXPECT_EQ(grid, expected);
    std::vector<int> ticks;
    // Time ticks are recognised by their end at y = 5; the x follows the seven characters of
    // "LineTo(".
    for (const std::string& call : dc.drawingCalls())
        if (call.rfind("LineTo(", 0) == 0 && call.find(",5)") != std::string::npos)
            ticks.push_back(std::stoi(call.substr(7)));
    std::vector<int> every40;
    // One tick a second at 40 pixels a second, from 0 to 760, with none on the right edge at 800.
    for (int x = 0; x < 800; x += 40)
        every40.push_back(x);
    EXPECT_EQ(ticks, every40);
}

} // namespace
