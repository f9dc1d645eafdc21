// What the identification window draws, as numbers: the colour scale and a
// cell's colour, the legend's bands, the histogram's cells and the ticks
// and labels of the ICI axis, and where the pane and the legend go.
#include "identification/AutoIdAxis.h"
#include "identification/AutoIdColours.h"
#include "model/SettingsBlocks.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

constexpr plat::ColourRef Rgb(int r, int g, int b)
{
    return static_cast<plat::ColourRef>(r | g << 8 | b << 16);
}

TEST(AutoIdColours, ScaleAndCellColours)
{
    const struct {
        int k;
        plat::ColourRef colour;
    } scale[] = {
        {0, Rgb(0, 0, 0)},     {1, Rgb(0, 0, 25)},      {10, Rgb(0, 0, 255)},   {11, Rgb(0, 25, 255)},
        {20, Rgb(0, 255, 255)}, {21, Rgb(0, 255, 229)}, {25, Rgb(0, 255, 127)}, {30, Rgb(0, 255, 0)},
        {31, Rgb(25, 255, 0)}, {40, Rgb(255, 255, 0)},  {41, Rgb(255, 229, 0)}, {50, Rgb(255, 0, 0)},
        {-3, Rgb(0, 0, 0)},    {99, Rgb(255, 0, 0)},
    };
    for (const auto& s : scale)
        EXPECT_EQ(AutoIdScaleColour(s.k), s.colour) << s.k;

    const struct {
        double weight, halfLife;
        int index;
    } cells[] = {
        {0.0, 5.0, 0}, {2.5, 5.0, 25}, {4.99, 5.0, 50}, {5.0, 5.0, 50}, {80.0, 5.0, 50}, {-1.0, 5.0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 5.0, 0}, {std::numeric_limits<double>::infinity(), 5.0, 50},
        {1.0, 0.0, 50},
    };
    for (const auto& c : cells)
        EXPECT_EQ(AutoIdColourIndex(c.weight, c.halfLife), c.index) << c.weight << " / " << c.halfLife;
}

TEST(AutoIdAxis, LegendBandsFromTheBottomWithTheRemainderOnTop)
{
    EXPECT_EQ(LegendBand(0, 16, 103), (plat::Rect{0, 101, 16, 103}));
    EXPECT_EQ(LegendBand(1, 16, 103), (plat::Rect{0, 99, 16, 101}));
    EXPECT_EQ(LegendBand(49, 16, 103), (plat::Rect{0, 3, 16, 5}));
    EXPECT_EQ(LegendBand(50, 16, 103), (plat::Rect{0, 0, 16, 3})) << "the top band takes the odd pixel";
    // Shorter than 51 pixels: only the top band has a height.
    EXPECT_EQ(LegendBand(0, 16, 40).height(), 0);
    EXPECT_EQ(LegendBand(50, 16, 40), (plat::Rect{0, 0, 16, 40}));
}

TEST(AutoIdAxis, CellsRunFromTopRightWithTheShortestIntervalsRight)
{
    // 90 rows in 270 pixels and 46 columns in 460.
    EXPECT_EQ(HistogramCell(0, 0, 460, 270, 90, 46), (plat::Rect{450, 0, 460, 3}));
    EXPECT_EQ(HistogramCell(89, 45, 460, 270, 90, 46), (plat::Rect{0, 267, 10, 270}));
    EXPECT_EQ(HistogramCell(1, 1, 460, 270, 90, 46), (plat::Rect{440, 3, 450, 6}));
    // Fractions truncate: 100 pixels over 3 rows.
    EXPECT_EQ(HistogramCell(2, 0, 30, 100, 3, 1), (plat::Rect{0, 66, 30, 99}));
}

std::vector<std::pair<int, std::string>> Labels(const std::vector<IciTick>& ticks)
{
    std::vector<std::pair<int, std::string>> labels;
    for (std::size_t k = 0; k < ticks.size(); ++k)
        if (!ticks[k].label.empty())
            labels.emplace_back(static_cast<int>(k), ticks[k].label);
    return labels;
}

TEST(AutoIdAxis, LogarithmicAxisHalvesFromTheMaximumEveryOctave)
{
    const AutoIdGeometry g = MakeAutoIdGeometry(AutoIdParams{});
    const plat::Rect pane{40, 10, 40 + 460, 300};
    const std::vector<IciTick> ticks = IciAxisTicks(g, pane);
    ASSERT_EQ(ticks.size(), 47u) << "one tick per column edge";
    EXPECT_EQ(ticks.front().x, 40);
    EXPECT_EQ(ticks.back().x, 500);
    EXPECT_EQ(ticks[1].x, 50);
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "2"}, {6, "1"}, {12, "1/2"}, {18, "1/4"}, {24, "1/8"}, {30, "1/16"}, {36, "1/32"}, {42, "1/64"}};
    EXPECT_EQ(Labels(ticks), expected);
    EXPECT_EQ(ticks[0].length, LabelledTickLength);
    EXPECT_EQ(ticks[1].length, PlainTickLength);
}

TEST(AutoIdAxis, LogarithmicLabelsThatWouldMeetAreLeftOut)
{
    const AutoIdGeometry g = MakeAutoIdGeometry(AutoIdParams{});
    const auto nineAChar = [](const std::string& s) { return 9 * static_cast<int>(s.size()); };
    // 60 pixels an octave: even "1/32" and "1/64" (36 pixels each) keep 24 between them.
    const std::vector<std::pair<int, std::string>> all = {
        {0, "2"}, {6, "1"}, {12, "1/2"}, {18, "1/4"}, {24, "1/8"}, {30, "1/16"}, {36, "1/32"}, {42, "1/64"}};
    EXPECT_EQ(Labels(IciAxisTicks(g, {0, 0, 460, 100}, nineAChar)), all);
    // 12 pixels an octave: a label stands only where it keeps 6 pixels from
    // the one before it ("1/2" needs 24 pixels after "2", "1/32" 37 after "1/2").
    const std::vector<IciTick> narrow = IciAxisTicks(g, {0, 0, 92, 100}, nineAChar);
    const std::vector<std::pair<int, std::string>> apart = {{0, "2"}, {12, "1/2"}, {36, "1/32"}};
    EXPECT_EQ(Labels(narrow), apart);
    for (std::size_t k = 0; k < narrow.size(); ++k)
        EXPECT_EQ(narrow[k].length, narrow[k].label.empty() ? PlainTickLength : LabelledTickLength) << k;
}

TEST(AutoIdAxis, LinearAxisLabelsEvenTicksAtLeast51PixelsApart)
{
    AutoIdParams p;
    p.logTimeScale = 0;   // 2.0 s in 0.2 s columns: 11 columns
    const AutoIdGeometry g = MakeAutoIdGeometry(p);
    const std::vector<IciTick> wide = IciAxisTicks(g, {0, 0, 330, 100});   // 30 pixels a column
    const std::vector<std::pair<int, std::string>> everyOther = {
        {0, "2"}, {2, "1.63636"}, {4, "1.27273"}, {6, "0.909091"}, {8, "0.545455"}, {10, "0.181818"}};
    EXPECT_EQ(Labels(wide), everyOther);
    const std::vector<IciTick> narrow = IciAxisTicks(g, {0, 0, 110, 100});   // 10 pixels a column
    const std::vector<std::pair<int, std::string>> sparse = {{0, "2"}, {6, "0.909091"}};
    EXPECT_EQ(Labels(narrow), sparse);
    // Labels 9 pixels a character wide: 7 and 8 characters need 73 pixels
    // between their ticks (6 to spare), two of 8 need 78.
    const std::vector<IciTick> fontWide =
        IciAxisTicks(g, {0, 0, 330, 100}, [](const std::string& s) { return 9 * static_cast<int>(s.size()); });
    const std::vector<std::pair<int, std::string>> apart = {
        {0, "2"}, {2, "1.63636"}, {6, "0.909091"}, {10, "0.181818"}};
    EXPECT_EQ(Labels(fontWide), apart);
}

TEST(AutoIdAxis, PanesFollowTheBearingDisplaysPlot)
{
    AutoIdLayoutInput in;
    in.clientWidth = 300;
    in.clientHeight = 400;
    in.charWidth = 7;
    in.charHeight = 15;
    in.plotTop = 40;
    in.plotHeight = 250;
    AutoIdPanes p = LayoutAutoIdPanes(in);
    EXPECT_EQ(p.pane, (plat::Rect{35, 40, 280, 290}));
    EXPECT_EQ(p.legend, (plat::Rect{283, 40, 297, 290}));
    in.maximised = true;
    p = LayoutAutoIdPanes(in);
    EXPECT_EQ(p.pane, (plat::Rect{35, 40, 272, 370}));
    EXPECT_EQ(p.legend, (plat::Rect{275, 40, 289, 370}));
}

} // namespace
