// The paint window: paint() fills its back buffer, drawing at once goes into
// the buffer and shows only the area it touched, mouse, scroll bars, caret.
#include "GuiTestSupport.h"

#include "platform/ui/PaintWindow.h"
#include "platform/ui/WindowGrab.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScrollBar>
#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace plat;
using namespace std::chrono_literals;

namespace {

// Paints a blue grid line and records what it was asked.
class Pane : public PaintWindow {
public:
    using PaintWindow::PaintWindow;

    void paint(DrawContext& dc, const Rect& dirty) override
    {
        // The rectangle is noted before any drawing, one entry for each paint. The blue line then
        // runs across the whole client width whatever the dirty rectangle is, so a test can look
        // for blue at y 50 wherever the pane has been painted.
        dirties.push_back(dirty);
        SelectedPen pen(dc, PenStyle{rgb(0, 0, 255), 1, PenSolid});
        dc.moveTo(0, 50);
        dc.lineTo(clientWidth(), 50);
    }
    void mouseDown(const MouseEvent& e) override { mouse.push_back(e); }
    void mouseUp(const MouseEvent& e) override { mouse.push_back(e); }
    void mouseDoubleClick(const MouseEvent& e) override { mouse.push_back(e); }
    void scrolled(ScrollBarKind bar, ScrollAction action, int position) override
    {
        scrolls.push_back({bar, action, position});
        // The position offered is recorded first; an override of 0 or more then replaces it from
        // inside the notification, which is how the scroll bar test plays an owner that decides
        // for itself.
        if (overridePosition >= 0) setScrollPosition(bar, overridePosition);
    }
    void sizeChanged(int w, int h) override { size = {w, h}; }
    void mouseHover(const MouseEvent& e) override { hovers.push_back(e.position); }

    struct Scroll {
        ScrollBarKind bar;
        ScrollAction action;
        int position;
    };
    std::vector<Rect> dirties;
    std::vector<MouseEvent> mouse;
    std::vector<Scroll> scrolls;
    std::vector<Point> hovers;
    // Below zero the pane leaves the scroll position as it was offered.
    int overridePosition = -1;
    Size size;
};

void sendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint at)
{
    // Qt reports in the held buttons the state after the event, so a release no longer includes
    // its own button, while a press or double click does. A move is sent with NoButton and so
    // holds nothing either.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, mods);
    // sendEvent delivers at once rather than queueing, so the event may live on the stack and the
    // pane's handlers have run when this returns.
    QApplication::sendEvent(w, &e);
}

// Voluntary context switches of the toolkit's worker threads so far: they
// rise whenever one of them is handed work.
long PooledThreadSwitches()
{
    long total = 0;
    // Linux keeps one directory here for each thread of the process. A thread that ends during the
    // walk leaves a file that cannot be read; its name stays empty and it is passed over.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        // Qt gives its pool threads this name. It is exactly 15 characters, the longest the kernel
        // keeps, so it arrives whole and can be compared for equality.
        if (name != "Thread (pooled)")
            continue;
        std::ifstream status(task.path() / "status");
        const std::string key = "voluntary_ctxt_switches:";
        // The key has to stand at the start of the line, or the nonvoluntary_ctxt_switches line,
        // which contains it, would be counted too. stol skips the blank left in front of the
        // number.
        for (std::string line; std::getline(status, line);)
            if (line.rfind(key, 0) == 0)
                total += std::stol(line.substr(key.size()));
    }
    return total;
}

class PaintWindowTest : public ::testing::Test {
protected:
    // Each test starts with a pane that has painted at least once. The extra 20 ms let paints that
    // follow the first one finish before the counters go back to zero, so a test counts only what
    // it causes itself. The pane's own dirties list is not cleared here and still holds the first
    // paint.
    void SetUp() override
    {
        pane.resize(200, 100);
        pane.show();
        ASSERT_TRUE(guitest::runUntil([&] { return pane.paintCount() > 0; }));
        guitest::runFor(20ms);
        pane.resetPaintStats();
    }
    // The scroll area's viewport, found by the object name Qt gives it, is the widget that
    // receives the mouse and carries the cursor; events sent to the frame around it would miss the
    // pane's client area.
    QWidget* viewport() { return guitest::widgetOf(pane.handle())->findChild<QWidget*>("qt_scrollarea_viewport"); }

    Pane pane;
};

} // namespace

TEST_F(PaintWindowTest, PaintFillsTheBackBufferWithBackgroundAndDrawing)
{
    EXPECT_EQ(pane.clientWidth(), 200);
    EXPECT_EQ(pane.size, (Size{200, 100}));
    // This entry comes from the first paint during SetUp, which has to cover the whole client
    // area.
    EXPECT_EQ(pane.dirties.front(), (Rect{0, 0, 200, 100}));
    EXPECT_EQ(pane.bufferPixel(100, 50), rgb(0, 0, 255));
    EXPECT_EQ(pane.bufferPixel(100, 20), colours::White);

    pane.setBackground(rgb(0, 0, 0));
    pane.repaintNow();
    // Counted from the reset in SetUp: a new background and the forced repaint together cost one
    // paint.
    EXPECT_EQ(pane.paintCount(), 1);
    EXPECT_EQ(pane.bufferPixel(100, 20), rgb(0, 0, 0));
}

TEST_F(PaintWindowTest, DrawingAtOnceShowsOnlyTheChangedAreaWithoutPainting)
{
    const Rect changed = pane.drawNow([](DrawContext& dc) {
        dc.selectPen({rgb(255, 0, 0), 1, PenSolid});
        dc.selectBrush({rgb(255, 0, 0), BrushSolid});
        dc.ellipse(45, 45, 55, 55);
    });
    // Right and bottom edges are exclusive, so 54 is the last pixel of an ellipse that ends at 55.
    // The limit of 20 on the width leaves some margin around its 10 pixels but rules out the whole
    // pane.
    EXPECT_TRUE(changed.contains({45, 45}) && changed.contains({54, 54}));
    EXPECT_LE(changed.width(), 20);
    EXPECT_EQ(pane.bufferPixel(50, 50), rgb(255, 0, 0));

    // The buffer has the drawing already, but the screen gets it through the event loop, so the
    // shown area has to be waited for.
    ASSERT_TRUE(guitest::runUntil([&] { return !pane.shownArea().isEmpty(); }));
    EXPECT_EQ(pane.paintCount(), 0) << "drawing at once must not repaint the whole pane";
    // Uniting with the changed rectangle adds nothing exactly when the shown area lies inside it.
    EXPECT_EQ(pane.shownArea().united(changed), changed);

    const std::string png = std::string(VELMORA_BUILD_DIR) + "/platform_gui_paint_now.png";
    ASSERT_TRUE(grabWindowToPng(pane.handle(), png));
    QImage grabbed(QString::fromStdString(png));
    EXPECT_EQ(grabbed.pixelColor(50, 50), QColor(255, 0, 0));
    // The blue line comes from the paint in SetUp. Finding it beside the new red ellipse shows
    // that the drawing was added to the old picture.
    EXPECT_EQ(grabbed.pixelColor(100, 50), QColor(0, 0, 255));
}

TEST_F(PaintWindowTest, InvalidatedAreaIsPaintedWithItsDirtyRectangle)
{
    pane.dirties.clear();
    pane.invalidate(Rect{10, 20, 30, 60});
    pane.invalidate(Rect{150, 0, 400, 10});   // clipped to the client area
    pane.repaintNow();
    ASSERT_EQ(pane.dirties.size(), 1u);
    // The second rectangle is cut to 150..200 by 0..10. The box around it and 10..30 by 20..60 is
    // 10..200 by 0..60, handed over in a single paint.
    EXPECT_EQ(pane.dirties[0], (Rect{10, 0, 200, 60}));
    pane.repaintNow();
    EXPECT_EQ(pane.paintCount(), 1) << "nothing is invalid any more";
}

// A window told of changes far faster than a screen shows them paints at
// most once a frame, and its last change still reaches the screen.
TEST_F(PaintWindowTest, ChangesFasterThanTheScreenPaintOnceAFrame)
{
    QElapsedTimer clock;
    clock.start();
    int told = 0;
    while (clock.elapsed() < 100) {
        // A column one pixel wide that steps along the 200 pixels, so that successive changes
        // touch different places.
        pane.invalidate(Rect{told % 200, 0, told % 200 + 1, 100});
        ++told;
        // The pane gets a chance to paint after every single change; holding back is left to the
        // pane.
        QCoreApplication::processEvents();
    }
    const qint64 spent = clock.elapsed();
    const int painted = pane.paintCount();
    EXPECT_GT(told, 50);
    // One paint per 16 ms, with two to spare: 100 ms allow 100 / 16 + 2 = 8 paints, however many
    // changes were told.
    EXPECT_LE(painted, spent / 16 + 2) << told << " changes in " << spent << " ms";
    // Resetting empties the shown area as well, so the point found below can only come from the
    // change made after the burst.
    pane.resetPaintStats();
    pane.invalidate(Rect{190, 0, 200, 100});
    ASSERT_TRUE(guitest::runUntil([&] { return pane.shownArea().contains({195, 50}); }));
}

// Scrolling moves the picture as it is and paints only the strip it
// uncovers; what was still invalid moves with the picture.
TEST_F(PaintWindowTest, ScrollingMovesThePictureAndPaintsTheUncoveredStrip)
{
    pane.drawNow([](DrawContext& dc) {
        dc.selectPen({rgb(255, 0, 0), 1, PenSolid});
        dc.moveTo(150, 0);
        dc.lineTo(150, 100);
    });
    // Left unpainted on purpose, so that the scroll meets an area that is still waiting.
    pane.invalidate(Rect{180, 0, 190, 10});
    pane.dirties.clear();
    pane.scrollContents(-50);
    pane.repaintNow();
    // x 100 lies left of the repainted area, which starts at 130, so this red can only be the
    // moved pixels and not a new drawing.
    EXPECT_EQ(pane.bufferPixel(100, 20), rgb(255, 0, 0)) << "the line moved with the picture";
    EXPECT_EQ(pane.bufferPixel(150, 20), colours::White);
    ASSERT_EQ(pane.dirties.size(), 1u);
    // The waiting area 180..190 moves to 130..140 and the strip 150..200 is uncovered at the
    // right; the box around both is 130..200 over the full height.
    EXPECT_EQ(pane.dirties[0], (Rect{130, 0, 200, 100})) << "the moved invalid area and the uncovered strip";
    EXPECT_EQ(pane.bufferPixel(175, 50), rgb(0, 0, 255)) << "the uncovered strip is painted";
}

TEST_F(PaintWindowTest, MouseEventsCarryClientPixelsButtonsAndKeys)
{
    QWidget* vp = viewport();
    ASSERT_NE(vp, nullptr);
    sendMouse(vp, QEvent::MouseButtonPress, Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 40));
    sendMouse(vp, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoModifier, QPoint(31, 41));
    sendMouse(vp, QEvent::MouseButtonDblClick, Qt::RightButton, Qt::ControlModifier, QPoint(5, 6));
    ASSERT_GE(pane.mouse.size(), 3u);
    EXPECT_EQ(pane.mouse[0].position, (Point{30, 40}));
    EXPECT_EQ(pane.mouse[0].button, MouseButton::Left);
    EXPECT_EQ(pane.mouse[0].keys, unsigned(KsLeftButton | KsShift));
    EXPECT_EQ(pane.mouse[1].keys, 0u);
    // Taken from the back of the list, so that the check does not depend on how many events came
    // before the double click.
    const MouseEvent& dbl = pane.mouse.back();
    EXPECT_EQ(dbl.position, (Point{5, 6}));
    EXPECT_EQ(dbl.button, MouseButton::Right);
    EXPECT_TRUE(dbl.keys & KsControl);
}

// The mouse rests: one hover after the hover time at the last point moved
// to, again only after another move; leaving the window cancels it.
TEST_F(PaintWindowTest, ARestingMouseHoversOncePerRest)
{
    QWidget* vp = viewport();
    ASSERT_NE(vp, nullptr);
    // Waits with the event loop running, since the hover timer could not fire during a plain
    // sleep.
    const auto wait = [](std::chrono::milliseconds time) {
        const auto end = std::chrono::steady_clock::now() + time;
        guitest::runUntil([&] { return std::chrono::steady_clock::now() >= end; });
    };
    sendMouse(vp, QEvent::MouseMove, Qt::NoButton, Qt::NoModifier, QPoint(10, 10));
    sendMouse(vp, QEvent::MouseMove, Qt::NoButton, Qt::NoModifier, QPoint(20, 30));
    EXPECT_TRUE(pane.hovers.empty());
    ASSERT_TRUE(guitest::runUntil([&] { return !pane.hovers.empty(); }));
    EXPECT_EQ(pane.hovers, (std::vector<Point>{{20, 30}}));
    // Twice the hover time is long enough for a second hover to show itself if the timer went on
    // repeating.
    wait(std::chrono::milliseconds(2 * PaintWindow::kHoverMs));
    EXPECT_EQ(pane.hovers.size(), 1u);

    sendMouse(vp, QEvent::MouseMove, Qt::NoButton, Qt::NoModifier, QPoint(40, 35));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(vp, &leave);
    wait(std::chrono::milliseconds(2 * PaintWindow::kHoverMs));
    EXPECT_EQ(pane.hovers.size(), 1u);
}

TEST_F(PaintWindowTest, ScrollBarsReportActionsAndTheOwnerDecidesThePosition)
{
    pane.showScrollBar(ScrollBarKind::Horizontal, true);
    // The values are lowest, highest, page and position. The steps below follow from them: a page
    // down goes from 5 to 5 + 10 = 15.
    pane.setScrollInfo(ScrollBarKind::Horizontal, {0, 99, 10, 5});
    guitest::runFor(20ms);
    EXPECT_TRUE(pane.isScrollBarShown(ScrollBarKind::Horizontal));
    // The bar takes its height from the client area, so fewer than the 100 rows remain.
    EXPECT_LT(pane.clientHeight(), 100);
    EXPECT_EQ(pane.scrollInfo(ScrollBarKind::Horizontal), (ScrollInfo{0, 99, 10, 5}));

    pane.triggerScroll(ScrollBarKind::Horizontal, ScrollAction::PageDown);
    ASSERT_EQ(pane.scrolls.size(), 1u);
    EXPECT_EQ(pane.scrolls[0].action, ScrollAction::PageDown);
    EXPECT_EQ(pane.scrolls[0].position, 15);
    EXPECT_EQ(pane.scrollPosition(ScrollBarKind::Horizontal), 15);

    pane.overridePosition = 40;
    pane.triggerScroll(ScrollBarKind::Horizontal, ScrollAction::LineDown);
    EXPECT_EQ(pane.scrollPosition(ScrollBarKind::Horizontal), 40);

    pane.overridePosition = -1;
    pane.triggerScroll(ScrollBarKind::Horizontal, ScrollAction::Bottom);
    // The highest position is 99 - 10 + 1 = 90, so that the page of 10 ends exactly on 99.
    EXPECT_EQ(pane.scrollPosition(ScrollBarKind::Horizontal), 90) << "the last page starts at 90";
}

TEST_F(PaintWindowTest, CaretIsDrawnOverThePictureNotIntoIt)
{
    pane.createCaret(2, 30, rgb(128, 128, 128));
    pane.setCaretPosition({60, 10});
    pane.showCaret(true);
    EXPECT_EQ(pane.caretPosition(), (Point{60, 10}));
    const QImage shown = guitest::widgetOf(pane.handle())->grab().toImage();
    // The caret covers x 60..61 and y 10..39, so this point is inside it on the widget, while the
    // buffer below keeps its background there.
    EXPECT_EQ(shown.pixelColor(61, 20), QColor(128, 128, 128));
    EXPECT_EQ(pane.bufferPixel(61, 20), colours::White);
    pane.destroyCaret();
    EXPECT_FALSE(pane.hasCaret());

    pane.setCursor(CursorShape::Cross);
    EXPECT_EQ(viewport()->cursor().shape(), Qt::CrossCursor);
}

TEST_F(PaintWindowTest, APartlyCoveredPaneReachesTheScreenWithoutTheToolkitsWorkerThreads)
{
    // A tall pane with an opaque widget over its middle, so that what its
    // paint may touch is not one rectangle.
    pane.resize(300, 400);
    QWidget* frame = guitest::widgetOf(pane.handle());
    // As a local it ends before the pane of the fixture does, and so takes itself out of its
    // parent before the parent is destroyed.
    QWidget cover(frame);
    cover.setAutoFillBackground(true);
    QPalette palette = cover.palette();
    palette.setColor(QPalette::Window, Qt::green);
    cover.setPalette(palette);
    cover.setGeometry(100, 150, 100, 100);
    cover.show();
    cover.raise();
    // The paints caused by the new size and the cover have to be over before the thread counts are
    // read, or they would be charged to the repaint below.
    guitest::runFor(50ms);

    const long before = PooledThreadSwitches();
    pane.invalidate();
    pane.repaintNow();
    EXPECT_EQ(PooledThreadSwitches(), before) << "the copy to the screen was handed to worker threads";

    const QImage shown = frame->grab().toImage();
    // Three points for three sources: the pane's line to the right of the cover, the cover itself
    // (100..199 by 150..249), and the pane's background below it.
    EXPECT_EQ(shown.pixelColor(250, 50), QColor(0, 0, 255));
    EXPECT_EQ(shown.pixelColor(150, 200), QColor(Qt::green));
    EXPECT_EQ(shown.pixelColor(250, 350), QColor(Qt::white));
}
