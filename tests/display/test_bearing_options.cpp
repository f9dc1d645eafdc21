// The display's option toggles (their settings, the saved settings block
// and the check marks of the main menu), the key repeat speeds, and the
// display options form: what the display does when the form is confirmed.
#include "BearingWindowFixture.h"
#include "app/FormLaunchers.h"
#include "model/DefaultsFile.h"

#include <algorithm>
#include <cstring>

namespace {

using disptest::BearingWindowTest;
using disptest::ClickSpec;

class OptionsTest : public BearingWindowTest {
protected:
    void SetUp() override
    {
        BearingWindowTest::SetUp();
        std::vector<ClickSpec> clicks;
        for (std::uint32_t i = 0; i < 60; ++i)
            clicks.push_back({i * kRate + 200, 30.0 + i * 2, static_cast<std::uint16_t>(i % 3 + 1)});
        Section(90, clicks);
        // A defaults file that holds the display block, as the program's does.
        ASSERT_EQ(SaveAllDefaultSettings(BitDisplayParams), BitDisplayParams);
        Show();
    }
    // The display block as the defaults file holds it.
    static DisplayParams Saved()
    {
        const DisplayParams now = g_DisplayParams;
        LoadDefaultSettings(BitDisplayParams);
        const DisplayParams saved = g_DisplayParams;
        g_DisplayParams = now;
        return saved;
    }
};

TEST_F(OptionsTest, TogglesFlipTheirSettingSaveItAndCheckTheMenu)
{
    struct Toggle {
        std::uint32_t command;
        std::uint8_t DisplayParams::*field;
    };
    for (const Toggle& t : {Toggle{117, &DisplayParams::highlightTracked}, Toggle{122, &DisplayParams::advancedSelection}}) {
        SCOPED_TRACE(t.command);
        const std::uint8_t before = g_DisplayParams.*t.field;
        for (int press = 1; press <= 2; ++press) {
            Command(t.command);
            const bool on = (press % 2 == 1) != (before != 0);
            EXPECT_EQ(g_DisplayParams.*t.field != 0, on);
            EXPECT_EQ(Saved().*t.field != 0, on);
            EXPECT_EQ(MainFrame().isCommandChecked(t.command), on);
        }
    }
}

TEST_F(OptionsTest, PlayClickedOnClicksFollowsItsCheckMark)
{
    // The menu starts with the item checked, and the display with the flag set.
    ASSERT_TRUE(MainFrame().isCommandChecked(153));
    ASSERT_TRUE(Display().playClickedOnClicks);
    Command(153);
    EXPECT_FALSE(MainFrame().isCommandChecked(153));
    EXPECT_FALSE(Display().playClickedOnClicks);
    Command(153);
    EXPECT_TRUE(MainFrame().isCommandChecked(153));
    EXPECT_TRUE(Display().playClickedOnClicks);
}

TEST_F(OptionsTest, ScrollSpeedsReachThePaneAndCheckOneItem)
{
    const struct {
        std::uint32_t command;
        std::uint32_t interval;
    } speeds[] = {{108, 0}, {110, 1000}, {109, 500}};
    for (const auto& speed : speeds) {
        Command(speed.command);
        EXPECT_EQ(Plot().keyRepeatInterval, speed.interval);
        for (std::uint32_t item : {108u, 109u, 110u})
            EXPECT_EQ(MainFrame().isCommandChecked(item), item == speed.command) << speed.command << " " << item;
    }
}

TEST_F(OptionsTest, DisplayOptionsActOnlyOnWhatTheFormChanged)
{
    // The form is cancelled: nothing happens.
    int runs = 0;
    Display().displayOptionsForm = [&runs](plat::WindowHandle) {
        ++runs;
        return false;
    };
    const DisplayParams before = g_DisplayParams;
    Command(101);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(std::memcmp(&before, &g_DisplayParams, sizeof before), 0);

    // A form that changes the window length: the zoom goes, the window follows.
    Plot().currentZoom->markRect = {100, 20, 300, 200};
    Plot().currentZoom->markActive = Plot().currentZoom->hasMark = 1;
    Command(104);
    ASSERT_EQ(Plot().ZoomDepth(), 1);
    plat::WindowHandle shownWith = 0;
    Display().displayOptionsForm = [&](plat::WindowHandle owner) {
        shownWith = owner;
        g_DisplayParams.windowLength = 30;
        return true;
    };
    Command(101);
    EXPECT_EQ(shownWith, Handle());
    EXPECT_EQ(Plot().ZoomDepth(), 0);
    EXPECT_FALSE(Plot().zoomed);
    EXPECT_FLOAT_EQ(Plot().windowLength, 30.0f);
    EXPECT_EQ(Plot().windowEnd - Plot().windowStart, 30 * kRate);
    EXPECT_EQ(Plot().BaseZoom()->markActive, 0);

    // A form that turns the legend off: the pane takes the legend's room.
    const int height = Pane().clientHeight();
    Display().displayOptionsForm = [](plat::WindowHandle) {
        g_DisplayParams.showColours = 0;
        return true;
    };
    Command(101);
    EXPECT_EQ(Pane().clientHeight(), height + 20);
}

} // namespace
