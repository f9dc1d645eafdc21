// Pictures of the plot pane's pop-ups, saved as PNGs in the build folder
// for review: both right-button menus over a file of two channel groups
// with the event to add to, the hover pop-up of a click in a linked event
// with a species, and the hint of manual tracking.
#include "BearingWindowFixture.h"
#include "model/ApplicationMode.h"
#include "app/FormLaunchers.h"
#include "display/ClickHoverForm.h"
#include "display/MyHint.h"
#include "platform/ui/InfoPopup.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/WindowGrab.h"
#include "session/SpeciesLookup.h"

#include <filesystem>
#include <string>

namespace {

using disptest::BearingWindowTest;
using disptest::ClickSpec;

// The names are fixed, so each run overwrites the pictures of the run before.
std::string PicturePath(const char* name)
{
    return std::string(VELMORA_BUILD_DIR) + "/" + name;
}

class PanePicturesTest : public BearingWindowTest {
protected:
    // Two whales' trains over 20 s, on channel groups 0 and 1 in turn, and
    // loose clicks between them.
    void SetUp() override
    {
        BearingWindowTest::SetUp();
        std::vector<ClickSpec> clicks;
        for (int i = 0; i < 60; ++i) {
            // Starts at 0.5 s and steps 14000 samples, about 0.32 s; the last click, i = 59, falls
            // at 848050, or 19.2 s, still inside the 20 s section.
            const auto sample = static_cast<std::uint32_t>(44100 / 2 + i * 14000);
            ClickSpec c{sample, 40 + i * 0.8};
            // Cycles 0, 4, 7, so event 4 owns i = 1, 4, 7... and event 7 owns i = 2, 5, 8... Event
            // 7's bearings fall from 129 while the others climb from 40, which keeps the trains
            // apart: at the end they are still near 100 and 86.
            c.event = i % 3 == 0 ? 0 : i % 3 == 1 ? 4 : 7;
            if (c.event == 7)
                c.bearing = 130 - i * 0.5;
            // Alternates with i % 2 while the event follows i % 3, so each event has clicks on
            // both groups.
            c.channels = i % 2 ? 2 : 1;
            clicks.push_back(c);
        }
        Section(20, clicks);
        Show();
    }
    void TearDown() override
    {
        // The pop-up refers to a click of the session, so it goes before the base class tears
        // down. The species table and the mode callback outlive a test and are reset here too.
        CloseClickHover();
        FreeSpeciesLookup();
        plat::installApplicationMode(nullptr);
        BearingWindowTest::TearDown();
    }
    // nth counts from zero in the order of Clicks(), and drops only on a colour match because &&
    // stops early. Returns null when the whale has too few clicks.
    OldClick* OfWhale(int whale, int nth)
    {
        for (OldClick* c : Clicks())
            if (c->Header().EventColour == whale && nth-- == 0)
                return c;
        return nullptr;
    }
    void GrabMenuAt(plat::Point p, const char* name)
    {
        const std::string path = PicturePath(name);
        // Without this, a picture left by an earlier run would satisfy the exists check below.
        std::filesystem::remove(path);
        // Must be armed before the press, since it catches the next menu to be shown.
        plat::PopupMenu::grabNextShownTo(path);
        Pane().mouseDown({p, plat::MouseButton::Right, plat::KsRightButton});
        Pane().mouseUp({p, plat::MouseButton::Right, 0});
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }
};

TEST_F(PanePicturesTest, BothMenusWithTheEventCircleAndTheChannelGroups)
{
    // A mark over the first click of whale 7 makes it the event to add to.
    Drag({XOf(1.0), 2}, {XOf(1.3), Plot().ClientRect().height() - 2});
    // Bearings run only from 40 to 129 degrees, so a point 4 pixels from the bottom edge is clear
    // of the clicks.
    GrabMenuAt({XOf(18.0), Plot().ClientRect().height() - 4}, "bt_plot_menu_empty_space.png");
    OldClick* click = OfWhale(4, 10);
    ASSERT_NE(click, nullptr);
    GrabMenuAt(BearingWindowTest::At(*click), "bt_plot_menu_click.png");
}

TEST_F(PanePicturesTest, HoverPopUpOfAClickInALinkedEventWithASpecies)
{
    AddSpeciesLookup("Pm", "Sperm whale");
    TOfflineEvent* event = FindOfflineEvent(0, 4);
    ASSERT_NE(event, nullptr);
    // The event stores the code; the pop-up is expected to print the name registered for it above.
    event->Info().Species = "Pm";
    event->Info().linkEvent = 3;
    OldClick* click = OfWhale(4, 5);
    click->SetIpi(17);
    click->Header().SetCorrelation(0.873);
    click->SetFlag(ClickFlagCreak, true);
    const plat::Point p = BearingWindowTest::At(*click);
    Move(p, false);
    Pane().mouseHover({p, plat::MouseButton::None, 0});
    ASSERT_NE(ClickHoverForm(), nullptr);
    std::vector<std::string> names;
    for (const HoverLine& line : ClickHoverForm()->Lines())
        names.push_back(line.name);
    EXPECT_EQ(names, (std::vector<std::string>{"click_number", "click_bearing", "click_amplitude", "click_ipi",
                                               "click_creak", "click_event", "event_species", "event_start",
                                               "event_end", "event_duration", "event_clicks"}));
    // Five click lines come first, so index 5 is click_event and index 6 event_species.
    EXPECT_EQ(ClickHoverForm()->Lines()[5].text, "Event 4  (Ext.Ev. 3)");
    EXPECT_EQ(ClickHoverForm()->Lines()[6].text, "Sperm whale");
    EXPECT_TRUE(ClickHoverForm()->Window().grabToPng(PicturePath("bt_plot_hover.png")));
}

TEST_F(PanePicturesTest, TrackingHintBelowThePane)
{
    plat::installApplicationMode([] { return ModeAnalysingRawData; });
    g_TrackingParams.trackingMode = 1;
    const plat::Point p = BearingWindowTest::At(*OfWhale(7, 8));
    Press(p);
    Process();
    ASSERT_NE(Plot().Hint(), nullptr);
    // Grabs the whole frame, because the hint lies below the pane, and does so before the button
    // is released.
    EXPECT_TRUE(plat::grabWindowToPng(Display().FrameHandle(), PicturePath("bt_plot_tracking_hint.png")));
    Release(p);
}

TEST_F(PanePicturesTest, ReadoutInTheHeaderStrip)
{
    g_DisplayParams.timeShown = 1;
    const plat::Point p{XOf(5.0), Plot().ClientRect().height() / 3};
    Move(p, false);
    ASSERT_NE(Display().Readout().find("s, "), std::string::npos) << Display().Readout();
    EXPECT_TRUE(plat::grabWindowToPng(Display().FrameHandle(), PicturePath("bt_plot_readout.png")));
}

} // namespace
