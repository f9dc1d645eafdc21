// Pictures of the display at work, saved in the build folder for review, on
// a section of several hundred clicks in three events: a mark, two zoom
// levels, a closed polygon, and the colour chooser opened from legend box 5.
#include "BearingWindowFixture.h"
#include "display/ColourPalette.h"
#include "platform/ui/GuiUiServices.h"
#include "platform/ui/WindowGrab.h"

#include "tests/support/ModalDialogAnswer.h"

#include <QColorDialog>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

using disptest::BearingWindowTest;
using disptest::ClickSpec;

const std::string kDir = VELMORA_BUILD_DIR;

// Both tests run on the scene that SetUp builds: three trains of clicks plus loose ones. The
// pictures are for looking at, while the checks between them make sure each gesture took effect.
class InteractionPicturesTest : public BearingWindowTest {
protected:
    void SetUp() override
    {
        BearingWindowTest::SetUp();
        ColourPalette = DefaultColourPalette;
        g_DisplayParams.windowLength = 60;
        g_DisplayParams.amplitudeLines = 3;
        // Three whales over a minute, their bearings drifting with some
        // scatter and their intervals varying, a few echoes, and loose clicks
        // in no event.
        std::minstd_rand random(20100305);
        // The generator yields at most its maximum, so a call gives a value from -spread to
        // +spread. The fixed seed repeats the same scene on each run, but adding or reordering a
        // call shifts every later value.
        const auto scatter = [&](double spread) { return (random() / double(random.max()) - 0.5) * 2.0 * spread; };
        std::vector<ClickSpec> clicks;
        // Drift is added per click, not per second: train 1 goes from 40 to about 66 degrees over
        // its 220 clicks.
        const auto train = [&](std::uint16_t event, int count, double start, double interval, double bearing,
                               double drift) {
            double t = start;
            for (int i = 0; i < count; ++i) {
                const bool echo = i % 17 == 9;
                clicks.push_back({static_cast<std::uint32_t>(t * kRate), bearing + drift * i + scatter(1.5), event,
                                  static_cast<std::uint16_t>(echo ? ClickFlagEcho : 0),
                                  static_cast<std::int16_t>(4000 + scatter(2500) + 2500)});
                t += interval + scatter(interval * 0.15);
            }
        };
        train(1, 220, 4.0, 0.18, 40, 0.12);
        train(2, 160, 12.0, 0.25, 125, -0.15);
        train(3, 120, 22.0, 0.2, 90, 0.02);
        // Loose clicks fall between 1 and 58 s, inside the 62 s section, at bearings from 10 to
        // 170.
        for (int i = 0; i < 60; ++i)
            clicks.push_back({static_cast<std::uint32_t>((1.0 + std::abs(scatter(30.0)) * 1.9) * kRate), 90 + scatter(80)});
        // The trains overlap in time and the loose clicks come in random order, so all are merged
        // by sample.
        std::sort(clicks.begin(), clicks.end(), [](const ClickSpec& a, const ClickSpec& b) { return a.sample < b.sample; });
        Section(62, clicks);
        Show(1100, 560);
    }
    plat::Point Point(double seconds, double bearing) { return {XOf(seconds), Plot().BearingToY(bearing)}; }
    void Grab(const std::string& name)
    {
        Process();
        EXPECT_TRUE(plat::grabWindowToPng(Handle(), kDir + "/" + name + ".png")) << name;
    }
};

TEST_F(InteractionPicturesTest, MarkZoomAndPolygon)
{
    // 220 + 160 + 120 clicks in the trains and 60 loose ones.
    ASSERT_EQ(Display().ClickCount(), 560);
    Drag(Point(10, 30), Point(28, 75));
    ASSERT_TRUE(Plot().currentZoom->markActive);
    Grab("bearing_mark");

    Command(104);
    // The second mark lies within the first, 14 to 22 s inside 10 to 28 s, so the zooms nest.
    Drag(Point(14, 38), Point(22, 62));
    Command(104);
    ASSERT_EQ(Plot().ZoomDepth(), 2);
    Grab("bearing_zoomed_two_levels");

    plat::sendMessage(Pane().handle(), plat::WM_COMMAND, 107, 0);
    Command(122);
    // The corners follow whale 2 as it falls from 125 to about 101 degrees. Whale 3 stays below
    // 94, the lowest corner, and whale 1 lower still.
    const plat::Point outline[] = {Point(12, 116), Point(30, 105), Point(50, 94), Point(53, 104), Point(30, 121),
                                   Point(12, 132)};
    DoubleClick(outline[0]);
    for (std::size_t i = 1; i < std::size(outline); ++i)
        Tap(outline[i]);
    // Tapping the first corner again closes the outline.
    Tap(outline[0]);
    ASSERT_EQ(Plot().polygon.state, 2);
    Grab("bearing_polygon");
    // The polygon holds whale 2 and nothing of whales 1 and 3.
    int inside = 0;
    for (OldClick* c = Display().FirstMarkedClick(); c; c = Display().NextMarkedClick(c)) {
        EXPECT_NE(c->Header().EventId, 1);
        EXPECT_NE(c->Header().EventId, 3);
        inside += c->Header().EventId == 2;
    }
    // Loose clicks may lie inside too, so only whale 2's are counted, and a few of its 160 may be
    // missing.
    EXPECT_GT(inside, 140);
}

TEST_F(InteractionPicturesTest, ColourChooserFromLegendBoxFive)
{
    const auto previous = plat::installUiServices(std::make_shared<plat::GuiUiServices>());
    bool grabbed = false;
    {
        // The answer is set up before the double click, because the modal dialog holds up that
        // call until accept ends it.
        const ModalDialogAnswer<QColorDialog> answer([&](QColorDialog& dialog) {
            grabbed = dialog.grab().save(QString::fromStdString(kDir + "/bearing_colour_chooser.png"));
            dialog.setCurrentColor(QColor(0x20, 0xB0, 0x60));
            dialog.accept();
        });
        const plat::Rect box = Display().legendBoxes[5];
        static_cast<plat::PaintWindow&>(Display().Window()->clientWindow())
            .mouseDoubleClick({{(box.left + box.right) / 2, (box.top + box.bottom) / 2}, plat::MouseButton::Left,
                               plat::KsLeftButton});
    }
    plat::installUiServices(previous);
    // Stays false if the chooser never opened or its picture was not saved.
    EXPECT_TRUE(grabbed);
    // Red is in the low byte, so red 20, green B0, blue 60 reads 60B020.
    EXPECT_EQ(ColourPalette[5], 0x60B020u);
    Grab("bearing_after_colour_chooser");
}

} // namespace
