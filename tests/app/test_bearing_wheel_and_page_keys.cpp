// The bearing/time display of a click file opened in the program, scrolled
// in time with the mouse wheel over its pane and with PageUp and PageDown,
// pressed in the pane or passed on by the main window: each moves the view
// by the steps of the display's own scroll bar, and the arrow keys still
// step through the clicks. After a run longer than the display's window,
// the display scrolled back to the section's start shows every click.
#include "DisplayAppFixture.h"
#include "tests/support/DesktopInput.h"

#include "app/RunControl.h"
#include "display/BearingTimeDisplay.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "platform/gdi/RecordingContext.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MdiChild.h"
#include "platform/ui/PaintWindow.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/private/WidgetRegistry.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

class WheelAndPageKeys : public DisplayAppFixture {
protected:
    // The widget the desktop delivers the pane's mouse events to.
    static QWidget* PaneTarget()
    {
        QWidget* pane = plat::widgetOf(g_BearingDisplay->Plot().Pane()->handle());
        auto* area = qobject_cast<QAbstractScrollArea*>(pane);
        return area ? area->viewport() : pane;
    }
    static void Wheel(int delta)
    {
        QWidget* target = PaneTarget();
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }
    static void PaneKey(int key)
    {
        QWidget* pane = plat::widgetOf(g_BearingDisplay->Plot().Pane()->handle());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(pane, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(pane, &release);
    }
    static int Position() { return g_BearingDisplay->Plot().scrollPosition; }

    // The x of every symbol the plot's paint draws now, left to right.
    static std::vector<int> SymbolsDrawn()
    {
        BTPlot& plot = g_BearingDisplay->Plot();
        plat::RecordingContext dc;
        plot.DrawClicks(dc, plot.ClientRect());
        std::vector<int> centres;
        for (const std::string& call : dc.calls()) {
            int l = 0, t = 0, r = 0, b = 0;
            if (std::sscanf(call.c_str(), "Ellipse(%d,%d,%d,%d)", &l, &t, &r, &b) == 4 && (l + r) / 2 >= 0 &&
                (l + r) / 2 < plot.ClientRect().width())
                centres.push_back((l + r) / 2);
        }
        std::sort(centres.begin(), centres.end());
        return centres;
    }
    // The x of every click of the click file that lies across the pane.
    static std::vector<int> StoredInView(const std::vector<e2e::StoredRecord>& stored)
    {
        BTPlot& plot = g_BearingDisplay->Plot();
        std::vector<int> centres;
        for (const e2e::StoredRecord& record : stored) {
            const int x = static_cast<int>(std::trunc(plot.SampleToX(record.header.StartSample)));
            if (record.header.KindOf() == RecordKind::Click && x >= 0 && x < plot.ClientRect().width())
                centres.push_back(x);
        }
        std::sort(centres.begin(), centres.end());
        return centres;
    }
};

TEST_F(WheelAndPageKeys, ScrollTheViewByTheScrollBarsSteps)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    StartRun(*app, e2e::PlanRecording(44100, 4 * 44100 + 777, 25, 5003), "t12.wav");
    ASSERT_TRUE(RunUntil(*app, [&] { return !client.NewFile && !g_DetectionThread && app->GetMode() == 1; }));
    const std::string stored = g_ClickFilePath;
    ASSERT_TRUE(client.CloseClickFile());
    // A window of one second over the four of the section: the bar shows.
    g_DisplayParams.windowLength = 1;
    client.OpenClickFile(stored, true);
    ASSERT_TRUE(g_BearingDisplay);
    BTPlot& plot = g_BearingDisplay->Plot();
    ASSERT_TRUE(RunUntil(*app, [&] { return plot.ClientRect().width() > 100; }));
    ASSERT_TRUE(plot.Pane()->isScrollBarShown(plat::ScrollBarKind::Horizontal));
    const int w = plot.ClientRect().width();
    const int end = plot.scrollMaximum - w;
    ASSERT_GT(end, w + w / 10) << "room for a page and a line";
    ASSERT_EQ(Position(), 0);

    const struct {
        const char* what;
        std::function<void()> act;
        int expected;
    } steps[] = {
        {"wheel towards the operator: a line on", [] { Wheel(-120); }, w / 10},
        {"PageDown in the pane: a page on", [] { PaneKey(Qt::Key_PageDown); }, w / 10 + w * 9 / 10},
        {"wheel away: a line back", [] { Wheel(120); }, w * 9 / 10},
        {"half notches add up", [] { Wheel(60); Wheel(60); }, w * 8 / 10},
        {"PageUp from the main window: a page back, stopping at the start",
         [&client] { plat::sendMessage(client.handle(), plat::WM_KEYDOWN, plat::VK_PRIOR, 0); }, 0},
        {"PageDown from the main window", [&client] { plat::sendMessage(client.handle(), plat::WM_KEYDOWN, plat::VK_NEXT, 0); },
         w * 9 / 10},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        app->processEvents();
        EXPECT_EQ(Position(), std::min(step.expected, end));
        EXPECT_EQ(plot.Pane()->scrollPosition(plat::ScrollBarKind::Horizontal), Position());
        EXPECT_EQ(plot.windowStart, static_cast<std::uint32_t>(Position() / plot.pixelsPerSecond * 44100));
    }

    // The arrow keys keep their meaning: right selects a shown click.
    plat::sendMessage(client.handle(), plat::WM_KEYUP, plat::VK_NEXT, 0);
    plat::sendMessage(client.handle(), plat::WM_KEYDOWN, plat::VK_RIGHT, 0);
    ASSERT_TRUE(plot.SelectedClick());
    EXPECT_TRUE(plot.InVisibleWindow(*plot.SelectedClick()));
    EXPECT_TRUE(client.CloseClickFile());
}

// A run of a recording two and a half times as long as the display's
// window, to its end; then, as a user goes back over what was found, the
// display made the active window with a click on its title bar and
// scrolled back to the section's start: PageUp, the mouse wheel over the
// pane and clicks on the scroll bar left of its thumb. At every step the
// plot draws each click of the click file that lies across it, and the
// display counts all of them.
TEST_F(WheelAndPageKeys, AfterARunEveryClickOfTheSectionIsDrawnWhenScrolledBack)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    QWidget* frame = plat::widgetOf(app->MainFrame()->handle());
    frame->showNormal();
    frame->resize(1600, 1000);
    StartRun(*app, e2e::PlanRecording(44100, 50 * 44100, 140, 14321), "long.wav");
    ASSERT_TRUE(RunUntil(*app, [&] { return !client.NewFile && !g_DetectionThread && app->GetMode() == 1; }));
    app->processEvents();
    app->processEvents();
    ASSERT_EQ(g_DisplayParams.windowLength, 20) << "the built-in window, shorter than the recording";
    const std::vector<e2e::StoredRecord> stored = e2e::ReadRecords(g_ClickFilePath);
    const auto clicks = std::count_if(stored.begin(), stored.end(), [](const e2e::StoredRecord& record) {
        return record.header.KindOf() == RecordKind::Click;
    });
    ASSERT_EQ(clicks, 140);
    ASSERT_TRUE(g_BearingDisplay);
    BTPlot& plot = g_BearingDisplay->Plot();
    ASSERT_TRUE(RunUntil(*app, [&] { return plot.ClientRect().width() > 100; }));
    ASSERT_TRUE(plot.Pane()->isScrollBarShown(plat::ScrollBarKind::Horizontal));
    ASSERT_GT(Position(), 0) << "the run left the view at its end";
    EXPECT_EQ(g_BearingDisplay->ClickCount(), 140);

    auto* sub = qobject_cast<QMdiSubWindow*>(plat::widgetOf(DisplayWindow(DisplayKind::BearingTime)->handle()));
    ASSERT_TRUE(sub);
    ASSERT_TRUE(desktop::ClickTitleBar(*sub));
    ASSERT_EQ(client.activeChild(), DisplayWindow(DisplayKind::BearingTime));
    QScrollBar* bar = qobject_cast<QAbstractScrollArea*>(plat::widgetOf(plot.Pane()->handle()))->horizontalScrollBar();
    ASSERT_TRUE(bar && bar->isVisible());

    const auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        app->processEvents();
        const std::vector<int> expected = StoredInView(stored);
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(SymbolsDrawn(), expected) << "at " << plot.windowStart / 44100.0 << " s";
    };
    check("at the end of the run");
    const int end = Position();
    ASSERT_TRUE(desktop::PressKey(Qt::Key_PageUp));
    app->processEvents();
    ASSERT_LT(Position(), end);
    check("PageUp");
    for (int notch = 0; notch < 3; ++notch)
        Wheel(120);
    check("the wheel, three notches back");
    const QPoint left(bar->height() + 4, bar->height() / 2);   // in the groove, right of the arrow
    for (int click = 0; click < 10 && Position() > 0; ++click) {
        ASSERT_TRUE(desktop::ClickAt(*bar, left));
        check("a click on the scroll bar");
    }
    EXPECT_EQ(Position(), 0) << "back at the section's start";
    EXPECT_EQ(plot.windowStart, 0u);
    EXPECT_TRUE(client.CloseClickFile());
}

} // namespace
