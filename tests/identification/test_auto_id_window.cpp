// The identification window in a main window's client: its life and its
// timers on a clock that moves only when told, the end of identification
// on a clock that has not moved, clicks before any start, what its panes
// paint, and its layout beside the bearing/time display.
#include "tests/support/AutoIdTestSupport.h"

#include "display/BTPlot.h"
#include "display/BearingTimeDisplay.h"
#include "identification/AutoIdAxis.h"
#include "identification/AutoIdColours.h"
#include "identification/AutoIdPlot.h"
#include "identification/AutoIdWindow.h"
#include "platform/core/MessageCore.h"
#include "platform/gdi/RecordingContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MdiClient.h"
#include "platform/ui/PaintWindow.h"
#include "platform/ui/WindowGrab.h"

#include <cstring>

namespace {

using autoid_test::AutoIdTest;
using autoid_test::AddClick;
using autoid_test::AddClickAt;
using autoid_test::TrainCount;

// The fixture puts one identification window into a main frame and swaps its sender for a
// recorder, so sent_ holds each announced train in order. Tests feed clicks directly and move the
// clock by hand; timers and layouts take effect only while Pump processes events.
class AutoIdWindowTest : public AutoIdTest {
protected:
    void SetUp() override
    {
        AutoIdTest::SetUp();
        frame_ = std::make_unique<plat::Frame>("Velmora Click", std::make_unique<plat::MdiClient>());
        frame_->show(plat::ShowCommand::Normal);
        window_ = &frame_->client().createChild<AutoIdWindow>("Automatic Identification");
        window_->Trains().SetSender([this](const VCEventBase& t) { sent_.push_back(t); });
        window_->setGeometry(0, 0, 300, 400);
        Pump();
    }
    void TearDown() override
    {
        // The window goes first, while the clock and the other services of the base fixture are
        // still in place and sent_, which its sender writes to, still exists.
        frame_.reset();
        plat::installApplicationMode(nullptr);
        AutoIdTest::TearDown();
    }
    // Several rounds, because handling one message may post another, as a resize does with the
    // layout.
    static void Pump()
    {
        for (int i = 0; i < 3; ++i)
            plat::Application::instance()->processEvents();
    }
    // Moves the clock in one jump and only then lets the timers run, so a test that needs a state
    // in between has to advance in smaller steps.
    void Advance(std::uint32_t ms)
    {
        clock_->advance(ms);
        Pump();
    }
    // The clicks lie half a second apart in their own time, starting at start seconds; the clock
    // does not move, so the whole train arrives at one tick.
    void FeedTrain(int clicks, double start = 0.0, double bearing = 90.0)
    {
        for (int i = 0; i < clicks; ++i)
            window_->NewClick(AddClickAt(start + 0.5 * i, bearing));
    }

    std::unique_ptr<plat::Frame> frame_;
    AutoIdWindow* window_ = nullptr;
    std::vector<VCEventBase> sent_;
};

TEST_F(AutoIdWindowTest, OneWindowKnownByItsPointerWhileItLives)
{
    EXPECT_EQ(g_AutoIdWindow, window_);
    EXPECT_FALSE(window_->IsRunning());
    EXPECT_EQ(window_->Histogram(), nullptr);
    // From here on window_ points to a destroyed window, so the rest of the test uses only the
    // global pointer and functions.
    frame_->client().destroyChild(*window_);
    EXPECT_EQ(g_AutoIdWindow, nullptr);
    AutoIdStop();                      // harmless without a window
    AutoIdNewClick(AddClickAt(0, 90));
}

TEST_F(AutoIdWindowTest, ClosingRefusedWhileIdentifyingDuringARun)
{
    // Closing is refused only when identification is switched on and the mode is 2; either
    // condition alone lets the window close.
    const struct {
        bool enabled;
        int mode;
        bool closes;
    } cases[] = {{true, 2, false}, {true, 1, true}, {false, 2, true}, {true, 0, true}};
    for (const auto& c : cases) {
        g_AutoIdParams.runOnline = c.enabled ? 1 : 0;
        // The mode is captured by value, since the installed function outlives this turn of the
        // loop. TearDown removes it.
        plat::installApplicationMode([mode = c.mode] { return mode; });
        EXPECT_EQ(window_->CanClose(), c.closes) << c.enabled << " in mode " << c.mode;
    }
}

TEST_F(AutoIdWindowTest, ClicksBeforeTheFirstStartAreIgnored)
{
    FeedTrain(10);
    EXPECT_EQ(VCEvent::Head(), nullptr);
    EXPECT_EQ(+OldClick::Newest()->Header().EventColour, 0);
    ASSERT_TRUE(window_->Start());
    EXPECT_TRUE(window_->IsRunning());
    ASSERT_NE(window_->Histogram(), nullptr);
    // These clicks start at 10 s. A count of one train shows that the ten clicks from before the
    // start were not taken up afterwards.
    FeedTrain(3, 10.0);
    EXPECT_EQ(TrainCount(), 1);
}

TEST_F(AutoIdWindowTest, TimerEndsIdleTrainsAndAnnouncesClassifiedOnes)
{
    ASSERT_TRUE(window_->Start());
    // Eight clicks are the default minimum for a sperm classification, so the last one brings the
    // first announcement.
    FeedTrain(8);
    ASSERT_EQ(sent_.size(), 1u);
    // Steps of two seconds put the checks on both sides of the five-second limit: idle for 4 s the
    // train lives, at 6 s it has ended.
    Advance(2000);
    Advance(2000);
    EXPECT_FALSE(VCEvent::Head()->IsEnded()) << "idle for four seconds only";
    Advance(2000);
    ASSERT_TRUE(VCEvent::Head()->IsEnded()) << "ended at the timer's tick after five seconds";
    ASSERT_EQ(sent_.size(), 2u);
    EXPECT_EQ(+sent_[1].state, 3);
    EXPECT_EQ(+sent_[1].trainNumber, +sent_[0].trainNumber);
}

TEST_F(AutoIdWindowTest, StopOnAnUnmovedClockEndsAndAnnouncesEveryClassifiedTrain)
{
    ASSERT_TRUE(window_->Start());
    FeedTrain(8);
    // A second train from another bearing, with too few clicks to be classified. It counts as a
    // train but adds nothing to sent_.
    FeedTrain(3, 10.0, 30.0);
    ASSERT_EQ(TrainCount(), 2);
    ASSERT_EQ(sent_.size(), 1u);
    // The clock has not moved since the last click, so no train is idle yet; stopping must end
    // them regardless of the idle limit. Only the classified one is announced again, which makes
    // two records and not three.
    AutoIdStop();
    EXPECT_FALSE(window_->IsRunning());
    EXPECT_EQ(VCEvent::Head(), nullptr) << "all trains deleted";
    ASSERT_EQ(sent_.size(), 2u);
    EXPECT_EQ(+sent_[1].state, 3);
    EXPECT_NE(window_->Histogram(), nullptr) << "the histogram stays on screen";
    // A new start begins with an empty histogram; the timers ran no more meanwhile.
    const IdHisto* before = window_->Histogram();
    ASSERT_TRUE(window_->Start());
    EXPECT_NE(window_->Histogram(), before);
    // Ten seconds are enough for the idle timer to run, but the stop left no train that could be
    // announced a second time.
    Advance(10000);
    EXPECT_EQ(sent_.size(), 2u);
}

TEST_F(AutoIdWindowTest, PanePaintsCellsInTheirColoursOnlyWithAHistogram)
{
    AutoIdPlot& plot = window_->Plot();
    // 46 columns of 4 pixels and 90 rows of 2, plus 2 pixels each way for the border, so that each
    // cell covers whole pixels.
    plot.setGeometry(10, 10, 46 * 4 + 2, 90 * 2 + 2);
    Pump();
    plot.invalidate(plot.clientRect());
    // The pixels are read from the window's buffer, so the painting is forced before looking.
    plot.repaintNow();
    EXPECT_EQ(plot.bufferPixel(plot.clientWidth() - 2, 1), plat::colours::Black) << "nothing without a histogram";

    ASSERT_TRUE(window_->Start());
    IdHisto& h = *window_->Trains().Histogram();
    for (int i = 0; i < 3; ++i)
        h.PeakTest(1.0, 0.0105, 1.0f);   // row 0, column 0: weight 3
    // The clock has stood still, so the decay takes nothing off the weight: 3 against a half life
    // of 5 gives 50 * 3 / 5 = 30.
    window_->DecayAll();
    const int expected = AutoIdColourIndex(h.Cell(0, 0), 5.0);
    EXPECT_EQ(expected, 30);
    // Cell (0, 0) is the top right one, 4 by 2 pixels.
    EXPECT_EQ(plot.bufferPixel(plot.clientWidth() - 2, 1), AutoIdScaleColour(expected));
    // Four pixels further left lies column 1, which got no peak and keeps the colour of index 0.
    EXPECT_EQ(plot.bufferPixel(plot.clientWidth() - 6, 1), AutoIdScaleColour(0));

    SpectrumScale& legend = window_->Legend();
    // Without the border 103 rows remain: 50 bands of 2 pixels and a top band of 3. The bottom row
    // therefore shows index 0 and the top row index 50.
    legend.setGeometry(250, 10, 18, 105);
    Pump();
    legend.invalidate(legend.clientRect());
    legend.repaintNow();
    EXPECT_EQ(legend.bufferPixel(5, legend.clientHeight() - 1), AutoIdScaleColour(0));
    EXPECT_EQ(legend.bufferPixel(5, 0), AutoIdScaleColour(50));
}

TEST_F(AutoIdWindowTest, LaidOutBesideTheBearingDisplayItsRowsLineUp)
{
    // Without the display a resize moves nothing.
    const plat::Rect before{window_->Plot().clientRect()};
    window_->setGeometry(0, 0, 320, 420);
    Pump();
    EXPECT_EQ(window_->PaneRect(), plat::Rect{});

    BearingTimeDisplay& display = BearingTimeDisplay::Create(frame_->client(), "Bearing Time Display");
    display.Window()->setGeometry(0, 0, 700, 380);
    // Deliberately taller than the display's 380, so equal heights afterwards prove that the
    // layout resized the window.
    window_->setGeometry(700, 0, 300, 500);
    Pump();
    EXPECT_EQ(window_->height(), display.Window()->height()) << "the window takes the display's height";
    const plat::Rect plotRect = display.GetLayout().frame;
    const plat::Rect pane = window_->PaneRect();
    // Equal tops and equal pane heights are what put a bearing's row at the same level in both
    // windows.
    EXPECT_EQ(pane.top, plotRect.top);
    EXPECT_EQ(window_->Plot().clientHeight(), display.Plot().Pane()->clientHeight());
    EXPECT_EQ(pane.right, window_->Area().clientWidth() - 20);

    // A layout of a window of the right height asks for no new size.
    const int height = window_->height();
    // A resize brings on a layout, so a layout that asked for a new size each time would never
    // come to rest.
    plat::postMessage(window_->handle(), AutoIdMsgLayout);
    Pump();
    EXPECT_EQ(window_->height(), height);
    (void)before;
    frame_->client().destroyChild(*display.Window());
}

// A narrow window beside the display: the octave labels that would run into
// each other are left out (see the picture).
TEST_F(AutoIdWindowTest, NarrowWindowShowsOctaveLabelsApart)
{
    BearingTimeDisplay& display = BearingTimeDisplay::Create(frame_->client(), "Bearing Time Display");
    display.Window()->setGeometry(0, 0, 500, 380);
    window_->setGeometry(500, 0, 170, 380);
    // The start creates the histogram, whose geometry the label count below needs.
    ASSERT_TRUE(window_->Start());
    Pump();
    const plat::Rect pane = window_->PaneRect();
    ASSERT_GT(pane.width(), 0);
    int labels = 0;
    // The labels are worked out again with an assumed 9 pixels a character, not the window's own
    // font, so the test asks only for a range: at least two labels, but not all eight octaves.
    for (const IciTick& tick : IciAxisTicks(window_->Histogram()->Geometry(), pane,
                                            [](const std::string& s) { return 9 * static_cast<int>(s.size()); }))
        labels += tick.label.empty() ? 0 : 1;
    EXPECT_GE(labels, 2);
    EXPECT_LT(labels, 8) << "not every octave fits under a pane " << pane.width() << " pixels wide";
    EXPECT_TRUE(plat::grabWindowToPng(window_->handle(), std::string(VELMORA_BUILD_DIR) + "/autoid_window_narrow.png"));

    // The axis title ends at the pane's right end: a pane narrower than the
    // title leaves it out rather than cut it at the window's left edge.
    for (const auto& [width, titled] : {std::pair{400, true}, std::pair{170, false}}) {
        window_->setGeometry(500, 0, width, 380);
        Pump();
        plat::RecordingContext dc;
        window_->Paint(dc);
        const std::string drawn = dc.text();
        // The recorded text holds each drawn string in quotes; searching with the quotes finds
        // only the complete title.
        const std::size_t at = drawn.find(std::string("\"") + IciAxisTitle + "\"");
        EXPECT_EQ(at != std::string::npos, titled) << width;
        const int textWidth = static_cast<int>(std::strlen(IciAxisTitle)) * plat::RecordingContext::charWidth;
        if (titled) {
            // The title is set flush with the pane's right end, so its left edge is that end minus
            // the text width and must not fall below 0.
            EXPECT_GE(window_->PaneRect().right - textWidth, 0);
        }
    }
    frame_->client().destroyChild(*display.Window());
}

} // namespace
