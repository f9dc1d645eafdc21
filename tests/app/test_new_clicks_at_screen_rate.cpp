// New clicks reach the windows at screen rate: during a fast run from a WAV
// file, with the bearing/time display, the waveform and the spectrum
// windows on screen, each window paints far fewer times than clicks arrive,
// while every click is still tested and stored. After the run the display
// has drawn every click, its picture is the one a whole repaint gives, and
// the waveform and spectrum windows show the newest click as they would
// have shown it at once.
#include "DisplayAppFixture.h"

#include "acquisition/DetectionThread.h"
#include "app/RunControl.h"
#include "display/BearingTimeDisplay.h"
#include "display/ClickPlot.h"
#include "display/ClickWave.h"
#include "display/PowerCorr.h"
#include "display/PowerGraph.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PaintWindow.h"

#include <span>
#include <vector>

namespace {

constexpr std::uint32_t kRate = 44100;
constexpr std::uint32_t kClicks = 2000;
constexpr std::uint32_t kSpacing = 500;   // frames between clicks: about 88 a second

// Every pixel of a window's back buffer, row by row.
std::vector<plat::ColourRef> Picture(const plat::PaintWindow& window)
{
    std::vector<plat::ColourRef> pixels;
    for (int y = 0; y < window.clientHeight(); ++y)
        for (int x = 0; x < window.clientWidth(); ++x)
            pixels.push_back(window.bufferPixel(x, y));
    return pixels;
}

using NewClicksAtScreenRate = DisplayAppFixture;

TEST_F(NewClicksAtScreenRate, WindowsPaintPerFrameNotPerClickAndEndShowingTheSame)
{
    auto app = StartApp();
    app->MainFrame()->show(plat::ShowCommand::Normal);
    StartRun(*app, e2e::PlanRecording(kRate, kRate + kClicks * kSpacing + kRate, kClicks, kSpacing), "fast.wav");
    ASSERT_TRUE(g_BearingDisplay && g_ClickWaveWindow && g_PowerCorrWindow);
    plat::PaintWindow& bearing = *g_BearingDisplay->Plot().Pane();
    const std::vector<plat::PaintWindow*> windows{&bearing, &g_ClickWaveWindow->Client(),
                                                  &g_ClickWaveWindow->Pane(), &g_PowerCorrWindow->Client(),
                                                  &g_PowerCorrWindow->Pane()};
    for (plat::PaintWindow* window : windows)
        window->resetPaintStats();
    ASSERT_TRUE(RunUntil(*app, [&] { return !app->MDIClient()->NewFile && !g_DetectionThread && app->GetMode() == 1; },
                         std::chrono::seconds(120)));
    ASSERT_TRUE(g_CurrentSection);
    const std::uint32_t stored = g_CurrentSection->clicks;
    EXPECT_EQ(stored, kClicks) << "every click tested and stored";
    for (std::size_t k = 0; k < windows.size(); ++k)
        EXPECT_LE(windows[k]->paintCount() + windows[k]->drawCount(), static_cast<int>(stored / 4)) << "window " << k;

    // The display drew every click; what it shows once its last frame is
    // painted (now, should that frame still wait) is what a whole repaint shows.
    EXPECT_EQ(g_BearingDisplay->ClickCount(), static_cast<std::int32_t>(stored));
    bearing.repaintNow();
    const std::vector<plat::ColourRef> drawn = Picture(bearing);
    g_BearingDisplay->Redraw(true);
    EXPECT_TRUE(Picture(bearing) == drawn);

    // The waveform and spectrum windows show the newest click, as shown at once.
    OldClick* newest = OldClick::Newest();
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->Number(), static_cast<std::int32_t>(stored));
    EXPECT_TRUE(g_ClickWaveWindow->Record().Is(*newest));
    EXPECT_EQ(g_PowerCorrWindow->Shown().click, newest);
    const std::vector<std::int16_t> frames(g_ClickWaveWindow->Frames().begin(), g_ClickWaveWindow->Frames().end());
    const auto spectrum = [] {
        const std::span<const float> shown = g_PowerCorrWindow->ShownSpectrum();
        return std::vector<float>(shown.begin(), shown.end());
    };
    const std::vector<float> shown = spectrum();
    newest->Show(true);
    EXPECT_EQ(std::vector<std::int16_t>(g_ClickWaveWindow->Frames().begin(), g_ClickWaveWindow->Frames().end()),
              frames);
    EXPECT_EQ(spectrum(), shown);
    EXPECT_TRUE(DiscardClickFile(*app->MDIClient()));
}

} // namespace
