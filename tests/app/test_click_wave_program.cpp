// The click waveform window in the program, headless: a click file opened,
// a click selected with the mouse on the bearing/time display and shown in
// the waveform window; two segments marked on it open the cross-correlation
// window, whose "Store" writes an IPI or a delay into the click, "&Clear ipi"
// clears it, and each change is in the file after a save.
#include "DisplayAppFixture.h"
#include "model/CommandIds.h"
#include "test_end_to_end_recording.h"

#include "display/BearingTimeDisplay.h"
#include "display/ClickPlot.h"
#include "display/ClickWave.h"
#include "display/XCorrWin.h"
#include "model/ClickFileRecords.h"
#include "model/ClickFileStream.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SettingsRecord.h"
#include "platform/ui/ChildControls.h"
#include "platform/ui/PaintWindow.h"
#include "platform/ui/PopupMenu.h"

#include <cmath>

namespace {

namespace fs = std::filesystem;

// A packed header field by value, for comparisons that would bind a reference to it.
template <class T>
T Copy(T value)
{
    return value;
}

constexpr int kFrames = 300;
constexpr int kOnset = 60;
constexpr int kEcho = 40;   // the echo follows the pulse by this many samples
constexpr int kLate = 3;    // channel 1 hears everything this many samples after channel 0

// A pulse, then its echo at half strength, on both hydrophones.
std::vector<std::int16_t> PulseAndEcho()
{
    std::vector<std::int16_t> frames(2 * kFrames, 0);
    const auto pulse = [](int t) {
        return t < 0 || t >= 16 ? 0.0 : 9000.0 * std::sin(M_PI * t / 16.0) * std::sin(2 * M_PI * t / 5.0);
    };
    for (int i = 0; i < kFrames; ++i)
        for (int c = 0; c < 2; ++c) {
            const int t = i - kOnset - (c == 1 ? kLate : 0);
            frames[2 * i + c] = static_cast<std::int16_t>(std::lround(pulse(t) + 0.5 * pulse(t - kEcho)));
        }
    return frames;
}

class ClickWaveProgram : public DisplayAppFixture {
protected:
    // A click file of one section with three clicks a second apart.
    fs::path WriteClickFile()
    {
        fs::create_directories(home_ / "clicks");
        const fs::path path = home_ / "clicks" / "wave.clk";
        {
            ClickFileStream file(path.string(), BinaryFile::Mode::CreateAlways);
            const ClickFileHeader header;
            file.write(&header, sizeof header);
            g_SectionTime.start = {2010, 3, 5, 5, 12, 0, 0, 0};
            g_SectionTime.durationSamples = 5 * 44100;
            EXPECT_EQ(AppendSettingsRecord(0x2A807B, &file), 0x2A807Bu);
            const std::vector<std::int16_t> frames = PulseAndEcho();
            for (int k = 1; k <= 3; ++k) {
                ClickHeader click;
                click.ClickNumber = static_cast<std::uint16_t>(k);
                click.StartSample = static_cast<std::uint32_t>(k * 44100);
                click.Samples = kFrames;
                click.Peak0 = click.Peak1 = 9000;
                click.Triggers = 3;
                EXPECT_TRUE(AppendClickRecord(file, click, frames.data()).has_value());
            }
        }
        return path;
    }
    // The stored header of the click starting at that sample.
    static ClickHeader Stored(const fs::path& path, std::uint32_t start)
    {
        for (const e2e::StoredRecord& record : e2e::ReadRecords(path))
            if (record.header.KindOf() == RecordKind::Click && record.header.StartSample == start)
                return record.header;
        ADD_FAILURE() << "no click at " << start;
        return {};
    }
    // Marks two segments of `length` samples on the waveform pane, in the
    // bands at those heights, the first from `first`, the second at `second`.
    static void MarkSegments(TSonadexApp& app, int first, int y0, int second, int y1, int length)
    {
        ClickPlot& pane = g_ClickWaveWindow->Pane();
        const double xs = g_ClickWaveWindow->XScale();
        const auto x = [xs](int sample) { return static_cast<int>(std::lround(sample * xs)); };
        pane.mouseDown({{x(first), y0}, plat::MouseButton::Left, plat::KsLeftButton});
        pane.mouseMove({{x(first + length), y0}, plat::MouseButton::None, plat::KsLeftButton});
        pane.mouseUp({{x(first + length), y0}, plat::MouseButton::Left, 0});
        pane.mouseDown({{x(second), y1}, plat::MouseButton::Left, plat::KsLeftButton});
        pane.mouseUp({{x(second), y1}, plat::MouseButton::Left, 0});
        RunUntil(app, [] { return false; }, std::chrono::milliseconds(50));
    }
};

TEST_F(ClickWaveProgram, TheSelectedClickIsShownAndWhatIsStoredInItReachesTheFile)
{
    const fs::path path = WriteClickFile();
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    client.OpenClickFile(path.string(), true);
    ASSERT_TRUE(g_ClickFile && g_BearingDisplay && g_ClickWaveWindow);
    // The panes take their places on the next turns of the loop.
    ASSERT_TRUE(RunUntil(*app, [] { return OldClick::Oldest() && g_ClickWaveWindow->Pane().clientHeight() > 0; }));

    // The second click, chosen with the mouse on the bearing/time display.
    OldClick* click = OldClick::Oldest()->Newer();
    ASSERT_NE(click, nullptr);
    BTPlot& plot = g_BearingDisplay->Plot();
    const plat::Point at{static_cast<int>(std::lround(plot.ClickX(*click))),
                         static_cast<int>(std::lround(plot.ClickY(*click)))};
    plot.Pane()->mouseDown({at, plat::MouseButton::Left, plat::KsLeftButton});
    plot.Pane()->mouseUp({at, plat::MouseButton::Left, 0});
    ASSERT_TRUE(RunUntil(*app, [&] { return g_ClickWaveWindow->Record().Is(*click); }));
    const std::vector<std::int16_t> frames = PulseAndEcho();
    EXPECT_TRUE(std::equal(frames.begin(), frames.end(), g_ClickWaveWindow->Frames().begin()));
    EXPECT_EQ(Copy(g_ClickWaveWindow->Header().StartSample), 2u * 44100);

    // The echo against the pulse on channel 0: the IPI.
    g_DisplayParams.waveMeasurement = 0;
    const int band0 = g_ClickWaveWindow->Pane().clientHeight() / 4;
    const int band1 = 3 * g_ClickWaveWindow->Pane().clientHeight() / 4;
    MarkSegments(*app, kOnset + kEcho - 4, band0, kOnset - 4, band0, 32);
    ASSERT_NE(g_XCorrWindow, nullptr);
    EXPECT_TRUE(RunUntil(*app, [] { return g_XCorrWindow->CursorLag() == g_XCorrWindow->Result().maxIndex - g_XCorrWindow->N() / 2; }));
    g_XCorrWindow->Controls().click(CmXCorrStore);
    ASSERT_TRUE(RunUntil(*app, [&] { return click->Header().IPI != 0; }));
    EXPECT_EQ(Copy(click->Header().IPI), kEcho);
    client.CmFileSave();
    EXPECT_EQ(Copy(Stored(path, 2 * 44100).IPI), kEcho);

    // Cleared from the waveform window's pop-up menu.
    const auto previous = plat::PopupMenu::setChooser([](const auto&) { return CmWaveClearIpi; });
    g_ClickWaveWindow->Pane().mouseDown({{20, 20}, plat::MouseButton::Right, plat::KsRightButton});
    plat::PopupMenu::setChooser(previous);
    ASSERT_TRUE(RunUntil(*app, [&] { return click->Header().IPI == 0; }));
    client.CmFileSave();
    EXPECT_EQ(Copy(Stored(path, 2 * 44100).IPI), 0);

    // Channel 0 against channel 1 over the same samples: the delay.
    g_XCorrWindow->Controls().click(CmXCorrClose);
    ASSERT_TRUE(RunUntil(*app, [] { return g_XCorrWindow == nullptr; }));
    MarkSegments(*app, kOnset - 8, band0, kOnset - 8, band1, 48);
    ASSERT_NE(g_XCorrWindow, nullptr);
    EXPECT_EQ(g_XCorrWindow->LagAtMax(), -kLate);
    EXPECT_TRUE(RunUntil(*app, [] { return g_XCorrWindow->CursorBearing() != 0.0; }));
    g_XCorrWindow->Controls().click(CmXCorrStore);
    ASSERT_TRUE(RunUntil(*app, [&] { return click->Header().Delay == kLate; }));
    client.CmFileSave();
    EXPECT_EQ(Copy(Stored(path, 2 * 44100).Delay), kLate);
    EXPECT_EQ(Copy(Stored(path, 44100).Delay), 0) << "the other clicks stay as they were";

    EXPECT_TRUE(client.CloseClickFile());
    EXPECT_EQ(g_XCorrWindow, nullptr);
    EXPECT_EQ(g_ClickWaveWindow, nullptr);
}

} // namespace
