// Manual tracking while the program detects clicks in a generated
// recording (read directly, device 4): the right button over a click opens
// the whale menu and the whale chosen is assigned; in mode 1 the click gets
// a map marker, in mode 2 its line goes to the logging program's stand-in.
// The hint below the plot is grabbed while the button is held.
#include "DisplayAppFixture.h"
#include "WaitingClicks.h"
#include "test_dde_tools.h"

#include "model/ApplicationMode.h"
#include "app/QuorvexPokes.h"
#include "app/RunControl.h"
#include "display/BearingTimeDisplay.h"
#include "display/MyHint.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/PlotThing.h"
#include "model/SectionPoint.h"
#include "model/TimeRoutines.h"
#include "platform/ui/PaintWindow.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/WindowGrab.h"

#include <cmath>
#include <optional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A click every 0.4 s for 30 s at one bearing.
e2e::Recording Steady()
{
    e2e::Recording recording{44100, 30 * 44100, {}};
    for (int k = 0; k < 70; ++k)
        recording.clicks.push_back({static_cast<std::uint32_t>(std::lround((1.0 + 0.4 * k) * 44100)), 30});
    return recording;
}

class ManualTrackingRun : public DisplayAppFixture {
protected:
    void TearDown() override
    {
        plat::PopupMenu::setChooser(nullptr);
        PlotThing::DeleteAll();
        DisplayAppFixture::TearDown();
    }
    // A run in the tracking mode, until a few clicks are on the plot.
    // Detection keeps at most five clicks ahead of the plot, so that the run
    // still goes on when they are there, however late this thread is.
    void StartTracking(TSonadexApp& app, int mode)
    {
        e2e::WriteWav(home_ / "steady.wav", Steady());
        e2e::UseDirectWavInput(home_ / "steady.wav", (home_ / "clicks").string());
        g_TrackingParams.trackingMode = static_cast<std::uint8_t>(mode);
        ASSERT_EQ(app.MDIClient()->OpenWavFile(), 0);
        closeBehind_.emplace(MaxPendingClicks - 4);
        app.MDIClient()->CmStart();
        ASSERT_TRUE(RunUntil(app, [] {
            int clicks = 0;
            for (OldClick* c = OldClick::Oldest(); c; c = c->Newer())
                ++clicks;
            return g_BearingDisplay && clicks >= 4;
        }, std::chrono::seconds(30))) << ::testing::PrintToString(Shown());
        ASSERT_EQ(app.GetMode(), ModeAnalysingRawData);
    }
    static plat::Point PointOf(OldClick& click)
    {
        BTPlot& plot = g_BearingDisplay->Plot();
        return {static_cast<int>(std::lround(plot.ClickX(click))), static_cast<int>(std::lround(plot.ClickY(click)))};
    }
    // The right button pressed over the click and released there, the
    // whale menu answered with the whale's item.
    void AssignByHand(OldClick& click, int whale, const std::string& picture = {})
    {
        plat::PaintWindow& pane = *g_BearingDisplay->Plot().Pane();
        const plat::Point p = PointOf(click);
        pane.mouseDown({p, plat::MouseButton::Right, plat::KsRightButton});
        ASSERT_NE(g_BearingDisplay->Plot().Hint(), nullptr);
        if (!picture.empty()) {
            EXPECT_TRUE(plat::grabWindowToPng(g_BearingDisplay->FrameHandle(),
                                              std::string(VELMORA_BUILD_DIR) + "/" + picture));
        }
        plat::PopupMenu::setChooser([whale](const std::vector<plat::PopupItem>& items) {
            return items.at(static_cast<std::size_t>(whale)).id;
        });
        pane.mouseUp({p, plat::MouseButton::Right, 0});
        plat::PopupMenu::setChooser(nullptr);
    }
    // The run goes on to the end of the recording.
    void RunToTheEnd(TSonadexApp& app)
    {
        closeBehind_.reset();
        EXPECT_TRUE(RunUntil(app, [&] {
            return !app.MDIClient()->NewFile && !g_DetectionThread && app.GetMode() == 1;
        }, std::chrono::seconds(90)));
        EXPECT_TRUE(app.MDIClient()->CloseClickFile());
    }

    std::optional<WaitingClicks> closeBehind_;
};

// One run: tracking mode 1 for the second click, mode 2 for the third.
TEST_F(ManualTrackingRun, WhalesAssignedByHandGoToTheMapAndToTheLoggingProgram)
{
    const fs::path log = home_ / "quorvex.log";
    dde_test::ToolProcess logger("quorvex_logger", {"--log", log.string()});
    ASSERT_TRUE(logger.Ready());
    auto app = StartApp();
    app->MainFrame()->show(plat::ShowCommand::Normal);
    StartTracking(*app, 1);
    ASSERT_FALSE(HasFatalFailure());

    OldClick& second = *OldClick::Oldest()->Newer();
    AssignByHand(second, 21, "bt_plot_tracking_hint_run.png");
    EXPECT_EQ(+second.HeaderSet(1).EventId, 21);
    EXPECT_EQ(+second.HeaderSet(1).EventColour, 21);
    EXPECT_EQ(+second.HeaderSet(1).Tracked, 1);
    ASSERT_EQ(PlotThing::Count(), 1u);
    EXPECT_EQ(+PlotThing::First()->header.StartSample, +second.HeaderSet(1).StartSample);
    EXPECT_EQ(g_BearingDisplay->Plot().Hint(), nullptr);
    EXPECT_EQ(g_BearingDisplay->Plot().channelGroupFilter, -1);

    g_TrackingParams.trackingMode = 2;
    OldClick& third = *second.Newer();
    AssignByHand(third, 3);
    EXPECT_EQ(+third.HeaderSet(1).EventColour, 3);
    EXPECT_EQ(+third.HeaderSet(1).Tracked, 1);
    EXPECT_EQ(PlotThing::Count(), 1u);
    const ClickHeader header = third.HeaderSet(1);
    const plat::SystemTime time = AddSeconds(g_CurrentSection->start, std::trunc(header.StartSample / 44100.0));
    const std::string expected = UdfText(time, static_cast<float>(header.Bearing()), 3);
    ASSERT_TRUE(RunUntil(*app, [&] { return !dde_test::Lines(log).empty(); }, std::chrono::seconds(10)));
    std::istringstream line(dde_test::Lines(log).at(0));
    std::string topic, item, format, hex;
    line >> topic >> item >> format >> hex;
    EXPECT_EQ(topic, "UDFSERVICE");
    EXPECT_EQ(item, "VelmoraClick");
    const std::vector<std::uint8_t> bytes = dde_test::FromHex(hex);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()).c_str(), expected);
    RunToTheEnd(*app);
}

} // namespace
