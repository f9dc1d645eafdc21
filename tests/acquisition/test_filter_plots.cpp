// The filter plots: pole-zero counts and positions, the response curve,
// axis ticks and labels, the guards against degenerate geometry, and
// pictures of every filter type, band and a few orders saved for a look.
#include "acquisition/windows/FilterPlotScales.h"
#include "acquisition/windows/FilterPlots.h"
#include "test_filter_plot_pixels.h"
#include "test_pages_gui.h"
#include "model/FilterDesign.h"
#include "platform/gdi/ImageSurface.h"
#include "platform/gdi/RecordingContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Designs real filters, paints their plots and checks what was drawn. Make fills a Design, whose
// source member is what the painters take; a RecordingContext keeps each call as text for checks
// on labels and coordinates, while an ImageSurface gives pixels for checks on clipping. The layout
// and tick functions are also called directly with small frames whose results can be worked out by
// hand. The source points into the Design's own vectors: returning it by move keeps those pointers
// good, but a copy would still point at the first Design's arrays.
struct Design {
    std::vector<FilterComplex> poles, zeros;
    FilterPlotSource source;
};

Design Make(int type, int band, int order, unsigned rate = 44100, int lowCut = 2000, int highCut = 10000)
{
    DigitalFilterParams p;
    p.type = static_cast<std::int16_t>(type);
    p.band = static_cast<std::int16_t>(band);
    p.order = order;
    p.lowCut = lowCut;
    p.highCut = highCut;
    Design d;
    // Twice the order, because band 3 gives two pairs per order: order 5 fills 10 of these 10
    // places. The max keeps room for two even at order 0.
    d.poles.resize(2 * std::max(order, 1));
    d.zeros.resize(2 * std::max(order, 1));
    // The count has to be set before the next line, which passes it to FilterNormGain together
    // with the arrays filled here.
    d.source.count = DesignFilterPoles(p, rate, d.poles.data(), d.zeros.data());
    d.source.normGain = FilterNormGain(p, rate, d.source.count, d.poles.data(), d.zeros.data());
    d.source.poles = d.poles.data();
    d.source.zeros = d.zeros.data();
    d.source.rate = rate;
    return d;
}

bool HasCall(const plat::RecordingContext& dc, const std::string& call)
{
    const auto& calls = dc.calls();
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// With a start position of 0, rfind can match only at the very beginning, so this tests for a
// prefix without searching the whole string.
bool HasCallStartingWith(const plat::RecordingContext& dc, const std::string& prefix)
{
    return std::any_of(dc.calls().begin(), dc.calls().end(),
                       [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
}

TEST(FilterPlots, PoleZeroCountsAndLabels)
{
    // Band 3 doubles the pairs, so order 5 gives 10, while the other bands give one pair per
    // order. Type 0 designs nothing and must still be labelled with 0 pairs.
    struct Case {
        int type, band, order;
        const char* label;
    } cases[] = {
        {1, 1, 5, "5 pole zero pairs"},
        {1, 3, 5, "10 pole zero pairs"},
        {2, 2, 4, "4 pole zero pairs"},
        {0, 1, 5, "0 pole zero pairs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Design d = Make(c.type, c.band, c.order);
        plat::RecordingContext dc;
        PaintPoleZero(dc, {300, 300}, d.source);
        EXPECT_TRUE(HasCallStartingWith(dc, std::string("TextOut(") ) );
        // The label is looked for inside the recorded call, so the test doesn't depend on where
        // the text is placed.
        EXPECT_TRUE(std::any_of(dc.calls().begin(), dc.calls().end(), [&](const std::string& s) {
            return s.find(c.label) != std::string::npos;
        }));
    }
    // The high pass's zeros sit at +1: a circle centred on the circle's right edge.
    Design d = Make(1, 1, 5);
    const PoleZeroGeometry g = PoleZeroLayout({300, 300});
    // 140 is 10 pixels short of half the 300-pixel client.
    EXPECT_EQ(g.radius, 140);
    const plat::Point one = g.at({1.0, 0.0});
    plat::RecordingContext dc;
    PaintPoleZero(dc, {300, 300}, d.source);
    // As in GDI, the right and bottom edges are exclusive: from -5 to +6 the box covers 11 pixels
    // with the zero on the middle one.
    EXPECT_TRUE(HasCall(dc, "Ellipse(" + std::to_string(one.x - 5) + "," + std::to_string(one.y - 5) + "," +
                                std::to_string(one.x + 6) + "," + std::to_string(one.y + 6) + ")"));
    // Poles strictly inside the unit circle are what makes a digital filter stable.
    for (int i = 0; i < d.source.count; ++i)
        EXPECT_LT(std::abs(d.poles[i]), 1.0);
}

TEST(FilterPlots, DefaultsShowTheSystemGain)
{
    Design d = Make(1, 1, 5);
    d.source.options = FilterPlotParams{};
    plat::RecordingContext dc;
    PaintFilterResponse(dc, {500, 300}, d.source);
    // The searched text includes the quotes around the recorded string, so the whole label must
    // match, with nothing before or after it.
    EXPECT_TRUE(std::any_of(dc.calls().begin(), dc.calls().end(), [](const std::string& s) {
        return s.find("\"Max System Gain :  4.0 dB\"") != std::string::npos;
    })) << dc.text();
    EXPECT_TRUE(HasCallStartingWith(dc, "Polyline("));

    Design none = Make(0, 1, 5);
    plat::RecordingContext empty;
    // With no pairs there is no response to show, so not even the frame is drawn.
    PaintFilterResponse(empty, {500, 300}, none.source);
    EXPECT_TRUE(empty.drawingCalls().empty()) << empty.text();
}

TEST(FilterPlots, AxisSteps)
{
    // 50 dB over 250 pixels: 5 pixels per dB, 20-dB steps 100 pixels apart.
    const plat::Rect frame{50, 40, 450, 290};
    // The next label, -60, would lie 60 x 5 = 300 pixels below the top, past the frame's height of
    // 250, so the labels end at -40.
    const auto gain = GainTicks(frame, 250 / 50.0);
    ASSERT_TRUE(gain);
    EXPECT_EQ(gain->step, 20);
    std::vector<std::string> labels;
    for (const AxisTick& t : gain->ticks)
        labels.push_back(t.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"0", "-20", "-40"}));

    const auto phase = PhaseTicks(frame);
    ASSERT_TRUE(phase);
    EXPECT_EQ(phase->step, 90);
    EXPECT_EQ(phase->ticks.front().label, "180");

    // Log axis from 100 Hz at 44100 Hz: decades at 100, 1000 and 10000 Hz.
    const double ppd = frame.width() / std::log10(22050.0 / 100.0);
    // log10(220.5) is about 2.34 decades over 400 pixels, or some 171 pixels each. The ticks fall
    // near x = 50, 221 and 391; 100 kHz would be past the right edge at 450.
    const auto log = LogFrequencyTicks(frame, 100.0, ppd);
    ASSERT_TRUE(log);
    labels.clear();
    for (const AxisTick& t : log->ticks)
        labels.push_back(t.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"0.10 k", "1 k", "10 k"}));
    EXPECT_EQ(log->ticks.front().position, frame.left);
    EXPECT_FALSE(log->minor.empty());

    // 400 pixels for 22050 Hz put 5000-Hz steps about 91 pixels apart.
    const auto linear = LinearFrequencyTicks(frame, frame.width() / 22050.0);
    ASSERT_TRUE(linear);
    EXPECT_EQ(linear->step, 5000);
    EXPECT_EQ(linear->ticks[1].label, "5 k");
}

TEST(FilterPlots, PhaseOfALowPassStartsAtZero)
{
    Design d = Make(1, 2, 4);
    const auto curve = ComputeResponse(200, {44100.0, false, 0.0}, d.source.count, d.poles.data(), d.zeros.data());
    ASSERT_TRUE(curve);
    // The first point is 0 Hz, where a low pass has a real, positive response and so no phase.
    EXPECT_NEAR(curve->phases.front(), 0.0, 1e-6);
    for (double p : curve->phases) {
        // The range is half open: -180 may occur but +180 may not, so each angle has one value.
        EXPECT_GE(p, -180.0);
        EXPECT_LT(p, 180.0);
    }
    // 200 steps have 201 points, since both ends are computed.
    EXPECT_EQ(curve->gains.size(), 201u);
}

// Degenerate plots draw at most the frame and never hang or divide by zero.
TEST(FilterPlots, DegenerateGeometryIsGuarded)
{
    // A log axis needs a start below half the rate: at 20000 Hz that limit is 10000, where the
    // logarithm of the ratio is 0, and above it the logarithm is negative. With frameOnly set, one
    // rectangle is the whole drawing; the other cases only have to stay under the call limit.
    struct Case {
        const char* name;
        plat::Size client;
        unsigned rate;
        bool log;
        int start;
        int gainRange;
        bool frameOnly;
    } cases[] = {
        {"log start above the band", {500, 300}, 44100, true, 100000, 50, true},
        {"log start just above half the rate", {500, 300}, 20000, true, 11000, 50, true},
        {"log start at half the rate", {500, 300}, 20000, true, 10000, 50, true},
        {"huge gain range on a short plot", {500, 150}, 44100, false, 100, 99999, false},
        {"tiny window at 500 kHz", {120, 100}, 500000, false, 100, 50, false},
        {"tiny window, log", {120, 100}, 500000, true, 1, 50, false},
        {"no width", {0, 0}, 44100, false, 100, 50, true},
        {"one pixel wide", {97, 300}, 44100, false, 100, 50, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Design d = Make(1, 1, 5, c.rate, 2000);
        d.source.options.logFrequency = c.log;
        d.source.options.startFrequency = c.start;
        d.source.options.gainRange = c.gainRange;
        plat::RecordingContext dc;
        PaintFilterResponse(dc, c.client, d.source);
        if (c.frameOnly) {
            ASSERT_EQ(dc.drawingCalls().size(), 1u) << dc.text();
            EXPECT_EQ(dc.drawingCalls()[0].rfind("Rectangle(", 0), 0u);
        }
        // A tick step far below one pixel would show up here as a flood of calls.
        EXPECT_LT(dc.calls().size(), 20000u);
    }
    // 50 pixels for 99999 dB is about 0.0005 pixel per dB. No usable step exists for this or the
    // two scales below, so each function returns nothing rather than a list of ticks.
    EXPECT_FALSE(GainTicks({0, 0, 100, 50}, 50 / 99999.0));
    EXPECT_FALSE(LinearFrequencyTicks({0, 0, 3, 50}, 3 / 250000.0));
    EXPECT_FALSE(LogFrequencyTicks({0, 0, 3, 50}, 100.0, 0.5));
}

// Curves that run off their scale are cut at the plot's edges: a 5th-order
// high pass at 2000 Hz falls far below the gain range towards 0 Hz, and
// uncut its curve ran down through the "Gain (dB)" label.
TEST(FilterPlots, CurvesStayInsideThePlotArea)
{
    PagesTestApplication();
    struct Case {
        const char* name;
        bool log, phase;
        int gainRange;
        plat::Size client;
    } cases[] = {
        {"linear with phase", false, true, 50, {640, 360}},
        {"linear, gain only", false, false, 50, {640, 360}},
        {"log from 100 Hz", true, true, 50, {640, 360}},
        {"short plot, 10 dB range", false, true, 10, {400, 160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Design d = Make(1, 1, 5);
        d.source.options.logFrequency = c.log;
        d.source.options.showPhase = c.phase;
        d.source.options.gainRange = c.gainRange;
        plat::ImageSurface image(c.client.width, c.client.height);
        PaintFilterResponse(image.context(), c.client, d.source);
        const plat::Rect area = ResponsePlotArea(FrameFor(c.client, c.phase));
        const CurvePixels n = CountCurvePixels(c.client, area, [&](int x, int y) { return image.pixel(x, y); });
        // A blank plot would also have no pixels outside, so the curves must first be seen: more
        // than 320 of their pixels in a client 640 wide.
        EXPECT_GT(n.inside, c.client.width / 2);
        EXPECT_EQ(n.outside, 0);
        EXPECT_FALSE(image.context().hasClip());
    }

    // An unstable design's pole far outside the unit circle stays in its window.
    const FilterComplex poles[] = {{0.5, 0.0}, {1.6, 0.0}};
    const FilterComplex zeros[] = {{-0.5, 0.0}, {-1.6, 0.0}};
    FilterPlotSource unstable;
    unstable.poles = poles;
    unstable.zeros = zeros;
    unstable.count = 2;
    unstable.rate = 44100;
    plat::ImageSurface image(400, 400);
    // The surface is 100 pixels larger each way than the client, so anything drawn past its right
    // or bottom edge is still counted. The pole at 1.6 lies 1.6 x 140 = 224 pixels from the
    // circle's centre, well beyond half the client.
    PaintPoleZero(image.context(), {300, 300}, unstable);
    const CurvePixels n = CountCurvePixels({400, 400}, {0, 0, 300, 300}, [&](int x, int y) { return image.pixel(x, y); });
    EXPECT_GT(n.inside, 0);
    EXPECT_EQ(n.outside, 0);

    // A clip the caller set holds the plot's own clip inside it and is put back.
    Design d = Make(1, 1, 5);
    plat::RecordingContext dc;
    dc.setClipRect({0, 0, 200, 200});
    PaintFilterResponse(dc, {640, 360}, d.source);
    EXPECT_TRUE(dc.hasClip());
    EXPECT_EQ(dc.clipRect(), (plat::Rect{0, 0, 200, 200}));
    // The metrics come from the recording context itself, not from FrameFor, which measures the
    // font on an image surface and could give another frame.
    const plat::TextMetrics m = dc.textMetrics();
    const plat::Rect frame = ResponseFrame({640, 360}, m.height, m.aveCharWidth, true);
    // The recorded clip is the overlap of both: left and top from the plot's frame, right and
    // bottom from the caller's 200 by 200.
    EXPECT_TRUE(HasCall(dc, "ClipRect(" + std::to_string(frame.left) + "," + std::to_string(frame.top) + ",200,200)"))
        << dc.text();
}

// Pictures of each type and band at two orders, saved beside the build.
TEST(FilterPlots, PicturesOfEveryTypeAndBand)
{
    PagesTestApplication();
    const std::filesystem::path folder = std::filesystem::path(VELMORA_BUILD_DIR) / "filter_plots";
    std::filesystem::create_directories(folder);
    struct Case {
        int type, band, order;
        bool log, phase, grid;
    } cases[] = {
        {1, 1, 5, false, true, true}, {1, 2, 2, true, true, true},  {1, 3, 5, false, false, true},
        {2, 1, 4, true, true, false}, {2, 2, 7, false, true, true}, {2, 3, 3, true, false, false},
        {1, 3, 1, false, true, true}, {0, 1, 5, false, true, true},
    };
    for (const Case& c : cases) {
        Design d = Make(c.type, c.band, c.order);
        d.source.options.logFrequency = c.log;
        d.source.options.showPhase = c.phase;
        d.source.options.showGrid = c.grid;
        // Only type, band and order go into the name, so two cases that differ just in log, phase
        // or grid would overwrite each other's pictures.
        const std::string name = "type" + std::to_string(c.type) + "_band" + std::to_string(c.band) + "_order" +
                                 std::to_string(c.order);
        plat::ImageSurface poleZero(300, 300);
        PaintPoleZero(poleZero.context(), {300, 300}, d.source);
        EXPECT_TRUE(poleZero.savePng((folder / (name + "_polezero.png")).string()));
        plat::ImageSurface response(640, 360);
        PaintFilterResponse(response.context(), {640, 360}, d.source);
        EXPECT_TRUE(response.savePng((folder / (name + "_response.png")).string()));
        // The corner must be white in each case, also for type 0, which has no curve to draw.
        EXPECT_EQ(response.pixel(0, 0), plat::colours::White);
    }
}

} // namespace
