// The map during a real run: the program detects clicks in a generated
// recording (read directly, device 4) in tracking mode 1, while the NMEA
// server stand-in reports a ship steaming east. Each fix moves the vessel
// mark; the first fix beyond the frame makes the map computed again around
// the track; a click tracked with the left button on the bearing/time plot
// adds its two bearing lines to the map.
#include "DisplayAppFixture.h"
#include "WaitingClicks.h"
#include "test_dde_tools.h"

#include "model/ApplicationMode.h"
#include "app/DdeLinks.h"
#include "app/RunControl.h"
#include "display/BearingTimeDisplay.h"
#include "display/ColourPalette.h"
#include "display/MapDrawing.h"
#include "display/PlotGraph.h"
#include "display/PlotWindow.h"
#include "model/GpsThing.h"
#include "model/OldClick.h"
#include "model/PlotThing.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PaintWindow.h"
#include "platform/ui/WindowGrab.h"

#include <cmath>
#include <optional>

namespace {

using namespace std::chrono_literals;

// Half a nautical mile east per fix: a fix a minute at 30 knots.
constexpr const char* kTrack = "50,-1,90,30,60";

class MapRun : public DisplayAppFixture {
protected:
    void TearDown() override
    {
        PlotThing::DeleteAll();
        EndDde();
        DisplayAppFixture::TearDown();
    }

    // The next fix of the stand-in, asked for as the GPS timer asks, once
    // the open map has followed it; null when none came within the time.
    static GPSTHING* NextFix(TSonadexApp& app)
    {
        const GPSTHING* before = GPSTHING::Last();
        OnGpsTimer();
        auto asked = std::chrono::steady_clock::now();
        GPSTHING* fix = nullptr;
        // A fix that came before the run's section started is dropped when
        // it is handled, which can leave the list empty for a moment; a
        // request the link was not ready for is asked again, as the timer
        // would.
        const bool arrived = RunUntil(app, [&] {
            fix = GPSTHING::Last();
            if (fix && fix != before && (!g_MapWindow || g_MapWindow->LastFix() == fix))
                return true;
            if (std::chrono::steady_clock::now() - asked > 3s) {
                OnGpsTimer();
                asked = std::chrono::steady_clock::now();
            }
            return false;
        });
        return arrived ? fix : nullptr;
    }

    // Whether the colour is at the point or one pixel around it (lines are
    // one pixel wide and truncated to pixels).
    static bool ColourNear(const plat::PaintWindow& pane, plat::Point p, plat::ColourRef colour)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (pane.bufferPixel(p.x + dx, p.y + dy) == colour)
                    return true;
        return false;
    }
};

TEST_F(MapRun, VesselMarkFollowsFixesAndTrackedClicksAddTheirLines)
{
    dde_test::ToolProcess server("nmea_server", {"--track", kTrack});
    ASSERT_TRUE(server.Ready());
    auto app = StartApp();
    app->MainFrame()->show(plat::ShowCommand::Normal);

    const std::filesystem::path wav = home_ / "under_way.wav";
    e2e::WriteWav(wav, e2e::PlanRecording(44100, 30 * 44100, 35, 35000));
    e2e::UseDirectWavInput(wav, (home_ / "clicks").string());
    g_TrackingParams.trackingMode = 1;
    g_TrackingParams.gpsInterval = 600;   // the test asks for each fix itself
    g_TrackingParams.arrayLength = 0;     // clicks at the ship's own position
    ASSERT_EQ(app->MDIClient()->OpenWavFile(), 0);
    // Detection keeps a few clicks ahead of the main window, so that the run
    // goes on through the checks however late this thread is.
    std::optional<WaitingClicks> closeBehind(MaxPendingClicks - 4);
    app->MDIClient()->CmStart();
    ASSERT_TRUE(RunUntil(*app, [] {
        int clicks = 0;
        for (OldClick* c = OldClick::Oldest(); c; c = c->Newer())
            ++clicks;
        return g_BearingDisplay && clicks >= 2;
    }, 30s)) << ::testing::PrintToString(Shown());
    ASSERT_EQ(app->GetMode(), ModeAnalysingRawData);
    // The run holds where it is through the checks, which look at a run
    // in progress: fixes come from the server, not from the recording.
    std::optional<WaitingClicks> holdRun(MaxPendingClicks);
    ASSERT_NE(NextFix(*app), nullptr);

    ASSERT_TRUE(app->MainFrame()->chooseCommand(134));
    app->processEvents();
    ASSERT_TRUE(g_MapWindow && g_MapWindow->Graph());
    g_MapWindow->maximize();
    app->processEvents();
    PlotGraph& pane = *g_MapWindow->Graph();
    pane.repaintNow();

    // Fix after fix the mark moves along; the first one beyond the frame
    // has the map computed again, with the track's end inside it.
    int inside = 0;
    bool recomputed = false;
    for (int k = 0; k < 40 && !recomputed; ++k) {
        const MapExtent before = g_MapWindow->Extent();
        const MapFrame frame = g_MapWindow->VisibleFrame();
        GPSTHING* fix = NextFix(*app);
        ASSERT_NE(fix, nullptr) << k;
        ASSERT_EQ(app->GetMode(), ModeAnalysingRawData) << "the recording ended too soon";
        const double lat = GPSTHING::LatitudeMinutes(fix->fix);
        const double lon = GPSTHING::LongitudeMinutes(fix->fix);
        EXPECT_EQ(GPSTHING::LongitudeMinutes(g_MapWindow->CurrentFix()), lon);
        if (pane.clientRect().contains(MapProject(frame, lat, lon))) {
            ++inside;
            EXPECT_EQ(g_MapWindow->Extent().longitudeMax, before.longitudeMax) << "no new extent for fix " << k;
        } else {
            recomputed = true;
            EXPECT_NE(g_MapWindow->Extent().longitudeMax, before.longitudeMax);
            EXPECT_TRUE(pane.clientRect().contains(MapProject(g_MapWindow->VisibleFrame(), lat, lon)));
        }
        pane.repaintNow();
        const plat::Point mark = MapProject(g_MapWindow->VisibleFrame(), lat, lon);
        EXPECT_EQ(pane.bufferPixel(mark.x, mark.y), plat::colours::Black) << "the vessel mark at fix " << k;
    }
    EXPECT_GE(inside, 2) << "the mark moved within the frame first";
    EXPECT_TRUE(recomputed) << "a fix left the frame";

    // The oldest click tracked by hand: its marker joins the list, and the
    // map draws its two lines from where the ship was at the click's time.
    OldClick& click = *OldClick::Oldest();
    BTPlot& plot = g_BearingDisplay->Plot();
    const plat::Point at{static_cast<int>(std::lround(plot.ClickX(click))),
                         static_cast<int>(std::lround(plot.ClickY(click)))};
    plat::PaintWindow& btPane = *plot.Pane();
    btPane.mouseDown({at, plat::MouseButton::Left, plat::KsLeftButton});
    btPane.mouseUp({at, plat::MouseButton::Left, 0});
    EXPECT_EQ(+click.HeaderSet(1).Tracked, 1);
    ASSERT_EQ(PlotThing::Count(), 1u);
    app->processEvents();
    pane.repaintNow();
    const PlotThing& marker = *PlotThing::First();
    GPSINFO ship;
    ASSERT_TRUE(GPSTHING::PositionAt(marker.GetTime(), ship));
    const MapFrame frame = g_MapWindow->VisibleFrame();
    const plat::Point from = MapProject(frame, GPSTHING::LatitudeMinutes(ship), GPSTHING::LongitudeMinutes(ship));
    const ClickHeader header = marker.header;
    const plat::ColourRef colour = ColourPalette[header.EventColour];
    for (int side : {-1, 1}) {
        const plat::Point end = BearingLineEnd(from, ship.course, header.Bearing(), side,
                                               frame.yScale * g_TrackingParams.range);
        const plat::Point middle{(from.x + end.x) / 2, (from.y + end.y) / 2};
        EXPECT_TRUE(ColourNear(pane, middle, colour)) << "the bearing line on side " << side;
    }
    EXPECT_TRUE(plat::grabWindowToPng(app->MainFrame()->handle(),
                                      std::string(VELMORA_BUILD_DIR) + "/program_map_run.png"));
    ASSERT_EQ(app->GetMode(), ModeAnalysingRawData) << "the checks ran during the run";
    holdRun.reset();
    closeBehind.reset();
    EXPECT_TRUE(RunUntil(*app, [&] {
        return !app->MDIClient()->NewFile && !g_DetectionThread && app->GetMode() == ModeIdle;
    }, 120s));
    EXPECT_TRUE(app->MDIClient()->CloseClickFile());
}

} // namespace
