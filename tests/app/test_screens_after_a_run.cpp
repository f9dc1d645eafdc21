// The windows a run shows, after a run of a sperm-whale recording with the
// built-in settings, in a main window of 1600x1000 and in one of 682x426
// (two thirds of a 1024x640 screen, as the program opens there): no text of
// the Click Waveform window runs into another or out of the window, the
// bearing/time pane draws no text that its clicks could cover (the tick
// times stand above it), and the trigger window's value boxes are whole.
// The main window and each of its windows are grabbed to PNGs in the build
// folder for a person to look at.
#include "DisplayAppFixture.h"

#include "acquisition/windows/RealTimeAnal.h"
#include "app/RunControl.h"
#include "app/SonadexMDIClient.h"
#include "display/BTPlot.h"
#include "display/BearingTimeDisplay.h"
#include "display/ClickWave.h"
#include "model/OpenFileState.h"
#include "platform/gdi/RecordingContext.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WindowGrab.h"
#include "platform/ui/private/WidgetRegistry.h"
#include "tests/display/DrawnTexts.h"
#include "tests/support/SpeciesRecording.h"
#include "tests/support/TestWav.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include <string>

namespace {

namespace fs = std::filesystem;

struct WindowSize {
    int width;
    int height;
};

class ScreensAfterARun : public DisplayAppFixture, public ::testing::WithParamInterface<WindowSize> {};

TEST_P(ScreensAfterARun, PicturesOfTheRunsWindows)
{
    const WindowSize size = GetParam();
    species::Plan plan;
    plan.clicks = 60;
    const species::Recording recording = species::Make(species::Species::SpermWhale, plan);
    const fs::path wav = home_ / "sperm.wav";
    testwav::WriteWav(wav, recording.rate, 2, recording.samples);

    auto app = StartApp();
    QWidget* window = plat::widgetOf(app->MainFrame()->handle());
    ASSERT_TRUE(window);
    window->showNormal();
    window->resize(size.width, size.height);
    app->processEvents();

    e2e::UseDirectWavInput(wav, (home_ / "clicks").string());
    TSonadexMDIClient& client = *app->MDIClient();
    ASSERT_EQ(client.OpenWavFile(), 0);
    client.CmStart();
    ASSERT_TRUE(RunUntil(*app, [&] { return !client.NewFile && !g_DetectionThread && app->GetMode() == 1; },
                         std::chrono::seconds(60)));
    RunUntil(*app, [] { return false; }, std::chrono::milliseconds(300));

    // The Click Waveform's texts stand apart, inside the window.
    ASSERT_TRUE(g_ClickWaveWindow);
    plat::RecordingContext wave;
    g_ClickWaveWindow->DrawHeader(wave);
    const std::vector<disptest::DrawnText> texts = disptest::TextsDrawn(wave);
    EXPECT_FALSE(texts.empty());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const disptest::DrawnText& t = texts[i];
        EXPECT_TRUE(t.left >= 0 && t.right <= g_ClickWaveWindow->Client().clientWidth() && t.top >= 0 &&
                    t.bottom <= g_ClickWaveWindow->Client().clientHeight())
            << t.text;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(disptest::Overlap(t, texts[j])) << t.text << " / " << texts[j].text;
    }
    // The bearing/time pane writes nothing its clicks are drawn over.
    ASSERT_TRUE(g_BearingDisplay);
    plat::RecordingContext pane;
    g_BearingDisplay->Plot().DrawPlot(pane, g_BearingDisplay->Plot().ClientRect(), false);
    EXPECT_TRUE(disptest::TextsDrawn(pane).empty());
    // The trigger window's value boxes are whole.
    ASSERT_TRUE(g_TriggerWindow);
    for (const TriggerWindowField* field : {&g_TriggerWindow->OffField(), &g_TriggerWindow->OnField()})
        EXPECT_LE(field->Rect().right, g_TriggerWindow->View().clientWidth()) << field->Text();

    const std::string suffix = std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
    const std::string folder = std::string(VELMORA_BUILD_DIR) + "/";
    EXPECT_TRUE(plat::grabWindowToPng(app->MainFrame()->handle(), folder + "screens_main_" + suffix));
    for (QMdiSubWindow* child : window->findChild<QMdiArea*>()->subWindowList()) {
        std::string title = child->windowTitle().toStdString();
        for (char& c : title)
            if (c == ' ' || c == '/')
                c = '_';
        child->grab().save(QString::fromStdString(folder + "screens_" + title + "_" + suffix));
    }
    EXPECT_TRUE(client.CloseClickFile());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreensAfterARun, ::testing::Values(WindowSize{1600, 1000}, WindowSize{682, 426}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
