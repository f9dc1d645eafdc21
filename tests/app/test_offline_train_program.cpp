// The off-line train identification in the program, headless: a click file
// of two interleaved trains is opened, the start click is chosen with the
// mouse on the bearing/time display, and the Analysis menu's "Set Train
// S&tart Click..." and "&Run Offline Train Identification" label train A
// into the start click's event with its echoes flagged, while the program
// shows "Identifying clicks"; after a save the file holds exactly that.
#include "DisplayAppFixture.h"
#include "../display/TwoTrainsFile.h"

#include "model/ApplicationMode.h"
#include "display/BearingTimeDisplay.h"
#include "display/OfflineTrainId.h"
#include "display/PowerCorr.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PaintWindow.h"
#include "platform/ui/WindowGrab.h"

#include <QTimer>

#include <cmath>
#include <set>

namespace {

namespace fs = std::filesystem;
using twotrains::Role;

class OfflineTrainProgram : public DisplayAppFixture {};

TEST_F(OfflineTrainProgram, TheAnalysisMenuLabelsTrainAIntoTheStartClicksEvent)
{
    fs::create_directories(home_ / "clicks");
    const fs::path path = home_ / "clicks" / "trains.clk";
    twotrains::WriteFile(path, 1);
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    plat::Frame& frame = *app->MainFrame();
    frame.show(plat::ShowCommand::Normal);
    client.OpenClickFile(path.string(), true);
    ASSERT_TRUE(g_ClickFile && g_BearingDisplay && g_PowerCorrWindow);
    ASSERT_TRUE(RunUntil(*app, [] { return OldClick::Oldest() && g_BearingDisplay->Plot().pixelsPerSecond > 0; }));

    const std::size_t boxes = Shown().size();

    // The start click, chosen with the mouse.
    const std::vector<twotrains::Planned> plan = twotrains::Plan();
    OldClick* start = OldClick::Oldest();
    ASSERT_EQ(+start->Header().StartSample, plan.front().start);
    BTPlot& plot = g_BearingDisplay->Plot();
    const plat::Point at{static_cast<int>(std::lround(plot.ClickX(*start))),
                         static_cast<int>(std::lround(plot.ClickY(*start)))};
    plot.Pane()->mouseDown({at, plat::MouseButton::Left, plat::KsLeftButton});
    plot.Pane()->mouseUp({at, plat::MouseButton::Left, 0});
    ASSERT_TRUE(RunUntil(*app, [&] { return plot.SelectedClick() == start; }));

    EXPECT_EQ(frame.commandText(85), "Set Train S&tart Click...");
    ASSERT_TRUE(frame.chooseCommand(85));
    ASSERT_TRUE(RunUntil(*app, [] { return g_BearingDisplay->OfflineTrain().start.has_value(); }));
    EXPECT_EQ(g_PowerCorrWindow->ReferenceEventNumber(), twotrains::kTrainEvent);

    // The program's mode whenever the run lets events through.
    std::set<int> modes;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (g_BearingDisplay->OfflineTrain().running)
            modes.insert(app->GetMode());
    });
    watch.start();
    EXPECT_EQ(frame.commandText(83), "&Run Offline Train Identification");
    ASSERT_TRUE(frame.chooseCommand(83));
    ASSERT_TRUE(RunUntil(*app, [&] { return !modes.empty() && !g_BearingDisplay->OfflineTrain().running; }));
    watch.stop();
    EXPECT_EQ(modes, std::set<int>{ModeIdentifyingClicks});
    EXPECT_EQ(app->GetMode(), ModeIdle);
    RunUntil(*app, [] { return false; }, std::chrono::milliseconds(50));
    EXPECT_TRUE(plat::grabWindowToPng(app->MainFrame()->handle(),
                                      std::string(VELMORA_BUILD_DIR) + "/offline_train_after_run.png"));

    client.CmFileSave();
    std::size_t k = 0;
    for (const e2e::StoredRecord& record : e2e::ReadRecords(path)) {
        if (record.header.KindOf() != RecordKind::Click)
            continue;
        ASSERT_LT(k, plan.size());
        const twotrains::Planned& planned = plan[k++];
        ASSERT_EQ(+record.header.StartSample, planned.start);
        const bool inTrain = twotrains::InTrainA(planned.role);
        const std::uint16_t event = inTrain ? twotrains::kTrainEvent
                                    : planned.role == Role::OtherEvent ? twotrains::kOtherEvent
                                                                       : 0;
        EXPECT_EQ(+record.header.EventId, event) << "click at " << planned.start;
        EXPECT_EQ(+record.header.EventColour, event) << "click at " << planned.start;
        EXPECT_EQ((record.header.Flags & ClickFlagEcho) != 0, planned.role == Role::EchoA)
            << "click at " << planned.start;
    }
    EXPECT_EQ(k, plan.size());
    EXPECT_EQ(Shown().size(), boxes) << Shown().back();
    EXPECT_TRUE(client.CloseClickFile());
}

} // namespace
