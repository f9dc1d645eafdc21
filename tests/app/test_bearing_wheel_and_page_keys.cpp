// The bearing/time display of a click file opened in the program, scrolled
// in time with the mouse wheel over its pane and with PageUp and PageDown,
// pressed in the pane or passed on by the main window: each moves the view
// by the steps of the display's own scroll bar, and the arrow keys still
// step through the clicks.
#include "DisplayAppFixture.h"

#include "app/RunControl.h"
#include "display/BearingTimeDisplay.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "platform/ui/PaintWindow.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/private/WidgetRegistry.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>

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

} // namespace
