// The click waveform window during a run from a WAV file, at a large and a
// small main window: the newest click, drawn live, is the same picture as
// that click selected on the bearing/time display afterwards, its traces
// scaled to the pane they are drawn in; a resize draws it again to the new
// size. The main window at the end of the run is grabbed to a PNG.
#include "DisplayAppFixture.h"

#include "app/RunControl.h"
#include "display/BearingTimeDisplay.h"
#include "display/ClickPlot.h"
#include "display/ClickWave.h"
#include "model/OpenFileState.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WindowGrab.h"
#include "platform/ui/private/WidgetRegistry.h"

#include <QImage>
#include <QWidget>

#include <cmath>
#include <string>

namespace {

class LiveWaveform : public DisplayAppFixture {
protected:
    static QImage Pane()
    {
        return plat::widgetOf(g_ClickWaveWindow->Pane().handle())->grab().toImage();
    }
    // The traces span the pane's width and keep to their bands.
    static void ExpectScaledToThePane()
    {
        const ClickPlot& pane = g_ClickWaveWindow->Pane();
        const TClickWave& wave = *g_ClickWaveWindow;
        EXPECT_NEAR(wave.XScale() * wave.FrameCount(), pane.clientWidth(), 1.0);
        const double band = pane.clientHeight() / 2.0;
        EXPECT_LE(wave.Peak() * wave.YScale(), band / 2.0 + 1.0);
        EXPECT_GT(wave.Peak() * wave.YScale(), band / 8.0);
    }
};

TEST_F(LiveWaveform, TheNewestClickLooksAsWhenSelectedLater)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    QWidget* frame = plat::widgetOf(app->MainFrame()->handle());
    frame->showNormal();
    for (const auto& [w, h] : {std::pair{1600, 1000}, std::pair{1024, 640}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        frame->resize(w, h);
        app->processEvents();
        StartRun(*app, e2e::PlanRecording(44100, 3 * 44100 + 777, 20, 5003), "live" + size + ".wav");
        ASSERT_TRUE(RunUntil(*app, [&] { return !g_DetectionThread && app->GetMode() == 1; }));
        RunUntil(*app, [] { return false; }, std::chrono::milliseconds(200));   // the last frame is shown
        ASSERT_TRUE(g_ClickWaveWindow && g_ClickWaveWindow->HasFrames());
        EXPECT_TRUE(plat::grabWindowToPng(app->MainFrame()->handle(),
                                          std::string(VELMORA_BUILD_DIR) + "/main_window_live_waveform_" + size + ".png"));
        ExpectScaledToThePane();
        const QImage live = Pane();

        OldClick* shown = g_ClickWaveWindow->FindShownClick();
        ASSERT_TRUE(shown && g_BearingDisplay);
        g_BearingDisplay->Plot().SelectClick(shown, SelectNoPlay);
        app->processEvents();
        ExpectScaledToThePane();
        EXPECT_TRUE(live == Pane()) << "the click drawn live differs from the same click selected";

        // A smaller window: the click is drawn again to the pane's new size.
        plat::MdiChild& window = *g_ClickWaveWindow;
        window.resize(window.width() * 3 / 4, window.height() * 3 / 4);
        RunUntil(*app, [] { return false; }, std::chrono::milliseconds(100));
        ExpectScaledToThePane();
        EXPECT_TRUE(DiscardClickFile(client));
    }
}

} // namespace
