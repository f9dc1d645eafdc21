// The cross-correlation window: FFT length, cursor rounding and plot
// scale; two segments correlated and the cursor lag stored in the click as
// an IPI or a delay; silent segments, tiny windows and no largest delay;
// its place; its plots and the cursor strip; a picture of it.
#include "ClickWaveFixture.h"
#include "display/XCorrAxes.h"
#include "display/XCorrPlots.h"
#include "display/XCorrWin.h"
#include "platform/gdi/DrawContext.h"
#include "platform/gdi/ImageSurface.h"
#include "platform/ui/ChildControls.h"
#include "platform/ui/MdiChildPlacement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace {

using namespace disptest;

TEST(XCorrArithmetic, FftLengthCursorAndScale)
{
    struct LengthCase {
        int longest, length, order;
        bool tooShort;
    };
    // The length is the next power of two that holds the longest segment, so 128 stays 128 and 129
    // goes to 256. An empty segment still gives length 2. Lengths 2 and 4 count as too short,
    // while 8 is accepted.
    for (const LengthCase& c : {LengthCase{100, 128, 7, false}, {128, 128, 7, false}, {129, 256, 8, false},
                                {8, 8, 3, false}, {4, 4, 2, true}, {0, 2, 1, true}}) {
        const FftSize size = XCorrFftLength(c.longest);
        EXPECT_EQ(size, (FftSize{c.length, c.order})) << c.longest;
        EXPECT_EQ(TooShortForFft(size), c.tooShort) << c.longest;
    }
    // Halves go to the odd neighbour on both sides of zero: 0.5 and 1.5 both give 1, 2.5 gives 3
    // and -1.5 gives -1. Neither std::lround nor rounding to even would pass this table. Other
    // positions go to the nearest lag, as 1.6 to 2.
    for (auto [p, lag] : {std::pair{0.0, 0}, {0.5, 1}, {1.5, 1}, {2.0, 2}, {2.5, 3}, {-0.5, -1}, {-1.5, -1},
                          {1.6, 2}, {-2.5, -3}})
        EXPECT_EQ(CursorShiftsAt(p).Lag(), lag) << p;
    // The full scale steps up from the peak, 0.25 to 0.3 and 0.6 to 0.8, and stops at 1.0 even for
    // a peak of 1.2. A peak of zero takes 1.0 as well, which keeps the scale usable as a divisor.
    for (auto [peak, scale] : {std::pair{0.95f, XCorrScale{1.0f, 5}}, {0.6f, {0.8f, 5}}, {0.25f, {0.3f, 7}},
                               {1.2f, {1.0f, 5}}, {0.1f, {0.1f, 5}}, {0.0f, {1.0f, 5}}})
        EXPECT_EQ(XCorrScaleFor(peak), scale) << peak;
}

TEST(XCorrArithmetic, BearingOnlyWithinTheLargestDelay)
{
    // -3 samples at 44100 Hz are -0.068 ms. Divided by the largest delay of 2 ms that is -0.034,
    // whose arc cosine is 91.949 degrees. Delay 0 is therefore 90 degrees, straight across.
    EXPECT_NEAR(XCorrBearing(-3, 44100, 2.0), 91.949, 0.001);
    EXPECT_NEAR(XCorrBearing(0, 44100, 2.0), 90.0, 1e-9);
    // 89 samples are 2.018 ms, just past the 2 ms limit. The result 0.0 then stands for "no
    // bearing", and the same value comes back for a missing limit, a missing rate or a limit that
    // is not a number.
    EXPECT_EQ(XCorrBearing(89, 44100, 2.0), 0.0) << "beyond the largest delay";
    EXPECT_EQ(XCorrBearing(3, 44100, 0.0), 0.0) << "no largest delay";
    EXPECT_EQ(XCorrBearing(3, 0, 2.0), 0.0) << "no rate";
    EXPECT_EQ(XCorrBearing(3, 44100, std::nan("")), 0.0);
}

TEST(XCorrArithmetic, AxesWithoutRoomAreLeftOut)
{
    // An axis that is too short gives an empty list, not crowded labels: 29 pixels are too few for
    // bins and 59 for milliseconds. A spacing of zero pixels per bin also gives an empty list,
    // even with 300 pixels of room.
    EXPECT_TRUE(XCorrBinMarks(64, 0, 29).empty());
    EXPECT_TRUE(XCorrMsMarks(64, 0, 59, 44100, 0.5).empty());
    EXPECT_TRUE(XCorrMsMarks(64, 0, 300, 44100, 0.0).empty());
    // Labels count from the middle of the 64 bins, so bin 0 reads -32. With a mark every 8 bins
    // there are 8 marks, and none at +32, since the last bin is +31.
    const std::vector<AxisMark> bins = XCorrBinMarks(64, 0, 300);
    ASSERT_EQ(bins.size(), 8u);
    EXPECT_EQ(bins.front(), (AxisMark{0, "-32"}));
    EXPECT_EQ(bins[1].text, "-24");
    // 64 bins have 63 gaps between them, hence 320 / 63 pixels per bin. The loop below holds the
    // marks to the axis: x = 320 would already be outside.
    const std::vector<AxisMark> ms = XCorrMsMarks(64, 0, 320, 44100, 320.0 / 63);
    ASSERT_FALSE(ms.empty());
    for (const AxisMark& mark : ms)
        EXPECT_TRUE(mark.x >= 0 && mark.x < 320) << mark.text;
    // Seven marks from 0.3 down to -0.3 lie 0.1 apart, which puts zero at index 3 and the last one
    // on the bottom edge at 120.
    EXPECT_EQ(XCorrScaleMarks(0.3f, 7, 120).front().text, "0.3");
    EXPECT_EQ(XCorrScaleMarks(0.3f, 7, 120)[3].text, "0.0");
    EXPECT_EQ(XCorrScaleMarks(0.3f, 7, 120).back().y, 120);
}

// A pulse: two cycles under a Hanning bell, 12 samples long.
double Pulse(int t)
{
    // Zero outside its 12 samples, so shifted copies can simply be summed in ShowPulses without
    // disturbing each other unless they overlap.
    if (t < 0 || t >= 12)
        return 0.0;
    return 8000.0 * std::sin(M_PI * t / 12.0) * std::sin(M_PI * t / 12.0) * std::sin(2 * M_PI * t / 6.0);
}

// Fixture for the window tests. ShowPulses must come before Open, because Open takes its click
// record from the waveform window. Both run Process so that pending window messages are handled
// before a test looks at the result.
class XCorrWindow : public ClickWaveTest {
protected:
    void SetUp() override
    {
        ClickWaveTest::SetUp();
        // The place of the last window outlives the window itself. Without this reset the opening
        // position would depend on which test ran before.
        XCorrWin::ForgetPlace();
    }
    // A click of 400 frames: channel 0 holds the pulse at each of its
    // onsets, channel 1 at its own.
    OldClick* ShowPulses(std::vector<int> onsets0, std::vector<int> onsets1, std::int32_t number = 9)
    {
        std::vector<std::int16_t> frames(800, 0);
        for (int i = 0; i < 400; ++i) {
            double v0 = 0.0, v1 = 0.0;
            for (int o : onsets0)
                v0 += Pulse(i - o);
            for (int o : onsets1)
                v1 += Pulse(i - o);
            // Channels are interleaved: 400 frames of two samples fill the 800 entries, channel 0
            // at even indexes and channel 1 at odd ones.
            frames[2 * i] = static_cast<std::int16_t>(std::lround(v0));
            frames[2 * i + 1] = static_cast<std::int16_t>(std::lround(v1));
        }
        OldClick* click = LinkFrames(frames, 88200, number);
        click->Show(false);
        Process();
        return click;
    }
    // Correlates length frames from each start; panes names the channel of each segment, and {0,
    // 0} compares a channel with itself. The ends are one past the last frame. The null check is
    // an EXPECT because ASSERT needs a function returning void.
    XCorrWin& Open(std::array<std::int32_t, 2> panes, std::array<std::int32_t, 2> starts, int length)
    {
        XCorrRequest r;
        r.click = Wave().Record();
        r.panes = panes;
        r.starts = starts;
        r.ends = {starts[0] + length, starts[1] + length};
        XCorrWin* window = XCorrWin::Open(r, Pane());
        EXPECT_NE(window, nullptr);
        Process();
        return *window;
    }
};

TEST_F(XCorrWindow, TheSamePulseLaterOnOneChannelIsAnIpi)
{
    OldClick* click = ShowPulses({100, 117}, {});
    // The later pulse is segment 0: O = -17.
    XCorrWin& w = Open({0, 0}, {112, 95}, 16);
    // Each segment holds one pulse, 5 samples in: 117 - 112 and 100 - 95. The segments match
    // unshifted, so the maximum sits at the middle index 16 / 2 = 8. Taking off the offset 95 -
    // 112 = -17 gives the lag 17, or 17 / 44.1 = 0.385 ms. CursorLag leaves the offset out and so
    // reads 0.
    EXPECT_EQ(w.N(), 16);
    EXPECT_EQ(w.Offset(), -17);
    EXPECT_NEAR(w.Result().maximum, 1.0f, 5e-4f);
    EXPECT_EQ(w.Result().maxIndex, 8);
    EXPECT_EQ(w.LagAtMax(), 17);
    EXPECT_EQ(w.BearingAtMax(), 0.0) << "one channel gives no bearing";
    EXPECT_EQ(w.MaxText(), "1.000 at bin 17, 0.385 ms");
    EXPECT_EQ(w.CursorLag(), 0) << "the cursor starts on the maximum";
    EXPECT_EQ(g_XCorrWindow, &w);
    w.Controls().click(CmXCorrStore);
    Process();
    EXPECT_EQ(Copy(click->Header().IPI), 17);
    EXPECT_TRUE(click->IsModified(ModifiedSet1));
    EXPECT_EQ(g_XCorrWindow, &w) << "showing the same click again keeps the window";
}

TEST_F(XCorrWindow, ChannelZeroLateGivesABearingAndStoresTheDelay)
{
    OldClick* click = ShowPulses({103}, {100});
    XCorrWin& w = Open({0, 1}, {80, 80}, 64);
    // Channel 0 comes 3 samples late, which is lag +3. The stored delay has the opposite sign, -3,
    // and it is this value that gives a bearing just above 90 degrees. Store writes it to header
    // sets 1 and 2 and marks both as modified.
    EXPECT_EQ(w.LagAtMax(), 3);
    EXPECT_NEAR(w.BearingAtMax(), 91.95, 0.01);
    EXPECT_NE(w.MaxText().find("bearing  91.9 deg"), std::string::npos) << w.MaxText();
    EXPECT_NE(w.CursorText().find("bearing  91.9 deg"), std::string::npos) << w.CursorText();
    w.Store();
    EXPECT_EQ(Copy(click->Header().Delay), -3);
    EXPECT_EQ(Copy(click->HeaderSet(2).Delay), -3);
    EXPECT_GT(click->Header().Correlation(), 0.9);
    EXPECT_TRUE(click->IsModified(ModifiedSet1) && click->IsModified(ModifiedSet2));
    EXPECT_EQ(Copy(Wave().Header().Delay), -3) << "the waveform window shows the stored delay";

    // Moved by hand beyond a largest delay of 0.2 ms: an IPI instead.
    g_OfflineAnalysisParams.maxDelayMs = 0.2f;
    // 20 samples are 0.45 ms, beyond the new limit, so there is no bearing and Store turns to the
    // IPI. The IPI is kept as a size without sign: lag -20 is stored as 20.
    XCPlot2& plot = w.CorrelationPlot();
    plot.mouseDown({{plot.CursorX(-20), 20}, plat::MouseButton::Left, plat::KsLeftButton});
    plot.mouseUp({{plot.CursorX(-20), 20}, plat::MouseButton::Left, 0});
    EXPECT_EQ(w.CursorLag(), -20);
    EXPECT_EQ(w.CursorBearing(), 0.0);
    w.Store();
    EXPECT_EQ(Copy(click->Header().IPI), 20);
    EXPECT_EQ(Copy(click->Header().Delay), -3) << "the delay stays";
}

TEST_F(XCorrWindow, StoreWithTheClickGoneSaysSoAndChangesNothing)
{
    ShowPulses({100, 117}, {});
    XCorrWin& w = Open({0, 0}, {112, 95}, 16);
    // The window stays open while its click is deleted, so Store has to look the click up again at
    // the moment it is called.
    OldClick::DeleteAll();
    w.Store();
    ASSERT_EQ(answers_->shown().size(), 1u);
    EXPECT_EQ(answers_->shown()[0].text, "Can't find Click header structure");
    EXPECT_EQ(answers_->shown()[0].caption, "Storage Error...");
}

TEST_F(XCorrWindow, AnotherClickClosesItAndTheSameClickKeepsIt)
{
    ShowPulses({100, 117}, {}, 9);
    XCorrWin* w = &Open({0, 0}, {112, 95}, 16);
    Wave().ShowClick(Wave().FindShownClick());
    EXPECT_EQ(g_XCorrWindow, w);
    ShowPulses({50}, {50}, 10);
    EXPECT_EQ(g_XCorrWindow, nullptr);
    EXPECT_EQ(Pane().SegmentCount(), 0);
    // Click 9 of the next section shares the number, not the record.
    Open({0, 0}, {112, 95}, 16);
    OldClick* shown = Wave().FindShownClick();
    ASSERT_NE(shown, nullptr);
    // The window was opened on click 10. Renumbering that same object and showing it again closes
    // the window, so an unchanged click object is not enough to keep it.
    shown->SetNumber(9);
    Wave().ShowClick(shown);
    EXPECT_EQ(g_XCorrWindow, nullptr) << "the full number changed";
}

TEST_F(XCorrWindow, SilentSegmentsTinyWindowsAndNoLargestDelayDrawWithoutDividingByZero)
{
    g_OfflineAnalysisParams.maxDelayMs = 0.0f;
    ShowPulses({}, {});
    XCorrWin& w = Open({0, 1}, {80, 80}, 64);
    EXPECT_EQ(w.Result().maximum, 0.0f);
    EXPECT_EQ(w.Result().minimum, 0.0f);
    EXPECT_EQ(w.BearingAtMax(), 0.0);
    // With a silent pair the scale falls back to 1.0, so half the plot height stands for one unit
    // instead of being divided by a zero peak.
    EXPECT_DOUBLE_EQ(w.PixelsPerUnit(), (w.GetLayout().height / 2) / 1.0);
    XCPlot1& segments = w.SegmentPlot();
    segments.repaintNow();
    for (int y = 0; y < segments.clientHeight(); ++y)
        for (int x = 0; x < segments.clientWidth(); ++x)
            ASSERT_NE(segments.bufferPixel(x, y), plat::rgb(0, 0, 255)) << "a silent pair draws no trace";
    w.Store();
    EXPECT_EQ(Copy(Wave().FindShownClick()->Header().Delay), 0) << "no largest delay: no delay is written";
    // Too low for plots, too narrow for labels, and next to nothing.
    for (auto [width, height, plots] : {std::tuple{400, 160, false}, {60, 400, true}, {20, 400, false},
                                        {400, 120, false}, {1, 1, false}}) {
        // The plots are painted by hand at each size, also when they are hidden, so that a zero
        // width or height reaches the drawing code. Both directions have a minimum: 60 x 400 keeps
        // its plots, 20 x 400 and 400 x 160 do not.
        w.setGeometry(10, 10, width, height);
        Process();
        w.Client().repaintNow();
        w.CorrelationPlot().repaintNow();
        w.SegmentPlot().repaintNow();
        EXPECT_EQ(w.GetLayout().HasPlots(), plots) << width << " x " << height;
        EXPECT_EQ(w.CorrelationPlot().isVisible(), plots) << width << " x " << height;
    }
    // Segments too short for a transform are still shown.
    w.close();
    Process();
    // Three frames round up to length 4, below the shortest usable 8. The message appears but the
    // window opens anyway; it is reached through g_XCorrWindow because w still names the closed
    // one.
    Open({0, 1}, {80, 80}, 3);
    ASSERT_EQ(answers_->shown().size(), 1u);
    EXPECT_EQ(answers_->shown()[0].text, "Not enough data selected for FFT");
    EXPECT_EQ(answers_->shown()[0].caption, "Cross correlation ....");
    ASSERT_NE(g_XCorrWindow, nullptr);
    EXPECT_EQ(g_XCorrWindow->N(), 4);
}

TEST_F(XCorrWindow, OpensFirstAtItsPlaceThenWhereTheLastOneWas)
{
    ShowPulses({103}, {100});
    XCorrWin* w = &Open({0, 1}, {80, 80}, 64);
    // At (10, 10), 470 high, and wide enough for its readout rows.
    const plat::Rect first = plat::mdiChildRect(*w);
    EXPECT_EQ(first.left, 10);
    EXPECT_EQ(first.top, 10);
    EXPECT_EQ(first.height(), 470);
    EXPECT_GE(first.width(), 370);
    Process();
    EXPECT_GE(w->Client().clientWidth(), w->ReadoutWidth());
    w->setGeometry(40, 30, 490, 440);
    w->close();
    Process();
    EXPECT_EQ(g_XCorrWindow, nullptr);
    w = &Open({0, 1}, {80, 80}, 64);
    // setGeometry takes a width and a height while Rect holds edges: 40 + 490 = 530 and 30 + 440 =
    // 470.
    EXPECT_EQ(plat::mdiChildRect(*w), (plat::Rect{40, 30, 530, 470}));
    // A place the client no longer holds is moved inside it.
    w->setGeometry(300, 200, 490, 440);
    w->close();
    Process();
    w = &Open({0, 1}, {80, 80}, 64);
    const plat::Rect inside = plat::mdiChildRect(*w);
    EXPECT_GE(inside.left, 0);
    EXPECT_GE(inside.top, 0);
    EXPECT_LE(inside.right, w->client().width());
    EXPECT_LE(inside.bottom, w->client().height());
}

// The readout rows show whole, the bearing's unit too, also after the last
// window was left narrow.
TEST_F(XCorrWindow, TheReadoutShowsWhole)
{
    ShowPulses({103}, {100});
    XCorrWin* w = &Open({0, 1}, {80, 80}, 64);
    w->setGeometry(10, 10, 200, 470);
    w->close();
    Process();
    w = &Open({0, 1}, {80, 80}, 64);
    Process();
    // Makes sure the text measured below includes the bearing; without it the needed width would
    // come out too small to prove anything.
    ASSERT_NE(w->MaxText().find(" deg"), std::string::npos) << w->MaxText();
    // A one-pixel surface is enough, since it serves only to measure text in the readout's own
    // font.
    plat::ImageSurface probe(1, 1);
    plat::SelectedFont font(probe.context(), XCorrTextFont());
    const int needed = XCorrLayout::kLeft + probe.context().textExtent("Cursor : ").width +
                       probe.context().textExtent(w->MaxText()).width;
    EXPECT_GE(w->Client().clientWidth(), needed);
}

TEST_F(XCorrWindow, PlotsFollowTheCursorAndTheCheckBox)
{
    ShowPulses({103}, {100});
    XCorrWin& w = Open({0, 1}, {80, 80}, 64);
    w.setGeometry(10, 10, 520, 560);
    Process();
    XCPlot1& segments = w.SegmentPlot();
    XCPlot2& plot = w.CorrelationPlot();
    plot.repaintNow();

    // Dragging: the strip between the old and the new cursor is repainted.
    const int before = plot.CursorX(w.CursorLag());
    // Clears what the full repaint recorded, so that shownArea covers just the strip painted by
    // the click that follows.
    plot.resetPaintStats();
    plot.mouseDown({{plot.CursorX(-6), 30}, plat::MouseButton::Left, plat::KsLeftButton});
    EXPECT_EQ(w.CursorLag(), -6);
    const plat::Rect strip = plot.shownArea();
    EXPECT_LE(strip.left, std::min(before, plot.CursorX(-6)) - 1);
    EXPECT_GE(strip.right, std::max(before, plot.CursorX(-6)) + 2);
    EXPECT_LT(strip.width(), plot.clientWidth() / 2) << "only the strip";
    plot.mouseMove({{plot.clientWidth() + 40, 30}, plat::MouseButton::None, plat::KsLeftButton});
    EXPECT_EQ(w.CursorLag(), -6) << "outside the plot the cursor stays";
    // The release happens outside the plot and must still end the drag, otherwise the next move
    // back inside would pull the cursor to 4.
    plot.mouseUp({{plot.clientWidth() + 40, 30}, plat::MouseButton::Left, 0});
    plot.mouseMove({{plot.CursorX(4), 30}, plat::MouseButton::None, 0});
    EXPECT_EQ(w.CursorLag(), -6) << "the drag ended outside";

    // Invert Channel turns the red trace over.
    const auto redRows = [&segments] {
        // The first row holding red in each column.
        std::vector<int> rows;
        // Repaints first, because the pixels are read from the plot's buffer. A column without red
        // adds no entry, so the list serves as a fingerprint of the trace to compare, not as a
        // table by column.
        segments.repaintNow();
        for (int x = 0; x < segments.clientWidth(); ++x)
            for (int y = 0; y < segments.clientHeight(); ++y)
                if (segments.bufferPixel(x, y) == plat::rgb(255, 0, 0)) {
                    rows.push_back(y);
                    break;
                }
        return rows;
    };
    const std::vector<int> upright = redRows();
    w.Controls().click(CmXCorrInvert);
    Process();
    EXPECT_TRUE(w.Inverted());
    EXPECT_NE(redRows(), upright);
    w.Controls().click(CmXCorrInvert);
    Process();
    EXPECT_EQ(redRows(), upright);
    w.Controls().click(CmXCorrMin);
    Process();
    // Index N / 2 is lag 0, so the index of the minimum less 32 is the cursor lag expected here.
    EXPECT_EQ(w.CursorLag(), w.Result().minIndex - w.N() / 2);
    w.Controls().click(CmXCorrClose);
    Process();
    Process();
    EXPECT_EQ(g_XCorrWindow, nullptr);
    EXPECT_EQ(Pane().SegmentCount(), 0);
}

TEST_F(XCorrWindow, PictureOfAClickWithTheCursorOffTheMaximum)
{
    LinkFrames(BurstFrames(600, 120, 3, 9000.0), 3329550, 7, 3)->Show(false);
    Process();
    XCorrWin& w = Open({0, 1}, {100, 100}, 128);
    w.setGeometry(10, 10, 560, 600);
    Process();
    XCPlot2& plot = w.CorrelationPlot();
    // Both segments start at 100, so the offset is 0 and cursor lags compare directly with
    // LagAtMax: the cursor goes to -3 - 7 = -10. The picture is only written, not compared with
    // another.
    plot.mouseDown({{plot.CursorX(w.LagAtMax() - 7), 40}, plat::MouseButton::Left, plat::KsLeftButton});
    plot.mouseUp({{plot.CursorX(w.LagAtMax() - 7), 40}, plat::MouseButton::Left, 0});
    Process();
    EXPECT_EQ(w.CursorLag(), w.LagAtMax() - 7);
    EXPECT_EQ(w.LagAtMax(), -3);
    EXPECT_TRUE(plat::grabWindowToPng(w.handle(), std::string(VELMORA_BUILD_DIR) + "/xcorr_cursor_off_max.png"));
}

} // namespace
