// SIGTERM, SIGHUP and SIGINT taken into the toolkit's loop: the first
// becomes a message to the window, nothing more; from then on the three end
// the program at once; without the watch they are handled as before it.
// And the modal windows that are open when the program has to end: the
// loop knows it is inside one, and closing them answers as their close
// buttons would.
#include "GuiTestSupport.h"

#include "platform/core/Seams.h"
#include "platform/core/UnattendedAnswers.h"
#include "platform/ui/Application.h"
#include "platform/ui/EndSignalWatch.h"
#include "platform/ui/GuiUiServices.h"
#include "platform/ui/Window.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace plat;

namespace {

constexpr std::uint32_t MsgEnd = WM_USER + 7;

struct EndWindow : Window {
    EndWindow()
    {
        onMessage(MsgEnd, [this](WParam signal, LParam) {
            taken.push_back(static_cast<int>(signal));
            return LResult(0);
        });
    }
    std::vector<int> taken;
};

void (*HandlerOf(int signal))(int)
{
    struct sigaction now {};
    ::sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

void Marker(int) {}

TEST(EndSignals, TheFirstIsAMessageThenEachEndsTheProgramAndTheWatchPutsBackWhatWasThere)
{
    Application app(0, nullptr, "Signals");
    for (int signal : EndSignalWatch::Signals) {
        SCOPED_TRACE(signal);
        for (int each : EndSignalWatch::Signals)
            std::signal(each, Marker);
        {
            EndWindow window;
            EndSignalWatch watch(window.handle(), MsgEnd);
            ASSERT_EQ(::raise(signal), 0);
            ASSERT_TRUE(guitest::runUntil([&] { return !window.taken.empty(); }));
            EXPECT_EQ(window.taken, std::vector<int>{signal});
            for (int each : EndSignalWatch::Signals)
                EXPECT_EQ(HandlerOf(each), SIG_DFL) << each << " would not end the program at once";
        }
        for (int each : EndSignalWatch::Signals)
            EXPECT_EQ(HandlerOf(each), &Marker) << each;
    }
    for (int each : EndSignalWatch::Signals)
        std::signal(each, SIG_DFL);
}

// Two signals that arrive together (the second before the program has
// read the first): the second ends it, by its own signal.
TEST(EndSignals, ASecondSignalEndsTheProgramAtOnce)
{
    Application app(0, nullptr, "Signals");
    EndWindow window;
    EndSignalWatch watch(window.handle(), MsgEnd);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::raise(SIGTERM);
        ::raise(SIGHUP);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGHUP);
}

// A box open in its own loop when the program must end: the loop is not
// the top level, and closing it answers as its close button would, which
// never is the answer that goes on (Yes); a box that nobody will answer
// gets the same answer at once.
TEST(ModalWindows, ClosedAsTheirCloseButtonsWould)
{
    Application app(0, nullptr, "Modal");
    auto previous = installUiServices(std::make_shared<GuiUiServices>());
    EXPECT_TRUE(app.atTopLevel());
    EXPECT_FALSE(app.closeModalWindows());
    const struct {
        unsigned style;
        int answer;
    } cases[] = {
        {MB_YESNO, IDNO},
        {MB_YESNOCANCEL, IDCANCEL},
        {MB_OKCANCEL, IDCANCEL},
        {MB_OK, IDOK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        std::optional<bool> topLevelInside;
        bool closed = false;
        QTimer::singleShot(20, [&] {
            topLevelInside = app.atTopLevel();
            closed = app.closeModalWindows();
        });
        EXPECT_EQ(messageBox(0, "Discard the file?", "Question", c.style), c.answer);
        EXPECT_EQ(topLevelInside, std::optional<bool>(false));
        EXPECT_TRUE(closed);
        EXPECT_EQ(UnattendedAnswers().messageBox(0, "Discard the file?", "Question", c.style), c.answer);
    }
    installUiServices(previous);
}

} // namespace
