// The GUI thread's loop: messages from worker threads reach GUI windows
// through the toolkit's loop, the application's filter sees them first,
// WM_QUIT ends run(), key presses reach the filter as WM_KEYDOWN, numbers
// stay in the C locale, and the seams get the toolkit's services unless
// scripted answers are asked for.
#include "GuiTestSupport.h"

#include "platform/core/MessageCore.h"
#include "platform/core/Seams.h"
#include "platform/ui/Application.h"
#include "platform/ui/GuiUiServices.h"
#include "platform/ui/ProgressPopup.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

using namespace plat;

namespace {

constexpr std::uint32_t MsgCount = WM_USER + 1;
constexpr std::uint32_t MsgSwallowed = WM_USER + 2;
constexpr std::uint32_t MsgQuit = WM_USER + 3;

class FilteringApp : public Application {
public:
    FilteringApp() : Application(0, nullptr, "Loop Test") {}
    bool processAppMsg(const Message& message) override
    {
        seen.push_back(message.id);
        if (message.id == WM_KEYDOWN)
            keyWindows.push_back(message.window);
        return message.id == MsgSwallowed;
    }
    std::vector<std::uint32_t> seen;
    std::vector<WindowHandle> keyWindows;
};

struct CountingWindow : Window {
    CountingWindow()
    {
        onMessage(MsgCount, [this](WParam w, LParam) {
            received.push_back(static_cast<int>(w));
            return LResult(w * 2);
        });
        onMessage(MsgSwallowed, [this](WParam, LParam) {
            ++swallowedArrived;
            return LResult(0);
        });
        onMessage(MsgQuit, [](WParam w, LParam) {
            postQuitMessage(static_cast<int>(w));
            return LResult(0);
        });
    }
    std::vector<int> received;
    int swallowedArrived = 0;
};

TEST(ApplicationLoop, WorkerPostsAndSendsReachAGuiWindowThroughTheToolkitLoop)
{
    FilteringApp app;
    CountingWindow window;
    std::atomic<LResult> sent{0};
    std::thread worker([&] {
        for (int i = 1; i <= 3; ++i)
            postMessage(window.handle(), MsgCount, i);
        postMessage(window.handle(), MsgSwallowed);
        sent = sendMessage(window.handle(), MsgCount, 21);   // answered while the GUI runs Qt's loop
    });
    ASSERT_TRUE(guitest::runUntil([&] { return sent.load() != 0; }));
    worker.join();
    EXPECT_EQ(sent.load(), 42);
    ASSERT_TRUE(guitest::runUntil([&] { return window.received.size() == 4; }));
    // Sent messages may overtake posted ones; posted ones keep their order.
    std::erase(window.received, 21);
    EXPECT_EQ(window.received, (std::vector<int>{1, 2, 3}));
    // The filter saw the posted messages and swallowed one; sent ones bypass it.
    EXPECT_EQ(window.swallowedArrived, 0);
    EXPECT_EQ(app.seen, (std::vector<std::uint32_t>{MsgCount, MsgCount, MsgCount, MsgSwallowed}));
}

// The toolkit's own events keep their turn however many messages other
// threads have posted: an event queued behind a long backlog is handled
// after a short share of it, and the backlog still arrives whole, in order.
TEST(ApplicationLoop, ToolkitEventsComeBetweenTurnsOfALongBacklog)
{
    FilteringApp app;
    CountingWindow window;
    constexpr int kBacklog = 2000;
    std::thread worker([&] {
        for (int i = 1; i <= kBacklog; ++i)
            postMessage(window.handle(), MsgCount, i);
    });
    worker.join();
    std::optional<std::size_t> receivedAtEvent;
    QTimer::singleShot(0, [&] { receivedAtEvent = window.received.size(); });
    ASSERT_TRUE(guitest::runUntil([&] { return window.received.size() == kBacklog; }));
    ASSERT_TRUE(receivedAtEvent);
    EXPECT_LT(*receivedAtEvent, kBacklog / 10);
    for (int i = 0; i < kBacklog; ++i)
        ASSERT_EQ(window.received[i], i + 1);
}

TEST(ApplicationLoop, QuitMessageEndsRunWithItsCode)
{
    FilteringApp app;
    CountingWindow window;
    postQuitMessage(3);   // already waiting when the loop starts
    EXPECT_EQ(app.run(), 3);

    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        postMessage(window.handle(), MsgQuit, 5);
    });
    EXPECT_EQ(app.run(), 5);
    worker.join();
}

TEST(ApplicationLoop, KeyPressesReachTheFilterAsKeyDownForTheirWindow)
{
    FilteringApp app;
    CountingWindow window;
    std::vector<std::pair<WindowHandle, WParam>> keys;
    window.onMessage(WM_KEYDOWN, [&](WParam w, LParam) {
        keys.emplace_back(window.handle(), w);
        return LResult(0);
    });
    // F1 pressed in a child that ignores it travels up to the parent: seen once.
    Window inner(&window);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::ShiftModifier);
    QCoreApplication::sendEvent(guitest::widgetOf(inner.handle()), &f1);
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(guitest::widgetOf(window.handle()), &left);
    EXPECT_EQ(app.seen, (std::vector<std::uint32_t>{WM_KEYDOWN, WM_KEYDOWN}));
    EXPECT_EQ(app.keyWindows, (std::vector<WindowHandle>{inner.handle(), window.handle()}));
    EXPECT_EQ(keys, (std::vector<std::pair<WindowHandle, WParam>>{{window.handle(), VK_LEFT}}));
}

TEST(ApplicationLoop, NumbersStayInTheCLocale)
{
    Application app(0, nullptr, "Locale Test");
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    EXPECT_STREQ(text, "1.5");
    EXPECT_EQ(QLocale().toString(1.5), "1.5");
    EXPECT_EQ(std::strtod("2.25", nullptr), 2.25);
}

// Two application objects alive (tests make them): whichever ends first,
// the other stays the instance, its loop still gets the workers' messages,
// and once both have ended the services from before are back.
TEST(ApplicationLifetime, EitherOfTwoMayEndFirst)
{
    for (bool newerEndsFirst : {true, false}) {
        auto older = std::make_unique<FilteringApp>();
        auto newer = std::make_unique<FilteringApp>();
        EXPECT_EQ(Application::instance(), newer.get());
        FilteringApp* survivor = newerEndsFirst ? older.get() : newer.get();
        (newerEndsFirst ? newer : older).reset();
        EXPECT_EQ(Application::instance(), survivor) << newerEndsFirst;
        EXPECT_NE(dynamic_cast<GuiUiServices*>(&uiServices()), nullptr) << newerEndsFirst;

        CountingWindow window;
        std::thread worker([&] { postMessage(window.handle(), MsgCount, 7); });
        worker.join();
        ASSERT_TRUE(guitest::runUntil([&] { return !window.received.empty(); })) << newerEndsFirst;
        EXPECT_EQ(survivor->seen, std::vector<std::uint32_t>{MsgCount}) << newerEndsFirst;

        older.reset();
        newer.reset();
        EXPECT_EQ(Application::instance(), nullptr);
        EXPECT_NE(dynamic_cast<ScriptedAnswers*>(&uiServices()), nullptr) << newerEndsFirst;
    }
}

TEST(ApplicationServices, ToolkitServicesUnlessScriptedAnswersAreAsked)
{
    ASSERT_EQ(std::getenv("VELMORA_SCRIPTED_ANSWERS"), nullptr);
    {
        Application app(0, nullptr, "Services Test");
        EXPECT_NE(dynamic_cast<GuiUiServices*>(&uiServices()), nullptr);
        EXPECT_NE(dynamic_cast<ProgressPopup*>(&progress()), nullptr);
    }
    EXPECT_NE(dynamic_cast<ScriptedAnswers*>(&uiServices()), nullptr);   // restored

    setenv("VELMORA_SCRIPTED_ANSWERS", "/nonexistent/answers.txt", 1);
    {
        Application app(0, nullptr, "Services Test");
        EXPECT_NE(dynamic_cast<ScriptedAnswers*>(&uiServices()), nullptr);
        EXPECT_EQ(dynamic_cast<ProgressPopup*>(&progress()), nullptr);
    }
    unsetenv("VELMORA_SCRIPTED_ANSWERS");
}

} // namespace
