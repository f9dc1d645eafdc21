// Drawing of the clicks on the bearing/time plot, read back from a recording
// context: the order of the three passes, the colours of each scheme, the
// highlight, and the link lines of a coda.
#include "DisplayTestSupport.h"
#include "display/BTPlot.h"
#include "display/ColourPalette.h"
#include "model/ClickList.h"
#include "platform/gdi/RecordingContext.h"
#include "session/OfflineEvent.h"

#include <cstdio>
#include <vector>

namespace {

using disptest::DisplayTest;

// The centre x of every ellipse drawn, in drawing order.
std::vector<int> EllipseCentres(const plat::RecordingContext& dc)
{
    std::vector<int> centres;
    for (const std::string& call : dc.calls()) {
        int l = 0, t = 0, r = 0, b = 0;
        if (std::sscanf(call.c_str(), "Ellipse(%d,%d,%d,%d)", &l, &t, &r, &b) == 4)
            centres.push_back((l + r) / 2);
    }
    return centres;
}

// The pen and brush selected when each ellipse was drawn.
std::vector<std::pair<std::string, std::string>> EllipseColours(const plat::RecordingContext& dc)
{
    std::vector<std::pair<std::string, std::string>> colours;
    std::string pen, brush;
    for (const std::string& call : dc.calls()) {
        if (call.rfind("SelectPen(", 0) == 0)
            pen = call.substr(10, 8);
        else if (call.rfind("SelectBrush(", 0) == 0)
            brush = call.substr(12, 8);
        else if (call.rfind("Ellipse(", 0) == 0)
            colours.emplace_back(pen, brush);
    }
    return colours;
}

std::string Hex(plat::ColourRef colour)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", colour);
    return text;
}

class DrawingTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        for (int k = 0; k < kPaletteSize; ++k) {
            ColourPalette[static_cast<std::size_t>(k)] = 0x101010u * static_cast<plat::ColourRef>(k) + 1;
            plot_.SetPaletteColour(k);
        }
        plot_.SetClientSize(800, 360);
        plot_.CalcScales();
    }
    void TearDown() override
    {
        for (TOfflineEvent* event : events_)
            delete event;
        DisplayTest::TearDown();
    }
    std::vector<std::string> Record()
    {
        OldClick::SetVisibleRange(OldClick::Oldest(), OldClick::Newest());
        plat::RecordingContext dc;
        plot_.DrawClicks(dc, plot_.ClientRect());
        calls_ = dc.calls();
        centres_ = EllipseCentres(dc);
        colours_ = EllipseColours(dc);
        return calls_;
    }
    TOfflineEvent* Event(std::uint16_t id, std::uint8_t colour, std::int32_t link = 0)
    {
        TOfflineEventInfo info;
        info.Id = id;
        info.Colour = colour;
        info.linkEvent = link;
        events_.push_back(new TOfflineEvent(EventKindFile, info));
        return events_.back();
    }
    static std::string Palette(int k) { return Hex(ColourPalette[static_cast<std::size_t>(k)]); }

    BTPlot plot_;
    std::vector<TOfflineEvent*> events_;
    std::vector<std::string> calls_;
    std::vector<int> centres_;
    std::vector<std::pair<std::string, std::string>> colours_;
};

// Untyped clicks first, typed echoes next, typed clicks last; newest first
// within a pass. The list holds, oldest first, typed, echo, untyped, typed.
TEST_F(DrawingTest, PassOrder)
{
    AddClick(44100 * 2, 90, 0, 3);                     // x 80
    AddClick(44100 * 4, 90, 0, 2, 3000, ClickFlagEcho); // x 160
    AddClick(44100 * 6, 90, 0, 0);                     // x 240
    AddClick(44100 * 8, 90, 0, 4);                     // x 320
    Record();
    EXPECT_EQ(centres_, (std::vector<int>{240, 160, 320, 80}));
}

TEST_F(DrawingTest, ColoursBySchemeAndHighlight)
{
    const std::string yellow = "0x00FFFF", white = "0xFFFFFF";
    struct Case {
        const char* what;
        std::uint8_t scheme;
        bool highlighted;
        bool echo;
        std::pair<std::string, std::string> colours;
    };
    // The click's header says 7, its event says 5 and links on to event 6 (colour 9).
    const Case cases[] = {
        {"single trains: the event's colour", 0, false, false, {Palette(5), Palette(5)}},
        {"linked trains: the linked event's colour", 2, false, false, {Palette(9), Palette(9)}},
        {"highlighted: yellow fill, same outline", 2, true, false, {Palette(9), yellow}},
        {"echo: white fill", 0, false, true, {Palette(5), white}},
        {"click types without pens: palette 0", 1, false, false, {Palette(0), Palette(0)}},
    };
    TOfflineEvent* event = Event(5, 5, 6);
    Event(6, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OldClick::DeleteAll();
        g_DisplayParams.colourMode = c.scheme;
        OldClick* click = AddClick(44100, 90, 5, 7, 3000, c.echo ? ClickFlagEcho : 0);
        click->SetEvent(EventKindFile, event);
        plot_.Highlight(c.highlighted ? click : nullptr);
        Record();
        ASSERT_EQ(colours_.size(), 1u);
        EXPECT_EQ(colours_[0], c.colours);
        plot_.Highlight(nullptr);
    }
}

// A coda of three clicks: lines from the first to the second and from the
// second to the third; none from the third, nor from a click of another colour.
TEST_F(DrawingTest, CodaLinkLines)
{
    g_DisplayParams.clickLinking = 0;
    const int y = plot_.BearingToY(60);
    OldClick* a = AddClick(44100 * 2, 60, 0, 4);
    AddClick(44100 * 3, 60, 0, 5)->HeaderSet(1).Coda = 0x8001;
    OldClick* b = AddClick(44100 * 4, 60, 0, 4);
    OldClick* c = AddClick(44100 * 6, 60, 0, 4);
    a->HeaderSet(1).Coda = 0x8001;
    b->HeaderSet(1).Coda = 2;
    c->HeaderSet(1).Coda = 0x4003;
    Record();
    std::vector<std::string> lines;
    for (std::size_t i = 1; i < calls_.size(); ++i)
        if (calls_[i].rfind("LineTo(", 0) == 0 && calls_[i - 1].rfind("MoveTo(", 0) == 0)
            lines.push_back(calls_[i - 1] + calls_[i]);
    const std::string at = std::to_string(y).insert(0, 1, ',') + ")";
    EXPECT_EQ(lines, (std::vector<std::string>{"MoveTo(160" + at + "LineTo(240" + at,
                                               "MoveTo(80" + at + "LineTo(160" + at}));
}

} // namespace
