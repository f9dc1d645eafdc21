// The bearing/ICI histogram: its shape from the settings (guarded against
// settings nobody checked), the bins of bearings and intervals, window
// sums, fading and the peak test.
#include "tests/support/AutoIdTestSupport.h"

#include "session/IdHisto.h"

#include <cmath>
#include <limits>

namespace {

using autoid_test::AutoIdTest;
using autoid_test::AddClick;
using autoid_test::AddClickAt;
using autoid_test::TrainCount;

// Drives a grid of weights with bearings along the rows and click intervals along the columns. The
// settings fix its shape in the constructor; PeakTest adds a pair's weight to its cell and then
// compares the cells around it with their background, while Decay fades a row by the time passed
// on the installed clock. Weights stay exact until a test moves that clock.
class IdHistoTest : public AutoIdTest {};

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST_F(IdHistoTest, DefaultShapeAndBins)
{
    const IdHisto h(AutoIdParams{});
    EXPECT_EQ(h.NBearing(), 90);
    EXPECT_EQ(h.NIci(), 46);
    // The log axis is laid in whole bins down from the longest interval: 46 sixths of an octave
    // below 2 s end at 2 / 2^(46/6) = 0.009843 s. Hence 0.45 s is in column 33, as 6 * log2(0.45 /
    // 0.009843) = 33.1.
    EXPECT_NEAR(h.Geometry().logFloor, 0.009843, 1e-6);
    // Rows are 2 degrees wide, so 41 / 2 = 20.5 gives row 20. 180 would open a row 90 and is held
    // to 89; NaN goes to row 0.
    const struct {
        double degrees;
        int row;
    } bearings[] = {{0.0, 0}, {1.9, 0}, {41.0, 20}, {179.0, 89}, {180.0, 89}, {-5.0, 0}, {1e30, 89}, {NaN, 0}};
    for (const auto& b : bearings)
        EXPECT_EQ(h.BearingBin(b.degrees), b.row) << b.degrees;
    // Away from the edges, which float or double rounding decides.
    const struct {
        double seconds;
        int column;
    } intervals[] = {{0.005, 0}, {0.0, 0}, {0.0105, 0}, {0.45, 33}, {1.9, 45}, {5.0, 45}, {NaN, 0}, {-1.0, 0}};
    for (const auto& i : intervals)
        EXPECT_EQ(h.IciBin(i.seconds), i.column) << i.seconds;

    AutoIdParams linear;
    linear.logTimeScale = 0;
    const IdHisto l(linear);
    EXPECT_EQ(l.NIci(), 11);
    // Linear bins are 0.2 s wide: 0.3 / 0.2 = 1.5 gives column 1, and 9 s is held to the last
    // column.
    EXPECT_EQ(l.IciBin(0.3), 1);
    EXPECT_EQ(l.IciBin(0.05), 0);
    EXPECT_EQ(l.IciBin(9.0), 10);
}

TEST_F(IdHistoTest, SettingsNobodyCheckedStillGiveAUsableHistogram)
{
    // Each case starts from the defaults. A width of 7 gives 180 / 7 = 25.7, so 26 rows; a width
    // of 0 falls back to the default 90, and the tiny linear width is cut at MaxIciColumns.
    const struct {
        const char* what;
        void (*change)(AutoIdParams&);
        int rows, columns;
    } cases[] = {
        {"bearing interval 0", [](AutoIdParams& p) { p.bearingBinWidth = 0; }, 90, 46},
        {"bearing interval 7", [](AutoIdParams& p) { p.bearingBinWidth = 7; }, 26, 46},
        {"bearing interval 4e9", [](AutoIdParams& p) { p.bearingBinWidth = 4000000000u; }, 1, 46},
        {"0 bins per octave", [](AutoIdParams& p) { p.binsPerOctave = 0; }, 90, 46},
        {"minimum 0 on the log axis", [](AutoIdParams& p) { p.minTime = 0.0f; }, 90, 46},
        {"minimum above maximum", [](AutoIdParams& p) { p.minTime = 3.0f; }, 90, 1},
        {"maximum below 0", [](AutoIdParams& p) { p.maxTime = -1.0f; }, 90, 46},
        {"maximum not a number", [](AutoIdParams& p) { p.maxTime = std::nanf(""); }, 90, 46},
        {"linear width 1e-30", [](AutoIdParams& p) { p.logTimeScale = 0; p.linearTimeBin = 1e-30f; }, 90, MaxIciColumns},
        {"linear width 0", [](AutoIdParams& p) { p.logTimeScale = 0; p.linearTimeBin = 0.0f; }, 90, 11},
        {"linear width -1", [](AutoIdParams& p) { p.logTimeScale = 0; p.linearTimeBin = -1.0f; }, 90, 11},
        {"half-life 0", [](AutoIdParams& p) { p.halfLife = 0.0f; }, 90, 46},
        {"huge windows", [](AutoIdParams& p) { p.backgroundBearingBins = p.peakTimeBins = 4000000000u; }, 90, 46},
    };
    for (const auto& c : cases) {
        AutoIdParams p;
        c.change(p);
        IdHisto h(p);
        EXPECT_EQ(h.NBearing(), c.rows) << c.what;
        EXPECT_EQ(h.NIci(), c.columns) << c.what;
        // Used as identification uses it, without a fault.
        for (int i = 0; i < 3; ++i)
            h.PeakTest(90.0, 0.45, 1.0f);
        clock_->advance(100);
        h.DecayAll();
        EXPECT_GE(h.Cell(h.BearingBin(90.0), h.IciBin(0.45)), 0.0f) << c.what;
        EXPECT_TRUE(std::isfinite(h.Cell(h.BearingBin(90.0), h.IciBin(0.45)))) << c.what;
    }
}

TEST_F(IdHistoTest, WindowSumsCountOnlyCellsInside)
{
    IdHisto h(AutoIdParams{});
    h.PeakTest(1.0, 0.45, 1.0f);    // row 0, column 33
    h.PeakTest(91.0, 0.45, 2.0f);   // row 45
    // Bounds are inclusive: columns 44 to 50 by rows 88 to 95 keep 44, 45 and 88, 89, thus 4
    // cells. The huge bounds would be mangled if narrowed to 32 bits before being clipped.
    const struct {
        std::int64_t c0, c1, r0, r1;
        float sum;
        int cells;
    } cases[] = {
        {32, 34, 44, 46, 2.0f, 9},
        {32, 34, -1, 1, 1.0f, 6},                // rows below 0 neither summed nor counted
        {44, 50, 88, 95, 0.0f, 2 * 2},           // beyond the last row and column
        {34, 32, 0, 89, 0.0f, 0},                // inverted
        {60, 70, 0, 89, 0.0f, 0},                // wholly outside
        {-1'000'000'000'000, 1'000'000'000'000, -1'000'000'000'000, 1'000'000'000'000, 3.0f, 90 * 46},
    };
    for (const auto& c : cases) {
        const IdHisto::WindowSum s = h.SumWindow(c.c0, c.c1, c.r0, c.r1);
        EXPECT_FLOAT_EQ(s.sum, c.sum) << c.c0 << ".." << c.c1 << " x " << c.r0 << ".." << c.r1;
        EXPECT_EQ(s.cells, c.cells) << c.c0 << ".." << c.c1 << " x " << c.r0 << ".." << c.r1;
    }
}

TEST_F(IdHistoTest, PeakTestOnAnEmptyHistogram)
{
    // z over bearing = (2/9) / (0.1/261) = 580, over time = (2/9) / (0.1/18) = 40.
    const struct {
        float overBearing, overTime;
        bool second;
    } cases[] = {
        {4.0f, 6.0f, true}, {579.9f, 39.9f, true}, {580.1f, 6.0f, false}, {4.0f, 40.1f, false},
    };
    // The sum of 2 is spread over the nine cells of the peak window, and an empty background
    // counts as 0.1 instead of 0, which keeps both ratios finite.
    for (const auto& c : cases) {
        AutoIdParams p;
        p.overBearing = c.overBearing;
        p.overTime = c.overTime;
        IdHisto h(p);
        EXPECT_FALSE(h.PeakTest(91.0, 0.45, 1.0f)) << "the first pair holds 1.0 < 1.6";
        EXPECT_EQ(h.PeakTest(91.0, 0.45, 1.0f), c.second) << c.overBearing << " / " << c.overTime;
        EXPECT_FLOAT_EQ(h.Cell(45, 33), 2.0f) << "the weight stays whatever the test says";
    }
    // No bearing background beyond the peak window: never a peak.
    AutoIdParams narrow;
    narrow.backgroundBearingBins = narrow.peakBearingBins;
    IdHisto h(narrow);
    // Five pairs bring the cell to 5, far above 1.6, so the missing background refuses the peak
    // and not a small sum.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(h.PeakTest(91.0, 0.45, 1.0f)) << i;
}

TEST_F(IdHistoTest, RowsFadeByTheirHalfLifeOnTheWrappingTick)
{
    for (const float halfLife : {5.0f, 0.0f}) {   // 0 counts as the default 5 s
        // The tick wraps through 0 during the half-life.
        auto clock = std::make_shared<plat::ManualClock>(0xFFFFFFFFull - 2000);
        plat::installClock(clock);
        AutoIdParams p;
        p.halfLife = halfLife;
        IdHisto h(p);
        h.PeakTest(91.0, 0.45, 1.0f);
        clock->advance(5000);
        // As a 32-bit tick the clock went from 2^32 - 2001 to 2999; the unsigned difference is
        // still 5000 ms, one half-life.
        h.Decay(45);
        EXPECT_FLOAT_EQ(h.Cell(45, 33), 0.5f) << halfLife;
        clock->advance(10);
        h.Decay(45);
        EXPECT_FLOAT_EQ(h.Cell(45, 33), 0.5f) << "a second decay within 10 ms is none";
        // The skipped decay must leave the row's time alone, so that 10 + 1 = 11 ms have built up
        // here. If it restarted the time, frequent calls would never fade the row.
        clock->advance(1);
        h.Decay(45);
        EXPECT_LT(h.Cell(45, 33), 0.5f);
        h.Decay(-7);   // held to the rows there are
    }
    plat::installClock(clock_);
}

} // namespace
