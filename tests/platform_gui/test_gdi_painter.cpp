// The painter context on an image: colours, the pixels that lines, shapes
// and fills cover, the winding rule, text placement and clipping.
#include "platform/gdi/Clipboard.h"
#include "platform/gdi/ImageSurface.h"
#include "platform/gdi/PolygonRegion.h"

#include <gtest/gtest.h>

#include <array>

using namespace plat;

namespace {

// Draws through a DrawContext onto small white images and reads pixels back to check what the
// calls covered. A test sets the pen, brush, font or mode it depends on, draws, and then probes
// points just inside and just outside the expected edge. Where the exact pixels depend on a font
// or a curve, inkSpan finds the outermost rows or columns drawn instead. Selections stay in force
// within a context, so they must come before the drawing they are meant to affect.
constexpr ColourRef White = colours::White;

// The first and last rows (or columns) of the image that hold a pixel other than white.
std::pair<int, int> inkSpan(ImageSurface& s, bool rows)
{
    const int outer = rows ? s.height() : s.width();
    const int inner = rows ? s.width() : s.height();
    // An entirely white image leaves both at -1, so callers get {-1, -1} when nothing was drawn.
    int first = -1, last = -1;
    for (int i = 0; i < outer; ++i)
        for (int j = 0; j < inner; ++j)
            if ((rows ? s.pixel(j, i) : s.pixel(i, j)) != White) {
                // Only the first hit sets first, while last follows every line with ink: ink on
                // rows 10 to 19 gives {10, 19}. One hit settles a line, hence the break.
                if (first < 0) first = i;
                last = i;
                break;
            }
    return {first, last};
}

std::pair<int, int> inkRows(ImageSurface& s) { return inkSpan(s, true); }
std::pair<int, int> inkColumns(ImageSurface& s) { return inkSpan(s, false); }

// A five-pointed star drawn point to every second point: its centre is
// wound twice, so the winding rule fills it and the alternate rule does not.
const std::array<Point, 5> kStar{{{50, 5}, {78, 90}, {5, 35}, {95, 35}, {22, 90}}};

} // namespace

TEST(PainterContext, PenAndBrushColoursLandUnchanged)
{
    // The last colour has three different bytes, so any swap of channels on the way to the image
    // shows up.
    for (ColourRef colour : {rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255), rgb(0x12, 0x34, 0x56)}) {
        SCOPED_TRACE(colour);
        ImageSurface s(40, 40);
        DrawContext& dc = s.context();
        dc.selectPen({colour, 1, PenSolid});
        dc.moveTo(2, 5);
        dc.lineTo(30, 5);
        EXPECT_EQ(s.pixel(15, 5), colour);
        // The right and bottom edges are excluded: columns 10 to 19 and rows 20 to 29 are filled,
        // which makes (19, 29) the last pixel and (20, 30) the first one outside.
        dc.fillRect({10, 20, 20, 30}, BrushStyle{colour});
        EXPECT_EQ(s.pixel(10, 20), colour);
        EXPECT_EQ(s.pixel(19, 29), colour);
        EXPECT_EQ(s.pixel(20, 30), White);
        dc.setPixel(35, 35, colour);
        EXPECT_EQ(s.pixel(35, 35), colour);
    }
}

TEST(PainterContext, RectanglesAndEllipsesStayInsideTheirBox)
{
    ImageSurface s(40, 40);
    DrawContext& dc = s.context();
    dc.selectPen({rgb(255, 0, 0), 1, PenSolid});
    dc.selectBrush({rgb(0, 0, 255), BrushSolid});
    // The outline lies within the box too, on rows and columns 10 and 19, and the brush fills what
    // is left between them.
    dc.rectangle(10, 10, 20, 20);
    EXPECT_EQ(s.pixel(10, 10), rgb(255, 0, 0));
    EXPECT_EQ(s.pixel(19, 19), rgb(255, 0, 0));
    EXPECT_EQ(s.pixel(15, 15), rgb(0, 0, 255));
    EXPECT_EQ(s.pixel(20, 20), White);
    EXPECT_EQ(inkRows(s), std::make_pair(10, 19));

    ImageSurface e(40, 40);
    // An odd width of 11 pixels, 5 to 15, must be reached on all four sides. The spans are
    // measured because a curve touches its box at few pixels.
    e.context().ellipse(5, 5, 16, 16);
    EXPECT_EQ(inkColumns(e), std::make_pair(5, 15));
    EXPECT_EQ(inkRows(e), std::make_pair(5, 15));
}

TEST(PainterContext, HollowBrushAndNullPenLeaveTheBackground)
{
    ImageSurface s(30, 30);
    DrawContext& dc = s.context();
    // The hollow style must win over the green given with it. No pen is selected yet, so the
    // outline comes from the default black one.
    dc.selectBrush({rgb(0, 255, 0), BrushHollow});
    dc.rectangle(5, 5, 25, 25);
    EXPECT_EQ(s.pixel(15, 15), White);
    EXPECT_EQ(s.pixel(5, 15), colours::Black);
    dc.selectPen({rgb(255, 0, 0), 1, PenNull});
    dc.selectBrush({rgb(0, 255, 0), BrushSolid});
    // The point (5, 15) lies 10 pixels from the centre of this ellipse, well within its radius of
    // 15, so the fill has to cover the black outline left there.
    dc.ellipse(0, 0, 30, 30);
    EXPECT_EQ(s.pixel(15, 15), rgb(0, 255, 0));
    EXPECT_EQ(s.pixel(5, 15), rgb(0, 255, 0));   // the old outline is painted over, no new one drawn
}

TEST(PainterContext, PolygonsFillByTheChosenRuleAndRegionsAgree)
{
    const Point centre{50, 50};
    const struct {
        FillRule rule;
        bool centreFilled;
    } cases[] = {{FillRule::Winding, true}, {FillRule::Alternate, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.rule));
        ImageSurface s(100, 100);
        DrawContext& dc = s.context();
        dc.setFillRule(c.rule);
        dc.selectBrush({rgb(255, 0, 0), BrushSolid});
        // The default pen outlines the star as well, so the probed points are kept away from its
        // edges. At row 20 the top point spans roughly columns 45 to 55, which puts (50, 20)
        // inside it, wound once.
        dc.polygon(kStar);
        EXPECT_EQ(s.pixel(centre.x, centre.y) == rgb(255, 0, 0), c.centreFilled);
        EXPECT_EQ(s.pixel(50, 20), rgb(255, 0, 0));   // a point of the star: inside by either rule
        EXPECT_EQ(s.pixel(5, 95), White);

        // The region gets the same points and rule as the drawing, so hit testing must give the
        // same answers as the painted pixels.
        const PolygonRegion region(kStar, c.rule);
        EXPECT_EQ(region.contains(centre), c.centreFilled);
        EXPECT_TRUE(region.contains(50, 20));
        EXPECT_FALSE(region.contains(5, 95));
    }
}

TEST(PolygonRegion, LeftAndTopEdgesInsideRightAndBottomOutside)
{
    const std::array<Point, 4> square{{{10, 10}, {20, 10}, {20, 20}, {10, 20}}};
    const PolygonRegion r(square);
    const struct {
        Point p;
        bool inside;
    } cases[] = {{{10, 10}, true}, {{19, 19}, true}, {{20, 15}, false}, {{15, 20}, false},
                 {{9, 15}, false}, {{15, 9}, false}};
    for (const auto& c : cases) EXPECT_EQ(r.contains(c.p), c.inside) << c.p.x << ',' << c.p.y;
    // Two points enclose no area, so even (10, 10), which the full square contains, is outside.
    EXPECT_FALSE(PolygonRegion(std::span(square).first(2)).contains(10, 10));
    // The bounds keep the outermost vertex coordinates, with right and bottom at 20 although
    // column and row 20 are outside.
    EXPECT_EQ(r.bounds(), (Rect{10, 10, 20, 20}));
}

TEST(PainterContext, PathsStrokeFillAndCloseFigures)
{
    const ColourRef red = rgb(255, 0, 0), blue = rgb(0, 0, 255);
    // An open triangle: filling closes it, stroking alone leaves its third side open.
    auto triangle = [](DrawContext& dc) {
        dc.beginPath();
        dc.moveTo(10, 40);
        dc.lineTo(25, 10);
        dc.lineTo(40, 40);
        dc.endPath();
    };
    ImageSurface stroked(50, 50);
    stroked.context().selectPen({red, 1, PenSolid});
    triangle(stroked.context());
    EXPECT_EQ(stroked.pixel(25, 10), White) << "nothing is drawn before the path is rendered";
    stroked.context().strokePath();
    // The first point is the triangle's interior and the second the middle of its missing side;
    // both stay white because stroking neither fills nor closes.
    EXPECT_EQ(stroked.pixel(25, 30), White);
    EXPECT_EQ(stroked.pixel(25, 40), White);

    ImageSurface both(50, 50);
    DrawContext& dc = both.context();
    dc.selectPen({red, 1, PenSolid});
    dc.selectBrush({blue, BrushSolid});
    triangle(dc);
    dc.strokeAndFillPath();
    EXPECT_EQ(both.pixel(25, 30), blue);
    // Here the closing side from (40, 40) back to (10, 40) is stroked as well.
    EXPECT_EQ(both.pixel(25, 40), red);

    ImageSurface filled(50, 50);
    filled.context().selectBrush({blue, BrushSolid});
    triangle(filled.context());
    filled.context().fillPath();
    EXPECT_EQ(filled.pixel(25, 30), blue);
    // One row above the apex, so the fill must not spill past the top of the figure.
    EXPECT_EQ(filled.pixel(25, 9), White);
}

TEST(PainterContext, TextIsPlacedByItsTopUnlessAskedOtherwise)
{
    const int y = 30;
    ImageSurface probe(10, 10);
    // The metrics are those of the default font, which the surfaces below also use because no font
    // is selected on them.
    const TextMetrics m = probe.context().textMetrics();
    ASSERT_GT(m.height, 8);

    const struct {
        TextVAlign v;
        // The top row of the text cell for each alignment. With an ascent of 12 and a height of
        // 15, for example, the cell starts at row 30, 18 or 15.
        int cellTop;
    } cases[] = {{TextVAlign::Top, y}, {TextVAlign::Baseline, y - m.ascent}, {TextVAlign::Bottom, y - m.height}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.v));
        ImageSurface s(200, 80);
        DrawContext& dc = s.context();
        dc.setBackgroundMode(BackgroundMode::Transparent);
        dc.setTextAlign({TextHAlign::Left, c.v});
        dc.textOut(20, y, "Hdg");
        const auto [first, last] = inkRows(s);
        EXPECT_GE(first, c.cellTop);
        EXPECT_LE(first, c.cellTop + m.ascent / 2);
        // The descender of the g matters here: under Bottom the ink must end above row 30, which
        // text standing on its baseline at that row would fail.
        EXPECT_LT(last, c.cellTop + m.height);
    }

    ImageSurface s(200, 80);
    DrawContext& dc = s.context();
    const Size extent = dc.textExtent("Bearing");
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.setTextAlign({TextHAlign::Right, TextVAlign::Top});
    dc.textOut(150, 10, "Bearing");
    const auto [left, right] = inkColumns(s);
    EXPECT_LT(right, 150);
    // Right alignment ends the text at column 150, exclusive: an extent of 60 would allow ink on
    // columns 90 to 149 only.
    EXPECT_GE(left, 150 - extent.width);
}

TEST(PainterContext, OpaqueTextFillsItsCellAndColoursItsGlyphs)
{
    ImageSurface s(200, 60);
    DrawContext& dc = s.context();
    dc.setBackgroundColour(rgb(0, 0, 255));
    dc.setTextColour(rgb(255, 0, 0));
    // The background mode is left at its default, which is what makes the cell's corner turn blue.
    dc.textOut(10, 10, "W");
    EXPECT_EQ(s.pixel(10, 10), rgb(0, 0, 255));
    bool redGlyph = false;
    // Which pixels a glyph covers depends on the font, so one pure red pixel anywhere in the
    // searched square is enough.
    for (int x = 10; x < 30; ++x)
        for (int yy = 10; yy < 30; ++yy) redGlyph = redGlyph || s.pixel(x, yy) == rgb(255, 0, 0);
    EXPECT_TRUE(redGlyph);
}

TEST(PainterContext, UpwardTextRunsUpFromItsPoint)
{
    ImageSurface s(60, 200);
    DrawContext& dc = s.context();
    dc.selectFont(FontStyle{"Univers", 0, FontBold, false, 900});
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.setTextAlign({TextHAlign::Centre, TextVAlign::Top});
    // Centring works along the direction of the text, so it reaches both above and below row 100.
    // The tops of the turned letters face left, which keeps the ink at column 2 or beyond.
    dc.textOut(2, 100, "Bearing");
    const auto [top, bottom] = inkRows(s);
    const auto [left, right] = inkColumns(s);
    EXPECT_GT(bottom - top, right - left);   // taller than wide
    EXPECT_LT(top, 100);
    EXPECT_GT(bottom, 100);
    EXPECT_GE(left, 2);
}

TEST(PainterContext, ClipRectangleLimitsDrawingUntilCleared)
{
    ImageSurface s(40, 40);
    DrawContext& dc = s.context();
    dc.setClipRect({10, 10, 20, 20});
    // The fill asks for the whole image, so the white pixels left over can only be due to the
    // clip. Its right and bottom edges are excluded, as (20, 20) shows.
    dc.fillRect({0, 0, 40, 40}, BrushStyle{rgb(255, 0, 0)});
    EXPECT_EQ(s.pixel(5, 5), White);
    EXPECT_EQ(s.pixel(15, 15), rgb(255, 0, 0));
    EXPECT_EQ(s.pixel(20, 20), White);
    dc.clearClip();
    dc.setPixel(5, 5, rgb(255, 0, 0));
    EXPECT_EQ(s.pixel(5, 5), rgb(255, 0, 0));
}

TEST(PainterContext, DrawingsBecomePicturesAndFiles)
{
    // One function serves the SVG, the clipboard and the image, so it selects everything it needs
    // itself and relies on no earlier state of the context.
    const DrawFunction draw = [](DrawContext& dc) {
        dc.selectPen({rgb(255, 0, 0), 2, PenSolid});
        dc.selectBrush({rgb(255, 255, 0), BrushSolid});
        dc.polygon(kStar);
        dc.selectFont(FontStyle{"Univers", 14, FontBold});
        dc.setBackgroundMode(BackgroundMode::Transparent);
        dc.textOut(5, 5, "Star");
    };
    const std::string svg = drawingToSvg(100, 100, draw);
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    // SVG text puts red first, whereas a ColourRef holds it in the low byte, so the channels must
    // be reordered on output.
    EXPECT_NE(svg.find("#ff0000"), std::string::npos);
    EXPECT_TRUE(copyToClipboard(100, 100, draw));

    ImageSurface s(100, 100);
    draw(s.context());
    EXPECT_TRUE(s.savePng(std::string(VELMORA_BUILD_DIR) + "/platform_gui_gdi_star.png"));
}
