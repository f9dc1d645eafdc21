// Clicks that arrive while detecting reach the spectrum and waveform
// windows at screen rate: of the clicks that arrive before the next frame
// only the newest is shown, once, as it would be shown at once; a click that
// leaves memory before its frame is not shown at all.
#include "PowerCorrFixture.h"

#include "display/ClickWave.h"
#include "tests/support/ToolkitLoop.h"

#include <vector>

namespace {

using disptest::PowerCorrTest;
using toolkitloop::LoopUntil;

TEST_F(PowerCorrTest, OfTheClicksArrivingWithinAFrameOnlyTheNewestIsShownOnce)
{
    OpenSpectrumWindow();
    TClickWave& wave = MainFrame().client().createChild<TClickWave>("Click Waveform");
    Process();
    std::vector<OldClick*> arrived;
    for (std::uint32_t k = 0; k < 6; ++k)
        arrived.push_back(BurstClick(1000 + 5000 * k, 10.0 + k));
    OldClick* newest = arrived.back();
    Window().Client().resetPaintStats();
    Graph().resetPaintStats();
    wave.Client().resetPaintStats();
    for (OldClick* click : arrived) {
        Window().ShowNewClick(*click);
        wave.ShowNewClick(*click);
    }
    EXPECT_FALSE(Window().Shown().taken) << "nothing is shown before the frame";
    ASSERT_TRUE(LoopUntil([&] { return Window().Shown().click == newest && wave.Record().Is(*newest); }));
    Process();
    EXPECT_EQ(Window().Client().paintCount(), 1);
    EXPECT_EQ(Graph().paintCount(), 1);
    EXPECT_EQ(wave.Client().paintCount(), 1);

    // The same as the click shown at once.
    const std::vector<float> atFrameRate(Window().ShownSpectrum().begin(), Window().ShownSpectrum().end());
    const std::vector<std::int16_t> frames(wave.Frames().begin(), wave.Frames().end());
    Window().ShowClick(newest);
    wave.ShowClick(newest);
    EXPECT_EQ(std::vector<float>(Window().ShownSpectrum().begin(), Window().ShownSpectrum().end()), atFrameRate);
    EXPECT_EQ(std::vector<std::int16_t>(wave.Frames().begin(), wave.Frames().end()), frames);

    // Deleted before its frame: forgotten, the windows keep what they show.
    OldClick* gone = BurstClick(60000, 20.0);
    Window().ShowNewClick(*gone);
    wave.ShowNewClick(*gone);
    delete gone;
    Window().ShowWaitingClick();
    wave.ShowWaitingClick();
    EXPECT_EQ(Window().Shown().click, newest);
    EXPECT_TRUE(wave.Record().Is(*newest));
    MainFrame().client().destroyChild(wave);
    Process();
}

} // namespace
