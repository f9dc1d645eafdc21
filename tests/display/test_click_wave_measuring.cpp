// Measuring on the waveform pane: the bands a point lies in, lines that
// report an IPI or a time difference, segments handed to the
// cross-correlation window (recorded here instead of opening it), and
// presses that have nothing to measure on.
#include "ClickWaveFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace disptest;

// Exactly 10 ms at 44100 samples per second, and the length n from which the right-end clamp of
// the difference band is worked out further down.
constexpr int kFrames = 441;

// A band is the height split evenly among the panes, and a y outside the pane goes to the nearest
// band. With 2 panes of 200 pixels, y 150 lies in band 1, and y 250 would compute to band 2 but is
// held at 1; y -5 gives band 0.
TEST(ClickWaveBands, APointsBandFollowsItsHeight)
{
    struct Case {
        int panes, height, y, band;
    };
    for (const Case& c : {Case{2, 200, 50, 0}, {2, 200, 150, 1}, {2, 200, 250, 1}, {3, 300, 50, 0},
                          {3, 300, 150, 1}, {3, 300, 250, 2}, {1, 200, 50, 0}, {1, 200, 250, 0}, {1, 200, -5, 0}})
        EXPECT_EQ(WaveBand(c.y, c.height, c.panes), c.band) << c.panes << " panes, y " << c.y;
}

class ClickWaveMeasuring : public ClickWaveTest {
protected:
    void SetUp() override
    {
        ClickWaveTest::SetUp();
        LinkFrames(BurstFrames(kFrames, 100, 3, 9000.0), 44100, 3, 3)->Show(false);
        Process();
        // More than one pixel per sample is what makes Dx() exact: rounding up adds less than one
        // pixel, hence less than one sample, so the truncated sample index is the one asked for.
        ASSERT_GT(Wave().XScale(), 1.0f);
        // The opener is a static hook. Recording the request instead of opening the window lets a
        // test read what was handed over, and the returned opener is kept so TearDown can put it
        // back.
        previous_ = ClickPlot::SetXCorrOpener([this](const XCorrRequest& r, ClickPlot&) { requests_.push_back(r); });
    }
    void TearDown() override
    {
        // The recorder captures this, so it must be replaced before the fixture is destroyed, or a
        // later hand-over would call into a dead object.
        ClickPlot::SetXCorrOpener(previous_);
        ClickWaveTest::TearDown();
    }
    // x of the first pixel whose sample, truncated, is that many samples on.
    int Dx(int samples) { return static_cast<int>(std::ceil(samples * double{Wave().XScale()})); }
    // The middle of a band: with two panes the bands 0 and 1 give 1/4 and 3/4 of the height, with
    // three panes band 2 gives 5/6.
    int BandY(int band) { return (2 * band + 1) * Pane().clientHeight() / (2 * Wave().Panes()); }
    std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        for (const auto& shown : answers_->shown())
            texts.push_back(shown.caption + ": " + shown.text);
        return texts;
    }

    std::vector<XCorrRequest> requests_;
    ClickPlot::XCorrOpener previous_;
};

TEST_F(ClickWaveMeasuring, LinesReportAnIntervalInOneBandAndASignedDelayAcross)
{
    g_DisplayParams.waveMeasurement = 1;
    const int y0 = BandY(0), y1 = BandY(1);
    // Both ends stay in band 0, so the line is read as an IPI: 100 samples / 44100 = 2.27 ms.
    Drag({50, y0}, {50 + Dx(100), y0 + 10});
    // A press and release on the same pixel still counts as a line, of length zero, and reports
    // 0.00 ms.
    Press({80, y1});
    Release({80, y1});
    // The same line drawn downwards and upwards.
    Drag({60, y0}, {60 + Dx(3), y1});
    // The sign follows the channels and not the direction of drawing, so the reversed line gives
    // +0.07 ms again (3 / 44100 = 0.068 ms).
    Drag({60 + Dx(3), y1}, {60, y0});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Calculate IPI: Inter pulse interval =  2.27 ms",
                                                 "Calculate IPI: Inter pulse interval =  0.00 ms",
                                                 "Calculate Delay: Time difference =  0.07 ms",
                                                 "Calculate Delay: Time difference =  0.07 ms"}));
    EXPECT_EQ(Copy(Wave().FindShownClick()->Header().IPI), 0) << "nothing is stored";
}

TEST_F(ClickWaveMeasuring, PressesAreIgnoredWhileBusyWithoutAClickOrWithoutRoom)
{
    g_DisplayParams.waveMeasurement = 1;
    // While the application mode reads 2 a press starts no measurement. The hook is taken out
    // again before the next part, which would otherwise stay silent for this reason and not its
    // own.
    plat::installApplicationMode([] { return 2; });
    Drag({50, 40}, {150, 40});
    plat::installApplicationMode(nullptr);
    EXPECT_TRUE(Texts().empty()) << "busy";

    // Narrower than six characters the pane has no samples per pixel.
    Wave().resize(4 * Wave().Metrics().aveCharWidth, 200);
    Process();
    ASSERT_LE(Wave().XScale(), 0.0f);
    Drag({1, 10}, {3, 10});
    EXPECT_TRUE(Texts().empty()) << "no room";

    // The room is given back first, so that the missing waveform is the only thing left to stop
    // the measurement.
    Wave().resize(500, 300);
    OldClick* lost = OldClick::OldClickFromFile(0);
    // The header claims 100 samples, but no frames were ever attached to the click.
    lost->HeaderSet(1).Samples = 100;
    lost->LinkAsNewest();
    Wave().ShowClick(lost);
    Process();
    Drag({50, 40}, {150, 40});
    EXPECT_TRUE(Texts().empty()) << "no click";
}

TEST_F(ClickWaveMeasuring, SegmentsAreHandedOverClampedAndInOrder)
{
    g_DisplayParams.waveMeasurement = 0;
    // The first segment is dragged out, the second only clicked. The click sets its start, and its
    // length is taken over from the first, which is why 40 samples are expected for the segment at
    // 300.
    const auto mark = [&](plat::Point from, plat::Point to, plat::Point second) {
        Drag(from, to);
        Press(second);
        Release(second);
    };
    const int y0 = BandY(0), y1 = BandY(1);
    const int x100 = Dx(100), x140 = Dx(140), x300 = Dx(300);
    struct Case {
        const char* what;
        std::uint32_t view;
        plat::Point from, to, second;
        std::array<std::int32_t, 2> panes, starts;
    };
    // In one band the later start goes first; across two bands the lower band goes first. In the
    // phase-delayed view there is one pane, so y 10, 200 and 250 are all band 0.
    const std::vector<Case> cases{
        {"one band: the later start first", CmWaveNormalStereoView, {x100, y0}, {x140, y0}, {x300, y0}, {0, 0}, {300, 100}},
        {"channel 1 marked first goes second", CmWaveNormalStereoView, {x100, y1}, {x140, y1}, {x300, y0}, {0, 1}, {300, 100}},
        {"phase delayed: band 0", CmWavePhaseDelayedView, {x100, 10}, {x140, 200}, {x300, 250}, {0, 0}, {300, 100}},
    };
    for (const Case& c : cases) {
        Command(c.view);
        requests_.clear();
        mark(c.from, c.to, c.second);
        ASSERT_EQ(requests_.size(), 1u) << c.what;
        EXPECT_EQ(requests_[0].panes, c.panes) << c.what;
        EXPECT_EQ(requests_[0].starts, c.starts) << c.what;
        EXPECT_EQ(std::abs(requests_[0].ends[0] - requests_[0].starts[0]), 40) << c.what;
        EXPECT_TRUE(requests_[0].click.Is(*Wave().FindShownClick())) << c.what;
        EXPECT_EQ(Pane().SegmentCount(), 2) << c.what;
    }

    // Near the right end of the difference band: clamped to n - 1 - |d|.
    Command(CmWaveBoth);
    requests_.clear();
    // The difference trace has n - |d| values, so its last index is n - 1 - |d|. For 441 frames
    // and a delay of 88 samples that is 352.
    const int d = Wave().Difference()->delay;
    const int w = Pane().clientWidth();
    const int y2 = BandY(2);
    mark({w - Dx(60), y2}, {w - 1, y2}, {Dx(20), y2});
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0].panes, (std::array<std::int32_t, 2>{2, 2}));
    EXPECT_EQ(std::max(requests_[0].starts[0], requests_[0].ends[0]), kFrames - 1 - d);

    // A first segment under 8 samples goes; nothing opens.
    Command(CmWaveNormalStereoView);
    requests_.clear();
    // Five samples fall short of the minimum of 8, so the segment is dropped at release and no
    // half-made pair is left for the next press.
    Drag({x100, y0}, {x100 + Dx(5), y0});
    EXPECT_EQ(Pane().SegmentCount(), 0);
    EXPECT_TRUE(requests_.empty());
}

TEST(ClickWaveHandOver, OrderAndClampingAsATable)
{
    const ShownClickRecord click{};
    struct Case {
        std::array<std::int32_t, 2> bands, starts, ends;
        int frames, delay;
        std::array<std::int32_t, 2> panesOut, startsOut, endsOut;
    };
    // Row 4 shows that different bands are ordered by band alone: start 10 stays ahead of 50. Row
    // 5 clamps to 0..frames - 1, so -5 becomes 0 and 120 becomes 99. In row 6 band 2 ends at 100 -
    // 1 - |-10| = 89, so the end 95 is cut to 89 whatever the sign of the delay.
    const std::vector<Case> cases{
        {{0, 0}, {10, 50}, {30, 70}, 100, 0, {0, 0}, {50, 10}, {70, 30}},
        {{0, 0}, {50, 10}, {70, 30}, 100, 0, {0, 0}, {50, 10}, {70, 30}},
        {{1, 0}, {10, 50}, {30, 70}, 100, 0, {0, 1}, {50, 10}, {70, 30}},
        {{0, 1}, {10, 50}, {30, 70}, 100, 0, {0, 1}, {10, 50}, {30, 70}},
        {{0, 1}, {-5, 90}, {30, 120}, 100, 0, {0, 1}, {0, 90}, {30, 99}},
        {{2, 2}, {80, 10}, {95, 30}, 100, -10, {2, 2}, {80, 10}, {89, 30}},
    };
    for (const Case& c : cases) {
        const XCorrRequest r = OrderedSegments(click, c.bands, c.starts, c.ends, c.frames, c.delay);
        EXPECT_EQ(r.panes, c.panesOut);
        EXPECT_EQ(r.starts, c.startsOut);
        EXPECT_EQ(r.ends, c.endsOut);
    }
}

} // namespace
