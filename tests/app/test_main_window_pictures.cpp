// The main window at a large and a small size, during a run from a WAV file
// and with a click file open, grabbed to PNGs in the build folder for a
// person to look at: every text of the bars shows whole, every tool-bar
// button shows its picture, and every window carries the program's icon.
#include "DisplayAppFixture.h"
#include "WaitingClicks.h"

#include "app/DetectionStatusBar.h"
#include "app/RunControl.h"
#include "app/SonadexMDIClient.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WindowGrab.h"
#include "platform/ui/private/WidgetRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QWidget>


namespace {

struct WindowSize {
    int width;
    int height;
};
constexpr WindowSize Sizes[] = {{1600, 1000}, {800, 600}};

class MainWindowPictures : public DisplayAppFixture {
protected:
    // Sizes the frame, lets the windows arrange themselves in it and grabs it.
    void Grab(TSonadexApp& app, const WindowSize& size, const std::string& what)
    {
        plat::Frame& frame = *app.MainFrame();
        QWidget* window = plat::widgetOf(frame.handle());
        ASSERT_TRUE(window);
        window->showNormal();
        window->resize(size.width, size.height);
        app.processEvents();
        frame.routeCommand(24367);   // Window > Arrange
        RunUntil(app, [] { return false; }, std::chrono::milliseconds(400));
        const std::string name = "main_window_" + what + "_" + std::to_string(size.width) + "x" +
                                 std::to_string(size.height) + ".png";
        EXPECT_TRUE(plat::grabWindowToPng(frame.handle(), std::string(VELMORA_BUILD_DIR) + "/" + name));
        SCOPED_TRACE(name);
        ExpectWholeTexts(*window);
        ExpectPictures(*window);
    }

    // A label draws its text inside its frame, after an indent of half an 'x'.
    static void ExpectWholeTexts(QWidget& window)
    {
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            const QFontMetrics metrics = label->fontMetrics();
            const int indent = label->frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
            const int room = label->contentsRect().width() - 2 * label->margin() - indent;
            EXPECT_GE(room, metrics.horizontalAdvance(label->text())) << label->text().toStdString();
        }
    }

    // Buttons show pictures; the window and its children the program's icon.
    static void ExpectPictures(QWidget& window)
    {
        int buttons = 0;
        for (QToolButton* button : window.findChildren<QToolButton*>()) {
            if (!button->defaultAction() || button->defaultAction()->data().isNull())
                continue;   // the bars' own handles and extension buttons
            ++buttons;
            EXPECT_FALSE(button->icon().isNull()) << button->toolTip().toStdString();
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << button->toolTip().toStdString();
        }
        EXPECT_GE(buttons, 26);
        const qint64 icon = QApplication::windowIcon().cacheKey();
        EXPECT_FALSE(QApplication::windowIcon().isNull());
        EXPECT_EQ(window.windowIcon().cacheKey(), icon);
        for (QMdiSubWindow* child : window.findChildren<QMdiSubWindow*>())
            EXPECT_EQ(child->windowIcon().cacheKey(), icon) << child->windowTitle().toStdString();
    }
};

TEST_F(MainWindowPictures, DuringARunFromAWavFile)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    // Long enough to be still running when the pictures are taken, and
    // detection kept at most five clicks ahead of the main window, so that
    // the run cannot end while this thread is late.
    const WaitingClicks closeBehind(MaxPendingClicks - 4);
    StartRun(*app, e2e::PlanRecording(44100, 120 * 44100, 400, 13001), "long.wav");
    ASSERT_TRUE(RunUntil(*app, [&] {
        return g_DetectionStatusBar && g_CurrentSection && g_CurrentSection->clicks >= 20 &&
               !g_DetectionStatusBar->text(NoiseGadget).empty();
    }, std::chrono::seconds(60)));
    ASSERT_EQ(app->GetMode(), 2) << "the run ended before the pictures";
    for (const WindowSize& size : Sizes)
        Grab(*app, size, "run");

    client.CmStop();
    ASSERT_TRUE(RunUntil(*app, [&] { return app->GetMode() == 1; }));
    EXPECT_TRUE(DiscardClickFile(client));
}

TEST_F(MainWindowPictures, WithAClickFileOpen)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    StartRun(*app, e2e::PlanRecording(44100, 4 * 44100 + 777, 25, 5003), "t12.wav");
    ASSERT_TRUE(RunUntil(*app, [&] { return !client.NewFile && !g_DetectionThread && app->GetMode() == 1; },
                         std::chrono::seconds(60)));
    const std::string stored = g_ClickFilePath;
    ASSERT_TRUE(client.CloseClickFile());
    client.OpenClickFile(stored, true);
    ASSERT_TRUE(g_ClickFile);
    for (const WindowSize& size : Sizes)
        Grab(*app, size, "file");
    EXPECT_TRUE(client.CloseClickFile());
}

} // namespace
