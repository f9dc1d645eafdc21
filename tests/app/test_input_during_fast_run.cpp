// The user keeps the program in hand during a fast run from a WAV file:
// while the detector has a full backlog of clicks waiting for the main
// window, a click on the Detection menu opens it, and a click on its Stop is
// taken, before the clicks posted ahead of each press are all stored. The
// run then ends within a backlog of the Stop, as stopped by the user, not at
// the end of the file, with every click detected before it stored.
//
// The toolkit's own loop runs here, as in the program; the presses are
// posted to it as the desktop's input is, behind what waits already.
#include "DisplayAppFixture.h"

#include "acquisition/DetectionMessages.h"
#include "acquisition/DetectionThread.h"
#include "app/RunControl.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "platform/ui/Frame.h"
#include "tests/support/MainMenuClicks.h"
#include "tests/support/ToolkitLoop.h"

#include <QWindow>

#include <chrono>
#include <optional>
#include <thread>

namespace {

using mainmenu::CommandItem;
using mainmenu::MainWindowWidget;
using mainmenu::MenuTitle;
using mainmenu::PostClick;
using toolkitloop::LoopUntil;

constexpr std::uint32_t kRate = 32000;
constexpr std::uint32_t kSpacing = 300;   // frames between clicks: about 107 a second
constexpr std::uint32_t kStopCommand = 52;

std::uint32_t Stored() { return g_CurrentSection ? g_CurrentSection->clicks : 0; }
// Every click the detector has posted so far (the recording's clicks all
// pass the second-level tests): stored or waiting.
std::uint32_t Posted() { return Stored() + static_cast<std::uint32_t>(PendingClicks().load()); }
// Holds the GUI thread, as a long paint would, until the detector has a
// full backlog of clicks waiting for it: on a busy machine the main window
// may otherwise keep pace, and the presses would meet no backlog at all.
bool BacklogFull()
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (PendingClicks().load() <= MaxPendingClicks) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

using InputDuringFastRun = DisplayAppFixture;

TEST_F(InputDuringFastRun, TheDetectionMenuOpensAndItsStopEndsTheRunAheadOfTheWaitingClicks)
{
    auto app = StartApp();
    app->MainFrame()->show(plat::ShowCommand::Normal);
    QMainWindow* window = MainWindowWidget();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(LoopUntil([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
    QMenuBar& bar = *window->menuBar();
    QAction* title = MenuTitle(bar, "&Detection");
    ASSERT_TRUE(title && title->menu());
    QMenu& menu = *title->menu();
    QAction* stop = CommandItem(menu, kStopCommand);
    ASSERT_NE(stop, nullptr);

    // A minute of recording, far more clicks than the main window stores
    // before the presses: it is the one that falls behind.
    StartRun(*app, e2e::PlanRecording(kRate, 60 * kRate, 60 * kRate / kSpacing - 200, kSpacing), "fast.wav");
    // The detector holds with a full backlog waiting for the main window.
    ASSERT_TRUE(LoopUntil([] { return Stored() >= 20; }));
    ASSERT_TRUE(BacklogFull());

    // The menu opens before the clicks posted ahead of the press are handled.
    const std::uint32_t postedBeforeOpen = Posted();
    std::optional<std::uint32_t> storedAtOpen;
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&] { storedAtOpen = Stored(); });
    PostClick(bar, bar.actionGeometry(title));
    ASSERT_TRUE(LoopUntil([&] { return storedAtOpen && menu.isVisible(); }));
    EXPECT_LT(*storedAtOpen, postedBeforeOpen);
    ASSERT_EQ(app->GetMode(), 2) << "the run ended before the menu opened";

    // Its Stop, chosen with the backlog full again, is taken as soon.
    ASSERT_TRUE(BacklogFull());
    const std::uint32_t postedBeforeStop = Posted();
    std::optional<std::uint32_t> storedAtStop;
    std::optional<std::uint32_t> postedAtStop;
    QObject::connect(stop, &QAction::triggered, &menu, [&] {
        storedAtStop = Stored();
        postedAtStop = Posted();
    }, Qt::DirectConnection);
    PostClick(menu, menu.actionGeometry(stop));
    ASSERT_TRUE(LoopUntil([&] { return storedAtStop && app->GetMode() == 1 && !g_DetectionThread; }));
    EXPECT_LT(*storedAtStop, postedBeforeStop);

    // The run ended there: stopped by the user, with every click posted
    // before the Stop stored. The command waits behind the clicks posted
    // ahead of it, while the detector posts at most a backlog (and the
    // rest of its block) more.
    EXPECT_EQ(PendingClicks().load(), 0);
    const std::uint32_t clicksPerBlock = kRate / 10 / kSpacing + 1;
    EXPECT_GE(Stored(), *postedAtStop);
    EXPECT_LE(Stored(), *postedAtStop + MaxPendingClicks + clicksPerBlock);
    EXPECT_EQ(g_SectionTime.endReason, EndUserStop);
    EXPECT_LT(g_SectionTime.durationSamples, 50 * kRate);
    EXPECT_EQ(g_FileClickCount, Stored()) << "every stored click is in the click file";
    EXPECT_TRUE(DiscardClickFile(*app->MDIClient()));
}

} // namespace
