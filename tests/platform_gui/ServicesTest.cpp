// The toolkit's message boxes, file-dialog filters and progress pop-up
// behind the seams.
#include "GuiTestSupport.h"

#include "platform/core/Seams.h"
#include "platform/ui/Application.h"
#include "platform/ui/GuiUiServices.h"
#include "platform/ui/ProgressPopup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

using namespace plat;

namespace {

// Calls the message box, file dialog and progress seams from the GUI thread and from worker
// threads, and checks what the caller gets back and what appears on the screen. A worker's box or
// pop-up appears only when the GUI thread's loop turns, so those tests join the worker first and
// then run the loop until the widget is there. On the GUI thread messageBox waits in a loop of its
// own, so a timer queued beforehand gives the answer. shownBox finds the box among the visible
// top-level widgets and gives null when there is none.
QMessageBox* shownBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

class ServicesTest : public ::testing::Test {
protected:
    Application app_{0, nullptr, "Velmora Click"};
};

TEST_F(ServicesTest, WorkerThreadBoxReturnsTheDefaultAtOnceAndShowsOnTheGuiThread)
{
    struct Case {
        unsigned style;
        int answer;
    };
    // Without a default flag the first button answers. MB_DEFBUTTON2 picks the second of Yes and
    // No, so IDNO; MB_DEFBUTTON3 the third of Yes, No and Cancel, so IDCANCEL.
    const Case cases[] = {
        {MB_OK | MB_ICONSTOP, IDOK},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
    };
    for (const Case& c : cases) {
        int answer = 0;
        // The GUI thread sits in join and turns no loop meanwhile, so a call that waited for its
        // box would never come back.
        std::thread worker([&] { answer = messageBox(0, "Buffer overrun", "Warning", c.style); });
        worker.join();   // the worker was not held up by the box
        EXPECT_EQ(answer, c.answer) << c.style;
        QMessageBox* box = nullptr;
        ASSERT_TRUE(guitest::runUntil([&] { return (box = shownBox()) != nullptr; })) << c.style;
        EXPECT_EQ(box->text(), "Buffer overrun");
        EXPECT_EQ(box->windowTitle(), "Warning");
        box->close();
        guitest::runFor(std::chrono::milliseconds(10));
    }
    // A box nobody closed goes with the application object.
    std::thread([] { messageBox(0, "Left open", "Warning", MB_OK); }).join();
    // Wait until the box is up, so that it is still open when the fixture destroys app_.
    ASSERT_TRUE(guitest::runUntil([] { return shownBox() != nullptr; }));
}

TEST_F(ServicesTest, GuiThreadBoxReturnsTheChosenButtonAndTakesTheAppNameAsDefaultCaption)
{
    QString caption;
    // The timer can fire only in the loop that messageBox runs, when the box is already open.
    QTimer::singleShot(0, [&] {
        QMessageBox* box = shownBox();
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(messageBox(0, "Save changes?", "", MB_YESNO), IDNO);
    EXPECT_EQ(caption, "Velmora Click");

    QTimer::singleShot(0, [] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(shownBox(), &escape);
    });
    EXPECT_EQ(messageBox(0, "Stop?", "Query", MB_OKCANCEL), IDCANCEL);
}

TEST(FileDialogFilters, WindowsFiltersBecomeToolkitNameFilters)
{
    struct Case {
        const char* filter;
        std::vector<std::string> expected;
    };
    // Descriptions and patterns alternate between the bars. A pattern already named in the
    // description is not repeated, "*.*" becomes "*", semicolons become spaces, and a description
    // without a pattern gives no filter.
    const Case cases[] = {
        {"Click files (*.clk)|*.clk|All files (*.*)|*.*", {"Click files (*.clk)", "All files (*)"}},
        {"Wav files|*.wav;*.WAV", {"Wav files (*.wav *.WAV)"}},
        {"", {}},
        {"Dangling description", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GuiUiServices::nameFilters(c.filter), c.expected) << c.filter;
}

TEST_F(ServicesTest, WorkerThreadFileDialogIsCancelledAtOnce)
{
    // Starts with a value, so that an empty result can only come from the call.
    std::optional<std::string> chosen = "unset";
    std::thread worker([&] { chosen = fileDialog(0, FileDialogRequest{}); });
    worker.join();
    EXPECT_FALSE(chosen.has_value());
}

TEST_F(ServicesTest, ProgressFromAWorkerThreadShowsOnTheGuiThread)
{
    auto* popup = dynamic_cast<ProgressPopup*>(&progress());
    ASSERT_NE(popup, nullptr);
    std::thread worker([] {
        progress().show("Velmora Click", "Makeing map of click data file");
        progress().set(40);
    });
    worker.join();
    // The worker has ended, but its show and set take effect here only as the loop turns; wait for
    // both.
    ASSERT_TRUE(guitest::runUntil([&] { return popup->isShown() && popup->percent() == 40; }));
    EXPECT_EQ(popup->text(), "Makeing map of click data file");
    progress().close();
    EXPECT_FALSE(popup->isShown());
}

// The pop-up of a long operation is active while it shows; once it has gone
// the window that was active before is active again, with the keyboard.
TEST_F(ServicesTest, TheWindowActiveBeforeAProgressPopUpIsActiveAgainAfterIt)
{
    QWidget window;
    window.show();
    window.activateWindow();
    // The window must really be active first, or there would be nothing to give back.
    ASSERT_TRUE(guitest::runUntil([&] { return QApplication::activeWindow() == &window; }));
    ProgressPopup popup;
    popup.show("Velmora Click", "Loading clicks from file");
    ASSERT_TRUE(guitest::runUntil([&] { return QApplication::activeWindow() != &window; }));
    popup.close();
    EXPECT_TRUE(guitest::runUntil([&] { return QApplication::activeWindow() == &window; }));
}

} // namespace
