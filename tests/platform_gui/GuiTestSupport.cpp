/*
 * Creates the one QApplication around all tests of the process and turns its event loop for them.
 * Tests wait through runUntil(), on which runFor() is built, and reach Qt objects from a window
 * handle through widgetOf() and findAction().
 */
#include "GuiTestSupport.h"

#include "platform/ui/private/WidgetRegistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

#include <gtest/gtest.h>

namespace guitest {
namespace {

// The one toolkit application of the test process.
class ToolkitEnvironment : public ::testing::Environment {
public:
    void SetUp() override { app_ = new QApplication(argc_, argv_); }
    void TearDown() override
    {
        delete app_;
        app_ = nullptr;
    }

private:
    // QApplication keeps references to argc and argv, so they are members that outlive it.
    int argc_ = 1;
    char name_[20] = "platform_gui_tests";
    char* argv_[2] = {name_, nullptr};
    QApplication* app_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

} // namespace

bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    QElapsedTimer timer;
    timer.start();
    // The predicate is tested before the time, so one that already holds returns true without
    // running the loop.
    while (!done()) {
        if (timer.elapsed() > timeout.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

void runFor(std::chrono::milliseconds time)
{
    runUntil([] { return false; }, time);
}

QWidget* widgetOf(plat::WindowHandle window) { return plat::widgetOf(window); }

QAction* findAction(plat::WindowHandle frame, std::uint32_t id)
{
    // Actions without a command id are skipped; the first match wins.
    for (QAction* action : widgetOf(frame)->findChildren<QAction*>())
        if (action->data().isValid() && action->data().value<quint32>() == id)
            return action;
    return nullptr;
}

} // namespace guitest
