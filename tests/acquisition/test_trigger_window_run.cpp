// The trigger windows in the running program: direct WAV input of a
// generated recording, Start, both windows fed by the detector and the
// second-level tests, a threshold dragged while detection runs, and the run
// to the end of the file. The windows are grabbed to PNG files in the build
// folder for a look.
//
// The program is started as the application tests start it; their fixture
// and generated recording are built into this suite too.
#include "../app/AppTestSupport.cpp"
#include "../app/test_end_to_end_recording.cpp"
#include "../app/WaitingClicks.h"

#include "acquisition/DetectionCommand.h"
#include "acquisition/windows/RealTimeAnal.h"
#include "acquisition/windows/T2Display.h"
#include "app/RunControl.h"
#include "app/SonadexMDIClient.h"
#include "model/DefaultsFile.h"
#include "model/Histo.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "platform/ui/PaintWindow.h"
#include "platform/ui/WindowGrab.h"

#include <algorithm>
#include <mutex>
#include <optional>

namespace {

class TriggerWindowsInARun : public AppFixture {
protected:
    void TearDown() override
    {
        ResetAllSettings();
        AppFixture::TearDown();
    }

    // Presses on a handle of the first-level graph and drops the line dx
    // pixels further on.
    static void Drag(RealTimeAnal& window, const plat::Rect& handle, int dx)
    {
        const plat::Rect& graph = window.GraphRect();
        const plat::Point at{graph.left + (handle.left + handle.right) / 2, graph.top + (handle.top + handle.bottom) / 2};
        window.MouseDown(at);
        window.MouseMove({at.x + dx / 2, at.y});
        window.MouseMove({at.x + dx, at.y});
        window.MouseUp({at.x + dx, at.y});
    }
};

TEST_F(TriggerWindowsInARun, HistogramsLevelsAndADraggedThresholdThatStays)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    const e2e::Recording recording = e2e::PlanRecording(44100, 40 * 44100, 70, 23000);
    e2e::WriteWav(home_ / "trig.wav", recording);
    e2e::UseDirectWavInput(home_ / "trig.wav", (home_ / "clicks").string());
    g_TriggerParams.energyTestOn = 1;
    g_TriggerParams.minClickEnergy = 0.5f;
    ASSERT_EQ(client.OpenWavFile(), 0);
    // Detection keeps a few clicks ahead of the main window, so that the
    // drag lands in the run however late this thread is.
    std::optional<WaitingClicks> closeBehind(MaxPendingClicks - 4);
    client.CmStart();
    ASSERT_TRUE(g_TriggerWindow);
    ASSERT_TRUE(g_SecondLevelWindow);
    RealTimeAnal& trigger = *g_TriggerWindow;
    T2Display& second = *g_SecondLevelWindow;

    // The first snapshots; then the operator fixes ON and OFF (as the
    // settings page would) and drags OFF a little to the left.
    ASSERT_TRUE(RunUntil(*app, [&] { return trigger.Histogram(1) && trigger.PeakCount() > 1.0f; },
                         std::chrono::seconds(30)));
    {
        std::lock_guard<std::mutex> guard(SettingsLock());
        g_ThresholdParams.flags = static_cast<std::uint16_t>(g_ThresholdParams.flags & ~1u);
    }
    trigger.ShowThresholds();
    trigger.View().repaintNow();
    ASSERT_FALSE(trigger.Graph().OffHandle().isEmpty());
    Drag(trigger, trigger.Graph().OffHandle(), -15);
    const TriggerParams dragged = LockedCopy(g_TriggerParams);
    const std::int16_t off = dragged.offThreshold;
    const std::int16_t on = dragged.onThreshold;
    EXPECT_EQ(trigger.OffField().Text(), std::to_string(off) + " ");
    // The detector takes them at its next block.
    EXPECT_TRUE(RunUntil(*app, [] { return !DetectionRequested(DetectionReload); }, std::chrono::seconds(30)));

    closeBehind.reset();
    ASSERT_TRUE(RunUntil(*app, [&] { return !g_DetectionThread && app->GetMode() == 1; }, std::chrono::seconds(120)));
    // What the run's end posted (the file's save at the recording's end,
    // the display reading its section back) is handled before the next
    // command, as on the desktop.
    app->processEvents();
    ASSERT_EQ(g_TriggerWindow, &trigger);
    ASSERT_EQ(g_SecondLevelWindow, &second);

    // Nothing put the old values back: not the detector's once-a-second
    // write-back, and not the file.
    const TriggerParams after = LockedCopy(g_TriggerParams);
    EXPECT_EQ(int{after.offThreshold}, int{off});
    EXPECT_EQ(int{after.onThreshold}, int{on});
    g_TriggerParams = TriggerParams{};
    ASSERT_EQ(LoadDefaultSettings(0x2), 0x2u);
    EXPECT_EQ(int{g_TriggerParams.offThreshold}, int{off});
    EXPECT_EQ(int{g_TriggerParams.onThreshold}, int{on});

    // Both windows kept the last picture of the run.
    EXPECT_EQ(trigger.HistogramCount(), 2);
    EXPECT_GT(trigger.Histogram(0)->GetMaxCount(), 1.0f);
    EXPECT_GT(trigger.LevelGaugeOf(0).Value(), -60);
    EXPECT_GT(second.Histogram(T2Display::ShownEnergy).GetMaxCount() + second.ShownPeak(), 1.0f);
    const std::vector<float>& shown = second.BinsCopy();
    EXPECT_GT(*std::max_element(shown.begin(), shown.end()), 0.0f);
    trigger.View().repaintNow();
    second.View().repaintNow();
    const std::string folder = VELMORA_BUILD_DIR;
    EXPECT_TRUE(plat::grabWindowToPng(trigger.handle(), folder + "/trigger_window_first_level.png"));
    EXPECT_TRUE(plat::grabWindowToPng(second.handle(), folder + "/trigger_window_second_level.png"));
    EXPECT_TRUE(client.CloseClickFile());
    EXPECT_FALSE(g_TriggerWindow);
    EXPECT_FALSE(g_SecondLevelWindow);
}

TEST_F(TriggerWindowsInARun, SnapshotsAreFreedWhenTheWindowIsGone)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    const e2e::Recording recording = e2e::PlanRecording(44100, 12 * 44100, 10, 40000);
    e2e::WriteWav(home_ / "gone.wav", recording);
    e2e::UseDirectWavInput(home_ / "gone.wav", (home_ / "clicks").string());
    ASSERT_EQ(client.OpenWavFile(), 0);
    client.CmStart();
    ASSERT_TRUE(g_TriggerWindow);
    RealTimeAnal& trigger = *g_TriggerWindow;
    ASSERT_TRUE(RunUntil(*app, [&] { return trigger.Histogram(1) != nullptr; }, std::chrono::seconds(30)));
    // Gone while the detector still reports: the main window frees what
    // comes after, and the queue what was already on its way.
    client.destroyChild(trigger);
    EXPECT_FALSE(g_TriggerWindow);
    // On a loaded machine the run may be restarted once more after it seemed
    // to end (a backlog restart), so the file closes once the program is idle.
    EXPECT_TRUE(RunUntil(*app, [&] { return !g_DetectionThread && app->GetMode() == 1 && client.CloseClickFile(); },
                         std::chrono::seconds(120)));
}

} // namespace
