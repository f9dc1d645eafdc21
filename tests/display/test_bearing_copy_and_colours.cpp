// The display's own pictures and colours: the right button's "Copy Plot",
// which puts the whole display on the clipboard described
// "VelmoraClickDisplay" and sized on paper from the screen, and the double
// click on the frame, which chooses a legend colour or opens the options.
#include "BearingWindowFixture.h"
#include "display/BearingCopy.h"
#include "display/ColourPalette.h"
#include "platform/gdi/Clipboard.h"
#include "platform/ui/PopupMenu.h"

#include <regex>

namespace {

using disptest::BearingWindowTest;
using disptest::ClickSpec;

// The svg element's width and height in millimetres.
std::pair<double, double> PaperSize(const std::string& svg)
{
    std::smatch width, height;
    const std::regex w(R"(<svg[^>]*\swidth="([0-9.]+)mm")"), h(R"(<svg[^>]*\sheight="([0-9.]+)mm")");
    if (!std::regex_search(svg, width, w) || !std::regex_search(svg, height, h))
        return {0, 0};
    return {std::stod(width[1]), std::stod(height[1])};
}

TEST(PictureBoundsTest, EachAxisScalesByItsOwnPixelSize)
{
    const struct {
        plat::Rect client;
        plat::ScreenMetrics screen;
        plat::Size expected;   // hundredths of a millimetre
    } cases[] = {
        {{0, 0, 800, 400}, {400.0, 300.0, 1600, 1200}, {20000, 10000}},   // square pixels of 0.25 mm
        {{0, 0, 800, 400}, {400.0, 150.0, 1600, 1200}, {20000, 5000}},    // pixels twice as wide as high
        {{0, 0, 333, 100}, {300.0, 200.0, 1024, 768}, {9755, 2604}},      // truncated
        {{0, 0, 800, 400}, {0.0, 0.0, 1600, 1200}, {0, 0}},               // a screen that does not know its size
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureBounds(c.client, c.screen), c.expected) << c.screen.widthMm << " " << c.screen.heightMm;
}

class CopyAndColoursTest : public BearingWindowTest {
protected:
    void SetUp() override
    {
        BearingWindowTest::SetUp();
        std::vector<ClickSpec> clicks;
        for (std::uint32_t i = 0; i < 60; ++i)
            clicks.push_back({kRate + i * kRate / 4, 40.0 + i, static_cast<std::uint16_t>(i % 3 == 0 ? 5 : 1)});
        Section(30, clicks);
        Show();
        Display().displayOptionsForm = [this](plat::WindowHandle) {
            ++optionsRuns_;
            return false;
        };
    }
    // A point inside legend box k, as the frame last drew it.
    plat::Point InBox(int k)
    {
        const plat::Rect& box = Display().legendBoxes[static_cast<std::size_t>(k)];
        return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    }
    int optionsRuns_ = 0;
};

TEST_F(CopyAndColoursTest, CopyPlotPutsTheWholeDisplayOnTheClipboard)
{
    std::vector<plat::PopupItem> offered;
    const auto previous = plat::PopupMenu::setChooser([&](const std::vector<plat::PopupItem>& items) {
        offered = items;
        return 1600u;
    });
    static_cast<plat::PaintWindow&>(Display().Window()->clientWindow())
        .mouseDown({{300, 5}, plat::MouseButton::Right, plat::KsRightButton});
    Process();
    plat::PopupMenu::setChooser(previous);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].id, 1600u);
    EXPECT_EQ(offered[0].text, "Copy Plot");

    const std::string svg = plat::clipboardSvg();
    ASSERT_FALSE(svg.empty());
    EXPECT_NE(svg.find("<desc>VelmoraClickDisplay</desc>"), std::string::npos);
    // Its size on paper is the window's on this screen, in its proportions.
    const plat::Rect client = Display().GetLayout().client;
    const plat::Size bounds = PictureBounds(client, plat::screenMetrics(Handle()));
    const auto [widthMm, heightMm] = PaperSize(svg);
    EXPECT_NEAR(widthMm, bounds.width / 100.0, 0.01);
    EXPECT_NEAR(heightMm, bounds.height / 100.0, 0.01);
    EXPECT_NEAR(widthMm / heightMm, double(client.width()) / client.height(), 0.01);
    // The window's own layout is as it was.
    EXPECT_EQ(Display().GetLayout().client, client);
}

TEST_F(CopyAndColoursTest, LegendDoubleClicksChooseColoursOrOpenTheOptions)
{
    ASSERT_TRUE(Display().legendBoxesValid);
    plat::PaintWindow& frame = static_cast<plat::PaintWindow&>(Display().Window()->clientWindow());
    const auto doubleClick = [&](plat::Point p) {
        frame.mouseDoubleClick({p, plat::MouseButton::Left, plat::KsLeftButton});
        Process();
    };

    // Box 0 and the space beside the boxes: the display options.
    doubleClick(InBox(0));
    doubleClick({5, 5});
    EXPECT_EQ(optionsRuns_, 2);
    EXPECT_TRUE(answers_->colourRequests().empty());

    // Box 5: the chooser on colour 5, with colours 1..16 as its custom colours.
    const PaletteColours before = ColourPalette;
    answers_->answerColour(0x123456);
    doubleClick(InBox(5));
    ASSERT_EQ(answers_->colourRequests().size(), 1u);
    const plat::ColourRequest request = answers_->colourRequests()[0];
    EXPECT_EQ(request.initial, before[5]);
    for (std::size_t j = 0; j < request.custom.size(); ++j)
        EXPECT_EQ(request.custom[j], before[j + 1]) << j;
    EXPECT_EQ(ColourPalette[5], 0x123456u);
    EXPECT_EQ(optionsRuns_, 2);
    // The colour file holds the new colour and the others as they were.
    const disptest::Bytes file = disptest::FileBytes(ColourFilePath());
    ASSERT_EQ(file.size(), 100u);
    for (std::size_t k = 0; k < 25; ++k) {
        const std::uint32_t stored = file[4 * k] | file[4 * k + 1] << 8 | file[4 * k + 2] << 16 |
                                     std::uint32_t(file[4 * k + 3]) << 24;
        EXPECT_EQ(stored, k == 5 ? 0x123456u : before[k]) << k;
    }
    // The clicks of event 5 are drawn in it.
    OldClick* click = Clicks()[0];
    ASSERT_EQ(click->EventType(), 5);
    const plat::Point at = At(*click);
    EXPECT_EQ(Pane().bufferPixel(at.x, at.y), 0x123456u);

    // Cancelled: the colour stays.
    doubleClick(InBox(7));
    EXPECT_EQ(ColourPalette[7], before[7]);

    // In the other colour schemes every box opens the options.
    for (std::uint8_t scheme : {1, 2}) {
        g_DisplayParams.colourMode = scheme;
        Display().Redraw(true);
        doubleClick(InBox(5));
    }
    EXPECT_EQ(optionsRuns_, 4);
    EXPECT_EQ(answers_->colourRequests().size(), 2u);
}

} // namespace
