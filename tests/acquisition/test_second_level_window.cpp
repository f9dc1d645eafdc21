// The second-level trigger window: feeds, rates and decay, the shown
// histogram and its menu, dropped thresholds stored and saved, closing.
#include "test_trigger_window_support.h"

#include "acquisition/windows/T2Display.h"
#include "model/DefaultsFile.h"
#include "model/Histo.h"
#include "model/SecondLevelFeeds.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Clock.h"
#include "platform/gdi/RecordingContext.h"
#include "platform/ui/PaintWindow.h"
#include "platform/ui/PopupMenu.h"

#include <cmath>

namespace {

using twtest::TriggerWindowFixture;

// Keeps one second-level window open as a child of the fixture's client area, with a clock that
// moves only when a test advances it. All three tests are switched on before the window opens,
// since a histogram can be selected only while its test is on.
class SecondLevelWindow : public TriggerWindowFixture {
protected:
    void SetUp() override
    {
        TriggerWindowFixture::SetUp();
        clock_ = std::make_shared<plat::ManualClock>(5000);
        plat::installClock(clock_);
        g_TriggerParams.energyTestOn = 1;
        g_TriggerParams.vetoRemovesClick = 1;
        g_SecondLevelParams.active = 1;
        Open();
    }
    void TearDown() override
    {
        // The window goes first, while the clock and the fixture's client area it was made with
        // are still there.
        Close();
        plat::installClock(nullptr);
        TriggerWindowFixture::TearDown();
    }
    void Open()
    {
        window_ = &Client().createChild<T2Display>("Second Level Trigger");
        g_SecondLevelWindow = window_;
        Pump();
        window_->View().repaintNow();
    }
    // May be called twice: a test can close the window itself, and TearDown then finds a null
    // pointer. The test set the global pointer, but the window's destruction has to clear it.
    void Close()
    {
        if (window_)
            Client().destroyChild(*window_);
        window_ = nullptr;
        EXPECT_EQ(g_SecondLevelWindow, nullptr);
    }
    // Press on the threshold's handle and release at graph x.
    void DropAt(int x)
    {
        // Painted first, so that the handle's place matches the present threshold and histogram.
        window_->View().repaintNow();
        const plat::Rect& handle = window_->Graph().Handle();
        const plat::Rect& graph = window_->GraphRect();
        // The handle's rectangle is relative to the graph, the mouse position to the window: with
        // the graph at left 30 and a handle from 10 to 16, the press is at x 43.
        window_->MouseDown({graph.left + (handle.left + handle.right) / 2, graph.top + handle.bottom - 2});
        ASSERT_TRUE(window_->Graph().Dragging());
        window_->MouseUp({graph.left + x, graph.top + 5});
        EXPECT_FALSE(window_->Graph().Dragging());
    }
    // Paints into a recording instead of the screen; the axis labels can then be searched for as
    // quoted text.
    std::string Painted()
    {
        plat::RecordingContext dc;
        window_->Paint(dc);
        return dc.text();
    }

    std::shared_ptr<plat::ManualClock> clock_;
    T2Display* window_ = nullptr;
};

TEST_F(SecondLevelWindow, RatesSnapshotAndDecay)
{
    // The second-level tests feed the window while it exists.
    for (int i = 0; i < 4; ++i)
        secondLevelFeeds().AddEnergy(10.0f);
    for (int i = 0; i < 30; ++i)
        window_->CountPassed(true);
    // A click that did not pass is not counted: 30 passed in 1.5 s give a rate of 20, which is 50
    // % of the first-level rate of 40.
    window_->CountPassed(false);
    clock_->advance(1500);
    window_->UpdateRate(40);
    EXPECT_EQ(window_->RateGauge().Value(), 20);
    EXPECT_EQ(window_->PassGauge().Value(), 50);
    EXPECT_EQ(window_->PassedCount(), 0);
    // The plot shows the counts before they halved.
    EXPECT_EQ(window_->ShownPeak(), 4.0f);
    // The four energies entered count 4 in the shown plot, while the live histogram has already
    // decayed to 2.
    EXPECT_EQ(window_->Histogram(T2Display::ShownEnergy).GetMaxCount(), 2.0f);

    // No first-level rate: no percentage; the same tick again: rate 0.
    for (int i = 0; i < 5; ++i)
        window_->CountPassed(true);
    clock_->advance(1000);
    window_->UpdateRate(0);
    EXPECT_EQ(window_->RateGauge().Value(), 5);
    EXPECT_EQ(window_->PassGauge().Value(), 0);
    window_->CountPassed(true);
    // No time has passed since the last update, so the rate is set to 0 instead of being divided
    // by an interval of 0.
    window_->UpdateRate(10);
    EXPECT_EQ(window_->RateGauge().Value(), 0);

    // Once the window is gone the measures go nowhere.
    Close();
    // There is no result to compare: the calls only have to return without reaching the destroyed
    // window.
    secondLevelFeeds().AddEnergy(10.0f);
    secondLevelFeeds().AddBearing(3.0f);
}

TEST_F(SecondLevelWindow, DroppedThresholdsAreStoredAndSaved)
{
    struct Case {
        int shown;
        int dropX;           // graph pixels; -1000 far left, +1000 far right
        double expected;
        // Selects what is loaded back from the defaults file: 0x2 brings back the trigger
        // parameters, 0x80000 the second-level ones.
        std::uint32_t mask;
    } cases[] = {
        {T2Display::ShownEnergy, -1000, 0.01, 0x2},          // left of the graph: the low end
        {T2Display::ShownBearing, -1000, 0.0, 0x2},          // held to 0..180
        {T2Display::ShownBearing, 1000, 180.0, 0x2},
        {T2Display::ShownNarrowBand, 1000, 0.0, 0x80000},    // unclamped: beyond 100 %
    };
    for (const Case& c : cases) {
        window_->SelectHistogram(c.shown);
        ASSERT_EQ(window_->ShownHistogram(), c.shown);
        const int width = window_->GraphRect().width();
        // A negative dropX is used as it is, 1000 pixels left of the graph; a positive one is
        // added to the width, 1000 pixels beyond its right edge.
        DropAt(c.dropX < 0 ? c.dropX : width + c.dropX);
        // The values are taken now, because the reset below wipes them from memory.
        const double energy = g_TriggerParams.minClickEnergy;
        const double angle = g_TriggerParams.vetoAngle;
        const double percent = g_SecondLevelParams.thresholdPercent;
        const double stored = c.shown == T2Display::ShownEnergy ? energy
                              : c.shown == T2Display::ShownBearing ? angle
                                                                     : percent;
        // The narrow band threshold is not held to its scale, so the drop far to the right gives
        // more than 1000 %; the expected column is not used for it.
        if (c.shown == T2Display::ShownNarrowBand)
            EXPECT_GT(stored, 1000.0);
        else
            EXPECT_NEAR(stored, c.expected, 1e-6) << c.shown << " " << c.dropX;
        // What the defaults file holds now.
        ResetAllSettings();
        // After the reset the threshold can come only from the file, which shows that the drop
        // itself saved it.
        ASSERT_EQ(LoadDefaultSettings(c.mask), c.mask);
        const double reloaded = c.shown == T2Display::ShownEnergy ? double{g_TriggerParams.minClickEnergy}
                                : c.shown == T2Display::ShownBearing ? double{static_cast<float>(g_TriggerParams.vetoAngle)}
                                                                       : double{g_SecondLevelParams.thresholdPercent};
        EXPECT_NEAR(reloaded, stored, 1e-6) << c.shown;
        // The reset and the reload also replaced the switches, and the next case can select its
        // histogram only with its test on.
        g_TriggerParams.energyTestOn = 1;
        g_TriggerParams.vetoRemovesClick = 1;
        g_SecondLevelParams.active = 1;
    }
}

// The stored threshold is what the field's text says, not the exact position: 12345 is shown with
// three digits as 1.23e+04, and read back that is 12300. Even a press released on the line's own x
// therefore changes the value.
TEST_F(SecondLevelWindow, APressWithoutMovingStoresTheTextAsItReadsBack)
{
    g_TriggerParams.minClickEnergy = 12345.0f;
    window_->SelectHistogram(T2Display::ShownEnergy);
    EXPECT_EQ(window_->ThresholdField().Text(), "1.23e+04");
    window_->View().repaintNow();
    DropAt(window_->Graph().LineX());
    const float energy = g_TriggerParams.minClickEnergy;
    EXPECT_EQ(energy, 12300.0f);
}

TEST_F(SecondLevelWindow, ShownHistogramFollowsSwitchedOnTests)
{
    EXPECT_EQ(window_->ShownHistogram(), T2Display::ShownEnergy);
    EXPECT_EQ(window_->title(), "Second Level Trigger (Energy)");
    std::string energyAxis = Painted();
    // The energy axis is logarithmic and labelled with exponents, so its low end of -2 is the 0.01
    // stored by a drop to the far left.
    for (const char* label : {"\"-2\"", "\"5\"", "\"10^\"", "\"Rate\"", "\"% Pass\""})
        EXPECT_NE(energyAxis.find(label), std::string::npos) << label;

    // The command numbers 1571 to 1573 are those of the menu items, in the order energy, bearing,
    // narrow band.
    plat::sendMessage(window_->handle(), plat::WM_COMMAND, 1572);
    EXPECT_EQ(window_->ShownHistogram(), T2Display::ShownBearing);
    EXPECT_EQ(window_->ThresholdField().Text(), "10 ");
    std::string bearingAxis = Painted();
    for (const char* label : {"\"0\"", "\"90\"", "\"180\""})
        EXPECT_NE(bearingAxis.find(label), std::string::npos) << label;
    // The bearing axis is linear from 0 to 180 degrees, so the power-of-ten label must be gone.
    EXPECT_EQ(bearingAxis.find("\"10^\""), std::string::npos);

    window_->SelectHistogram(T2Display::ShownNarrowBand);
    EXPECT_EQ(window_->title(), "Second Level Trigger (Narrow Band Rejections)");
    EXPECT_EQ(window_->ThresholdField().Text(), "50 ");

    // A switched-off test changes nothing and is greyed in the menu.
    g_TriggerParams.energyTestOn = 0;
    plat::sendMessage(window_->handle(), plat::WM_COMMAND, 1571);
    EXPECT_EQ(window_->ShownHistogram(), T2Display::ShownNarrowBand);
    g_TriggerParams.vetoRemovesClick = 0;
    g_SecondLevelParams.active = 0;
    // With all tests off every item is greyed, but the mark stays on the histogram still shown.
    for (const T2Display::MenuItem& item : window_->HistogramMenu()) {
        EXPECT_TRUE(item.greyed) << item.text;
        EXPECT_EQ(item.checked, item.command == 1573u) << item.text;
    }
}

// A right press on the window offers the histogram menu; the item chosen
// there switches the histogram.
TEST_F(SecondLevelWindow, RightPressOffersTheHistogramMenu)
{
    g_SecondLevelParams.active = 0;
    std::vector<plat::PopupItem> offered;
    // Stands in for the user: it keeps the items offered and picks Bearing. It refers to a local
    // variable, so the previous chooser must be back before the test returns.
    const auto previous = plat::PopupMenu::setChooser([&](const std::vector<plat::PopupItem>& items) {
        offered = items;
        return 1572u;
    });
    window_->View().mouseDown({{40, 60}, plat::MouseButton::Right, 0});
    // Whatever the press left in the queue is handled while the chooser is still installed.
    Pump();
    plat::PopupMenu::setChooser(previous);
    // Has to stop the test on failure, as the loop below indexes three items.
    ASSERT_EQ(offered.size(), 3u);
    const struct {
        std::uint32_t id;
        const char* text;
        bool checked, greyed;
    } expected[] = {{1571, "&Energy", true, false}, {1572, "&Bearing", false, false},
                    {1573, "&Narrow Band Rejection", false, true}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(offered[i].id, expected[i].id);
        EXPECT_EQ(offered[i].text, expected[i].text);
        EXPECT_EQ(offered[i].checked, expected[i].checked) << i;
        EXPECT_EQ(offered[i].greyed, expected[i].greyed) << i;
    }
    EXPECT_EQ(window_->ShownHistogram(), T2Display::ShownBearing);
}

TEST_F(SecondLevelWindow, ClosingDuringDetectionNeedsEveryTestOff)
{
    EXPECT_TRUE(T2Display::AnyTestOn());
    EXPECT_FALSE(window_->canClose());
    g_TriggerParams.energyTestOn = 0;
    g_TriggerParams.vetoRemovesClick = 0;
    // Two of the three tests are off, but the one left on is enough to keep the window open.
    EXPECT_FALSE(window_->canClose());
    g_SecondLevelParams.active = 0;
    EXPECT_FALSE(T2Display::AnyTestOn());
    EXPECT_TRUE(window_->canClose());
    // One test is on again, so it is the changed mode alone that lets the window close.
    g_TriggerParams.energyTestOn = 1;
    mode_ = 1;
    EXPECT_TRUE(window_->canClose());
}

} // namespace
