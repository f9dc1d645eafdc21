// The texts around the bearing/time pane stay readable in any window: the
// header's texts drop or shorten in a fixed order instead of running into
// each other, the axis end labels and title stand inside the window beside
// the pane, the time ticks carry their times, and the colour legend ends
// before the click count.
#include "DisplayTestSupport.h"
#include "DrawnTexts.h"
#include "display/BearingTimeDisplay.h"
#include "model/NoiseThing.h"
#include "platform/gdi/RecordingContext.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using disptest::DisplayTest;
using plat::RecordingContext;

constexpr int W = RecordingContext::charWidth;
constexpr int H = RecordingContext::lineHeight;
using disptest::DrawnText;
using disptest::Overlap;
using disptest::TextsDrawn;

class FrameTextsTest : public DisplayTest {
protected:
    void TearDown() override
    {
        NoiseThing::DeleteAll();
        DisplayTest::TearDown();
    }

    std::vector<DrawnText> Picture(BearingTimeDisplay& display, int width, int height)
    {
        RecordingContext dc;
        display.DrawPicture(dc, width, height);
        return TextsDrawn(dc);
    }
};

// Fullest first: the time of both kinds, the average noise and the
// duration; then the noise goes, then the section time, then the duration,
// and last the time keeps only its clock.
TEST_F(FrameTextsTest, HeaderTextsDropInAFixedOrderAndNeverMeet)
{
    g_SectionTime.start = {2010, 3, 5, 5, 12, 0, 0, 0};
    g_DisplayParams.timeShown = 2;
    new NoiseThing(100, 50.0f);
    BearingTimeDisplay display;
    display.Plot().windowStart = static_cast<std::uint32_t>(3725.5 * 44100);
    const std::string both = "UTC - 2010-03-05 13:02:05.5  Section - 01:02:05.500 s   ";
    const std::string utc = "UTC - 2010-03-05 13:02:05.5";
    struct Case {
        int width;
        std::vector<std::string> starts;   // the header's texts, left to right
    };
    const Case cases[] = {
        {1000, {both, "Ave' Noise ", "duration:  20.0 s"}},
        {700, {both, "duration:  20.0 s"}},
        {500, {utc, "duration:  20.0 s"}},
        {300, {utc}},
        {200, {"13:02:05.5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        std::vector<DrawnText> header;
        for (const DrawnText& t : Picture(display, c.width, 460))
            if (t.top == H / 4 && !t.rotated)
                header.push_back(t);
        std::sort(header.begin(), header.end(), [](const auto& a, const auto& b) { return a.left < b.left; });
        ASSERT_EQ(header.size(), c.starts.size());
        for (std::size_t i = 0; i < header.size(); ++i) {
            EXPECT_EQ(header[i].text.rfind(c.starts[i], 0), 0u) << header[i].text;
            EXPECT_GE(header[i].left, 0) << header[i].text;
            EXPECT_LE(header[i].right, c.width) << header[i].text;
            if (i > 0) {
                EXPECT_GE(header[i].left, header[i - 1].right + W) << header[i].text;
            }
        }
        EXPECT_EQ(header.front().text.size(), c.starts.front().size()) << "the time is whole";
    }
}

// The end labels stand left of the pane and inside the window; the title
// runs up between them, or is left out where the pane is too short for it.
TEST_F(FrameTextsTest, AxisLabelsAndTitleStandInsideTheWindowBesideThePane)
{
    struct Case {
        std::uint32_t axis;
        float maxIci;
        int height;
        bool title;
    };
    const Case cases[] = {
        {AxisBearing, 2.0f, 460, true},
        {AxisIci, 10.0f, 460, true},
        {AxisIci, 2.0f, 200, false},
        {AxisAmplitude, 2.0f, 300, true},
    };
    g_DisplayParams.showColours = 0;
    for (const Case& c : cases) {
        g_DisplayParams.verticalAxis = c.axis;
        g_DisplayParams.maxIci = c.maxIci;
        BearingTimeDisplay display;
        const std::vector<DrawnText> texts = Picture(display, 600, c.height);
        const std::array<std::string, 3> axis = display.AxisTexts();
        SCOPED_TRACE(axis[2] + " " + std::to_string(c.height));
        const plat::Rect pane = display.GetLayout().frame;
        std::vector<DrawnText> ends, titles;
        for (const DrawnText& t : texts) {
            if (t.rotated)
                titles.push_back(t);
            else if (t.text == axis[0] || t.text == axis[1])
                ends.push_back(t);
        }
        ASSERT_EQ(ends.size(), 2u);
        for (const DrawnText& end : ends) {
            EXPECT_GE(end.left, 0) << end.text;
            EXPECT_LT(end.right, pane.left - 1) << end.text;
            EXPECT_GE(end.top, 0) << end.text;
            EXPECT_LE(end.bottom, c.height) << end.text;
        }
        ASSERT_EQ(titles.size(), c.title ? 1u : 0u);
        for (const DrawnText& title : titles) {
            EXPECT_EQ(title.text, axis[2]);
            for (const DrawnText& end : ends)
                EXPECT_FALSE(Overlap(title, end)) << end.text;
        }
    }
}

// Ticks every 2 s over 20 s: each carries its time, centred on it in the
// row between the header and the pane, where no click is drawn over it;
// where they stand too close for their times, only every n-th from the
// section start is labelled, and no two labels meet. The pane itself draws
// no text.
TEST_F(FrameTextsTest, TimeTicksCarryTheirTimesAboveThePane)
{
    g_DisplayParams.timeTicks = 2;
    g_DisplayParams.showColours = 0;
    g_SectionTime.start = {2010, 3, 5, 5, 12, 0, 0, 0};
    struct Case {
        std::int16_t timeShown;
        int width;   // of the pane
        std::uint32_t startSeconds;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {1, 800, 0, {"0:02", "0:04", "0:06", "0:08", "0:10", "0:12", "0:14", "0:16", "0:18"}},
        {1, 800, 3590, {"59:52", "59:54", "59:56", "59:58", "1:00:00", "1:00:02", "1:00:04", "1:00:06", "1:00:08"}},
        {1, 200, 0, {"0:04", "0:08", "0:12", "0:16"}},
        {0, 800, 0, {"12:00:02", "12:00:04", "12:00:06", "12:00:08", "12:00:10", "12:00:12", "12:00:14",
                     "12:00:16", "12:00:18"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " " + std::to_string(c.startSeconds));
        g_DisplayParams.timeShown = c.timeShown;
        BearingTimeDisplay display;
        BTPlot& plot = display.Plot();
        plot.windowStart = c.startSeconds * 44100;
        plot.windowEnd = plot.windowStart + 20 * 44100;
        const std::vector<DrawnText> texts = Picture(display, c.width + 7 * W, 300);
        const plat::Rect pane = display.GetLayout().frame;
        ASSERT_EQ(pane.width(), c.width);
        std::vector<std::string> labels;
        std::vector<DrawnText> row;
        for (const DrawnText& t : texts) {
            if (t.rotated || t.top == H / 4 || t.right <= pane.left)
                continue;   // the header, the axis title and end labels
            labels.push_back(t.text);
            row.push_back(t);
            EXPECT_GT(t.top, H / 4 + H) << "below the header: " << t.text;
            EXPECT_LE(t.bottom, pane.top) << "above the pane: " << t.text;
            EXPECT_GE(t.left, pane.left) << t.text;
            EXPECT_LE(t.right, pane.right) << t.text;
        }
        EXPECT_EQ(labels, c.labels);
        for (std::size_t i = 1; i < row.size(); ++i)
            EXPECT_GE(row[i].left, row[i - 1].right) << row[i].text;

        RecordingContext paneDc;
        plot.DrawPlot(paneDc, plot.ClientRect(), false);
        EXPECT_TRUE(TextsDrawn(paneDc).empty());
    }
}

// Boxes 30 wide and 35 apart where there is room; narrower so that the
// last ends before the click count where there is not, numbered only when
// every number fits.
TEST_F(FrameTextsTest, ColourLegendEndsBeforeTheClickCount)
{
    g_DisplayParams.showColours = 1;
    g_DisplayParams.colourMode = 0;
    struct Case {
        int width;
        int boxWidth;
        bool numbered;
    };
    const Case cases[] = {{1200, 30, true}, {800, 20, true}, {500, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        BearingTimeDisplay display;
        const std::vector<DrawnText> texts = Picture(display, c.width, 400);
        const FrameLayout& l = display.GetLayout();
        ASSERT_TRUE(display.legendBoxesValid);
        EXPECT_EQ(display.legendBoxes[0].left, l.frame.left);
        EXPECT_EQ(display.legendBoxes[0].width(), c.boxWidth);
        EXPECT_LE(display.legendBoxes[24].right, l.count.left);
        for (std::size_t k = 1; k < display.legendBoxes.size(); ++k)
            EXPECT_GT(display.legendBoxes[k].left, display.legendBoxes[k - 1].right);
        const bool numbered = std::any_of(texts.begin(), texts.end(), [](const DrawnText& t) { return t.text == "24"; });
        EXPECT_EQ(numbered, c.numbered);
    }
}

} // namespace
