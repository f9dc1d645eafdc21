// A stored click file open in the program, the bearing/time display made
// the active window as a user makes it (a click on its title bar, its entry
// in the Window menu, Ctrl+Tab), at a large and a small main window: the
// keys then pressed, delivered where the desktop delivers them (to the
// widget with the keyboard focus), scroll the display a page with PageDown
// and PageUp and step through the clicks with the arrows. Each selected
// click plays on a working sound card: a key tapped while one plays still
// steps once it has ended.
#include "DisplayAppFixture.h"
#include "tests/support/DesktopInput.h"
#include "../platform_audio/SoundTestSupport.h"

#include "app/RunControl.h"
#include "display/BearingTimeDisplay.h"
#include "model/OpenFileState.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MdiChild.h"
#include "platform/ui/private/WidgetRegistry.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <functional>
#include <string>

namespace {

class WindowActivationKeys : public DisplayAppFixture {
protected:
    void SetUp() override
    {
        soundtest::SoundConfig::get();
        DisplayAppFixture::SetUp();
    }
    static QMdiSubWindow& Sub(DisplayKind kind)
    {
        plat::MdiChild* window = DisplayWindow(kind);
        EXPECT_TRUE(window);
        return *static_cast<QMdiSubWindow*>(plat::widgetOf(window->handle()));
    }
    static QAction* WindowListEntry(TSonadexApp& app, const std::string& title)
    {
        auto* frame = qobject_cast<QMainWindow*>(plat::widgetOf(app.MainFrame()->handle()));
        if (!frame)
            return nullptr;
        for (QAction* action : frame->menuBar()->actions())
            if (action->text() == "&Window") {
                emit action->menu()->aboutToShow();
                for (QAction* entry : action->menu()->actions())
                    if (entry->text().endsWith(QString::fromStdString(" " + title)))
                        return entry;
            }
        return nullptr;
    }
};

TEST_F(WindowActivationKeys, TheActiveDisplayTakesThePageAndArrowKeys)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    StartRun(*app, e2e::PlanRecording(44100, 4 * 44100 + 777, 25, 5003), "t12.wav");
    ASSERT_TRUE(RunUntil(*app, [&] { return !client.NewFile && !g_DetectionThread && app->GetMode() == 1; }));
    const std::string stored = g_ClickFilePath;
    ASSERT_TRUE(client.CloseClickFile());
    g_DisplayParams.windowLength = 2;   // two seconds of four: the display scrolls
    client.OpenClickFile(stored, true);
    ASSERT_TRUE(g_BearingDisplay);
    BTPlot& plot = g_BearingDisplay->Plot();
    plat::MdiChild* bearing = DisplayWindow(DisplayKind::BearingTime);
    QWidget* frame = plat::widgetOf(app->MainFrame()->handle());
    frame->showNormal();

    const struct {
        const char* what;
        std::function<bool()> activate;
    } ways[] = {
        {"a click on its title bar", [] { return desktop::ClickTitleBar(Sub(DisplayKind::BearingTime)); }},
        {"the Window menu",
         [&] {
             QAction* entry = WindowListEntry(*app, bearing->title());
             if (entry)
                 entry->trigger();
             return entry != nullptr;
         }},
        {"Ctrl+Tab",
         [&] {
             for (std::size_t i = 0; i < client.children().size() && client.activeChild() != bearing; ++i)
                 if (!desktop::PressCtrlTab())
                     return false;
             return true;
         }},
    };
    for (const auto& [w, h] : {std::pair{1600, 1000}, std::pair{1024, 640}}) {
        frame->resize(w, h);
        app->processEvents();
        app->MainFrame()->routeCommand(24367);   // Window > Arrange Windows
        ASSERT_TRUE(RunUntil(*app, [&] { return plot.ClientRect().width() > w / 2; }));
        for (const auto& way : ways) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + ", " + way.what);
            // Another window active first, its content with the focus.
            ASSERT_TRUE(desktop::ClickTitleBar(Sub(DisplayKind::Waveform)));
            ASSERT_EQ(client.activeChild(), DisplayWindow(DisplayKind::Waveform));
            ASSERT_TRUE(way.activate());
            app->processEvents();
            ASSERT_EQ(client.activeChild(), bearing);

            const int start = plot.scrollPosition;
            ASSERT_TRUE(desktop::PressKey(Qt::Key_PageDown));
            app->processEvents();
            EXPECT_GT(plot.scrollPosition, start) << "PageDown scrolls on";
            ASSERT_TRUE(desktop::PressKey(Qt::Key_PageUp));
            app->processEvents();
            EXPECT_EQ(plot.scrollPosition, start) << "PageUp scrolls back";

            // A selected click may play first: each step waits for its end.
            plot.SelectClick(nullptr, SelectQuiet);
            ASSERT_TRUE(desktop::PressKey(Qt::Key_Right));
            EXPECT_TRUE(RunUntil(*app, [&] { return plot.SelectedClick(); }, std::chrono::seconds(3)))
                << "Right selects the first shown click";
            OldClick* first = plot.SelectedClick();
            ASSERT_TRUE(desktop::PressKey(Qt::Key_Right));
            EXPECT_TRUE(RunUntil(*app, [&] { return plot.SelectedClick() != first; }, std::chrono::seconds(3)))
                << "Right steps on";
            ASSERT_TRUE(desktop::PressKey(Qt::Key_Left));
            EXPECT_TRUE(RunUntil(*app, [&] { return plot.SelectedClick() == first; }, std::chrono::seconds(3)))
                << "Left steps back";
        }
    }
    EXPECT_TRUE(client.CloseClickFile());
}

} // namespace
