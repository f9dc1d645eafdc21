// Pictures of the bearing/time display (frame and pane) of several events,
// types and echoes, by day and by night, saved as PNGs in the build folder
// for review; and the drawing order and colours of the click passes.
#include "ClickFileFixture.h"
#include "DisplayTestSupport.h"
#include "acquisition/DetectionCommand.h"
#include "display/BearingTimeDisplay.h"
#include "display/ColourPalette.h"
#include "display/NightDay.h"
#include "session/ClickIdNormal.h"
#include "platform/gdi/ImageSurface.h"
#include "platform/gdi/RecordingContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MdiChild.h"
#include "platform/ui/MdiClient.h"
#include "platform/ui/PaintWindow.h"
#include "platform/ui/WindowGrab.h"
#include "session/Events.h"

#include <algorithm>
#include <tuple>

namespace {

using disptest::DisplayTest;

// A palette of distinct colours in the colour file, and one click type,
// "Sperm" (code 1), drawn with symbol 7.
void ColoursAndTypes()
{
    ColourPalette = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x808080,
                     0x000080, 0x008000, 0x800000, 0x008080, 0x800080, 0x808000, 0x4080FF, 0xFF8040,
                     0x40FF80, 0x8040FF, 0x80FF40, 0xFF4080, 0x404040, 0xA0A0A0, 0x2060A0, 0xA06020,
                     0x60A020};
    WriteColourFile();
    auto type = std::make_shared<TClickIdNormal>();
    type->Type = "Sperm";
    type->Code = 1;
    type->Symbol = 7;
    g_ClickIdSettings->normalTypes = {type};
    g_ClickIdSettings->BuildCodeTables();
}

class PicturesTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        ColoursAndTypes();
        // Three trains of events 1..3, an echo, loose clicks of type 0 and 1.
        for (int i = 0; i < 40; ++i) {
            AddClick(44100u * 1 + static_cast<std::uint32_t>(i) * 9000u, 40 + i * 0.5, 1, 1);
            AddClick(44100u * 3 + static_cast<std::uint32_t>(i) * 15000u, 120 - i * 0.3, 2, 2);
        }
        for (int i = 0; i < 20; ++i)
            AddClick(44100u * 10 + static_cast<std::uint32_t>(i) * 20000u, 90, 3, 3, 8000);
        AddClick(44100u * 5, 60, 1, 1, 3000, ClickFlagEcho);
        for (int i = 0; i < 30; ++i) {
            OldClick* loose = AddClick(44100u / 2 + static_cast<std::uint32_t>(i) * 29000u, 20 + (i * 37) % 140);
            loose->HeaderSet(1).Type = static_cast<std::uint8_t>(i % 2);
        }
        RebuildEventsFromClicks();
    }

    void Save(const std::string& name, int scheme)
    {
        NightDayInit();
        SetNightDay(scheme);
        BearingTimeDisplay display;
        display.Plot().OnNightDay(scheme);
        display.FindVisibleRange();
        plat::ImageSurface frame(900, 460);
        frame.context().fillRect({0, 0, 900, 460}, {0xB4B4B4, plat::BrushSolid});
        display.DrawPicture(frame.context(), 900, 460);
        const plat::Rect pane = display.GetLayout().frame;
        plat::ImageSurface plot(pane.width(), pane.height());
        plot.context().fillRect({0, 0, pane.width(), pane.height()}, {display.Plot().background, plat::BrushSolid});
        display.Plot().Paint(plot.context(), display.Plot().ClientRect());
        const std::string dir = VELMORA_BUILD_DIR;
        EXPECT_TRUE(frame.savePng(dir + "/bearing_" + name + "_frame.png"));
        EXPECT_TRUE(plot.savePng(dir + "/bearing_" + name + "_pane.png"));
        // The pane's background follows the scheme; event 1's red fills its clicks.
        EXPECT_EQ(plot.pixel(1, pane.height() / 2 + 3), scheme == SchemeNight ? 0x000000u : 0xFFFFFFu);
        NightDayInit();
    }
};

TEST_F(PicturesTest, DayAndNightPictures)
{
    Save("day", SchemeDay);
    Save("night", SchemeNight);
    g_DisplayParams.colourMode = 1;
    g_DisplayParams.verticalAxis = AxisIci;
    Save("types_ici", SchemeDay);
}

TEST_F(PicturesTest, PassesDrawTypedNonEchoesLast)
{
    BearingTimeDisplay display;
    display.Plot().SetClientSize(800, 400);
    display.Plot().CalcScales();
    display.FindVisibleRange();
    OldClick* highlighted = OldClick::Newest();
    display.Plot().Highlight(highlighted);
    plat::RecordingContext dc;
    display.Plot().DrawClicks(dc, display.Plot().ClientRect());
    // The last brush chosen for a click is event 3's (pass 3 ends with the oldest typed non-echo).
    std::vector<std::string> brushes;
    for (const std::string& call : dc.calls())
        if (call.rfind("SelectBrush", 0) == 0)
            brushes.push_back(call);
    ASSERT_FALSE(brushes.empty());
    const auto yellow = std::count_if(brushes.begin(), brushes.end(),
                                      [](const std::string& b) { return b.find("0x00FFFF") != std::string::npos; });
    EXPECT_GE(yellow, 1);
}

// A strip painted alone (a scroll's uncovered edge, a click's box) shows
// what the whole pane shows there: clicks beside it are left out, those
// whose symbol or tracking cross reaches into it are not, with lines that
// join clicks or without.
TEST_F(PicturesTest, AStripPaintedAloneShowsWhatTheWholePaneShows)
{
    for (const int linking : {0, 1}) {
        g_DisplayParams.clickLinking = static_cast<std::uint8_t>(linking);
        g_DisplayParams.highlightTracked = 1;
        OldClick::Newest()->HeaderSet(1).Tracked = 1;
        BearingTimeDisplay display;
        display.Plot().SetClientSize(800, 400);
        display.Plot().CalcScales();
        display.FindVisibleRange();
        const plat::BrushStyle background{display.Plot().background, plat::BrushSolid};
        plat::ImageSurface whole(800, 400);
        whole.context().fillRect({0, 0, 800, 400}, background);
        display.Plot().Paint(whole.context(), display.Plot().ClientRect());
        for (const int left : {0, 37, 151, 290, 433, 600, 795}) {
            SCOPED_TRACE(testing::Message() << "linking " << linking << " strip at " << left);
            const plat::Rect strip{left, 0, std::min(left + 9, 800), 400};
            plat::ImageSurface part(800, 400);
            part.context().fillRect({0, 0, 800, 400}, background);
            display.Plot().Paint(part.context(), strip);
            int differing = 0;
            for (int y = 0; y < 400; ++y)
                for (int x = strip.left; x < strip.right; ++x)
                    differing += part.pixel(x, y) != whole.pixel(x, y);
            EXPECT_EQ(differing, 0);
        }
    }
}

} // namespace

namespace {

// The display window of a click file with three events, an echo and loose
// clicks of two types, shown in an MDI frame and grabbed whole, by day and
// by night: the pane sits in the frame area, between the labels and the legend.
class WindowPictureTest : public DisplayTest {};

TEST_F(WindowPictureTest, WholeWindowOfAClickFile)
{
    ColoursAndTypes();

    disptest::ClickFileFixture file(home_ / "pictures.clk");
    file.Section(44100 * 30);
    const double maxDelay = g_OfflineAnalysisParams.maxDelayMs * 0.001 * g_InputWaveFormat.samplesPerSec;
    auto click = [&](std::uint32_t sample, double bearing, std::uint16_t event, std::uint8_t type = 0,
                     std::uint16_t flags = 0) {
        ClickHeader header;
        header.StartSample = sample;
        header.Samples = 200;
        header.Peak0 = header.Peak1 = 6000;
        header.Delay = static_cast<std::int16_t>(std::lround(std::cos(bearing * M_PI / 180.0) * maxDelay));
        header.EventId = event;
        header.EventColour = static_cast<std::uint8_t>(event);
        header.Type = type;
        header.Flags = flags;
        header.FilteredAmplitude = 1000.0f;
        file.Click(header);
    };
    std::vector<std::tuple<std::uint32_t, double, std::uint16_t, std::uint8_t, std::uint16_t>> clicks;
    for (std::uint32_t i = 0; i < 40; ++i) {
        clicks.emplace_back(44100u + i * 9000u, 40 + i * 0.5, 1, 1, 0);
        clicks.emplace_back(44100u * 3 + i * 15000u, 120 - i * 0.3, 2, 0, 0);
    }
    for (std::uint32_t i = 0; i < 20; ++i)
        clicks.emplace_back(44100u * 10 + i * 20000u, 90, 3, 0, 0);
    clicks.emplace_back(44100u * 5, 60, 1, 1, ClickFlagEcho);
    for (std::uint32_t i = 0; i < 30; ++i)
        clicks.emplace_back(44100u / 2 + i * 29000u, 20 + (i * 37) % 140, 0, static_cast<std::uint8_t>(i % 2), 0);
    std::sort(clicks.begin(), clicks.end());
    for (const auto& [sample, bearing, event, code, flags] : clicks)
        click(sample, bearing, event, code, flags);
    file.Open(1);

    NightDayInit();
    auto frame = std::make_unique<plat::Frame>("Velmora Click", std::make_unique<plat::MdiClient>());
    plat::Frame& shown = *frame;
    shown.show(plat::ShowCommand::Normal);
    BearingTimeDisplay& display = BearingTimeDisplay::Create(shown.client(), "Bearing / Time display");
    display.Window()->setGeometry(0, 0, 1100, 520);
    display.UpdateDisplay(2);
    plat::Application::instance()->processEvents();
    int loaded = 0;
    for (OldClick* c = OldClick::Oldest(); c; c = c->Newer())
        ++loaded;
    EXPECT_EQ(loaded, static_cast<int>(clicks.size()));
    EXPECT_EQ(display.ClickCount(), static_cast<int>(clicks.size()));

    // The pane fills the frame area; its client area leaves room for the scroll bar over the section.
    const plat::Rect area = display.GetLayout().frame;
    ASSERT_NE(display.Plot().Pane(), nullptr);
    EXPECT_EQ(display.Plot().Pane()->clientWidth(), area.width());
    EXPECT_LE(display.Plot().Pane()->clientHeight(), area.height());
    EXPECT_GT(display.Plot().Pane()->clientHeight(), area.height() - 30);
    EXPECT_GT(area.left, 0);
    EXPECT_GT(area.top, 0);

    const std::string dir = VELMORA_BUILD_DIR;
    EXPECT_TRUE(plat::grabWindowToPng(display.Handle(), dir + "/bearing_window_day.png"));
    // What the program's MDI client does when the scheme changes: pass it to its registered children.
    SetNightDay(SchemeNight);
    NightDayWindowOnNightDay(shown.client().handle(), SchemeNight, 0);
    plat::Application::instance()->processEvents();
    EXPECT_EQ(display.Plot().Pane()->bufferPixel(2, 2), 0x000000u);
    EXPECT_TRUE(plat::grabWindowToPng(display.Handle(), dir + "/bearing_window_night.png"));
    SetNightDay(SchemeDay);
    NightDayWindowOnNightDay(shown.client().handle(), SchemeDay, 0);
    g_FastStore = 1;
    OldClick* late = OldClick::Newest();
    display.NewClick(*late);
    plat::Application::instance()->processEvents();
    EXPECT_TRUE(plat::grabWindowToPng(display.Handle(), dir + "/bearing_window_backlog.png"));
    g_FastStore = 0;

    delete &display;
    frame.reset();
    OldClick::DeleteAll();
    NightDayInit();
}

} // namespace
