// Windows that show progress while the GUI thread is busy paint at once,
// without the event loop running.
#include "GuiTestSupport.h"

#include "platform/core/Clock.h"
#include "platform/core/MessageCore.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MdiClient.h"
#include "platform/ui/ProgressPopup.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWindow>
#include <QEvent>
#include <QProgressBar>

#include <gtest/gtest.h>

using namespace plat;

namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

QProgressBar* shownProgressBar()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            if (auto* bar = w->findChild<QProgressBar*>()) return bar;
    return nullptr;
}

const ControlTemplate kControls[] = {{101, ControlKind::Static, 7, 7, 100, 8, "Reading"}};
const DialogTemplate kTemplate{"BUSY", "Busy", 120, 30, "", 8, kControls};

} // namespace

// The clock of the test: the pop-up's pace follows it alone.
class ClockTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = installClock(clock_); }
    void TearDown() override { installClock(previous_); }
    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>(1000);

private:
    std::shared_ptr<Clock> previous_;
};

using BusyProgress = ClockTest;

// A busy loop may ask for every record: the bar moves and paints at most
// every 100 ms, and only when its percentage changed.
TEST_F(BusyProgress, TheBarPaintsAChangeAtMostEveryTenthOfASecond)
{
    ProgressPopup popup;
    popup.show("Loading", "Reading clicks");
    QProgressBar* bar = shownProgressBar();
    ASSERT_NE(bar, nullptr);
    PaintCounter counter;
    bar->installEventFilter(&counter);
    struct Step {
        std::uint32_t afterMs;
        int percent;
        bool paints;
        int shown;
    };
    const Step steps[] = {
        {0, 10, false, 0},     {60, 20, false, 0},   {40, 30, true, 30},   // 100 ms after the show
        {99, 40, false, 30},   {1, 40, true, 40},    {500, 40, false, 40},  // unchanged: nothing to paint
        {100, 100, true, 100}, {100, 100, false, 100},
    };
    for (const Step& step : steps) {
        clock_->advance(step.afterMs);
        const int before = counter.paints;
        popup.set(step.percent);   // no event loop runs between the steps
        EXPECT_EQ(counter.paints > before, step.paints) << step.percent;
        EXPECT_EQ(popup.percent(), step.shown) << step.percent;
    }
    // A new text shows at once with the bar where it is asked to be.
    popup.show("Velmora Click", "Loading clicks from file", 25);
    EXPECT_EQ(popup.percent(), 25);
    EXPECT_EQ(popup.text(), "Loading clicks from file");
    EXPECT_TRUE(bar->window()->grab().save(QString(VELMORA_BUILD_DIR) + "/progress_popup.png"));
    popup.close();
}

// The program's main window, counting how often it is asked to close; it
// stays open (closing would end the toolkit's loops for the later tests).
class CountingFrame : public Frame {
public:
    explicit CountingFrame(int& asked) : Frame("Busy Test", std::make_unique<MdiClient>()), asked_(asked) {}
    bool canClose() override
    {
        ++asked_;
        return false;
    }

private:
    int& asked_;
};

// The main window closed by the window system, or by the toolkit quitting,
// while a busy loop shows its progress: the window stays, and the program
// hears of it only once the loop is over and the event loop runs again.
TEST_F(BusyProgress, AWindowAskedToCloseDuringABusyUpdateClosesAfterIt)
{
    enum class Ask { WindowSystem, Quit };
    for (Ask ask : {Ask::WindowSystem, Ask::Quit}) {
        SCOPED_TRACE(ask == Ask::Quit ? "quit" : "window system");
        Application app(0, nullptr, "Busy Test");
        int asked = 0;
        auto owned = std::make_unique<CountingFrame>(asked);
        CountingFrame& frame = *owned;
        app.setMainWindow(std::move(owned));
        frame.show(ShowCommand::Normal);
        QWidget* window = guitest::widgetOf(frame.handle());
        ASSERT_TRUE(guitest::runUntil([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }));

        ProgressPopup popup;
        popup.show("Loading", "Reading clicks");
        QObject* receiver = ask == Ask::Quit ? static_cast<QObject*>(qApp) : window->windowHandle();
        const QEvent::Type type = ask == Ask::Quit ? QEvent::Quit : QEvent::Close;
        QCoreApplication::postEvent(receiver, ask == Ask::Quit ? new QEvent(type) : new QCloseEvent);
        clock_->advance(ProgressPopup::kUpdateMs);
        popup.set(50);   // the busy loop's update takes the request
        QCoreApplication::removePostedEvents(receiver, type);   // none left for later
        EXPECT_EQ(asked, 0);
        EXPECT_TRUE(window->isVisible());

        popup.close();
        EXPECT_TRUE(guitest::runUntil([&] { return asked == 1; }));
        guitest::runFor(std::chrono::milliseconds(20));
        EXPECT_EQ(asked, 1);
    }
}

TEST(RepaintNow, DialogPaintsOnRequest)
{
    Dialog dialog(kTemplate);
    dialog.showModeless();
    guitest::runUntil([&] { return dialog.isOpen(); });
    QWidget* label = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Busy") label = w;
    ASSERT_NE(label, nullptr);
    PaintCounter counter;
    label->installEventFilter(&counter);
    dialog.setText(101, "Reading section 2");
    dialog.repaintNow();
    EXPECT_GT(counter.paints, 0);
    dialog.closeDialog(IDCANCEL);
}

// Getting the pop-up on screen, and every later update of the busy loop,
// hands the window system's events to the toolkit; the program's posted
// messages wait through all of them until the busy code returns.
TEST_F(BusyProgress, PostedMessagesWaitUntilTheBusyCodeReturns)
{
    Application app(0, nullptr, "Busy Test");
    Window target;
    int handled = 0;
    target.onMessage(WM_USER + 7, [&](WParam, LParam) -> LResult {
        ++handled;
        return 0;
    });
    ProgressPopup popup;
    ASSERT_TRUE(postMessage(target.handle(), WM_USER + 7));
    popup.show("Loading", "Reading clicks");
    for (int percent : {10, 20, 30}) {
        clock_->advance(ProgressPopup::kUpdateMs);
        popup.set(percent);
        EXPECT_EQ(handled, 0) << percent;
    }
    EXPECT_TRUE(guitest::runUntil([&] { return handled == 1; }));
    popup.close();
}
