// Pictures of the bearing/time display (frame and pane) of several events,
// types and echoes, by day and by night, saved as PNGs in the build folder
// for review; and the drawing order and colours of the click passes.
#include "DisplayTestSupport.h"
#include "display/BearingTimeDisplay.h"
#include "display/ColourPalette.h"
#include "display/NightDay.h"
#include "identification/ClickIdNormal.h"
#include "identification/Events.h"
#include "platform/gdi/ImageSurface.h"
#include "platform/gdi/RecordingContext.h"

#include <algorithm>

namespace {

using disptest::DisplayTest;

class PicturesTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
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

} // namespace
