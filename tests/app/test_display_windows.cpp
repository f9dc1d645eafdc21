// The bearing/time display as the main window makes, feeds and destroys it:
// a run from a WAV file shows each click as it is stored, the click file
// opened again shows its section's clicks, and the display goes exactly
// once however its window goes (file closed, closed by the user, deleted by
// hand, the program's windows destroyed).
#include "DisplayAppFixture.h"
#include "test_end_to_end_recording.h"

#include "app/DisplayWindows.h"
#include "app/RunControl.h"
#include "app/SonadexMDIClient.h"
#include "display/BearingTimeDisplay.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MdiChild.h"
#include "platform/ui/WindowGrab.h"

#include <set>
#include <utility>

namespace {

class DisplayWindowsTest : public DisplayAppFixture {
protected:
    static plat::MdiChild* BearingWindow() { return DisplayWindow(DisplayKind::BearingTime); }
};

TEST_F(DisplayWindowsTest, RunShowsEachClickAsStoredAndTheOpenedFileShowsItsSection)
{
    const e2e::Recording recording = e2e::PlanRecording(44100, 4 * 44100 + 777, 25, 5003);
    e2e::WriteWav(home_ / "t12.wav", recording);
    const std::string folder = (home_ / "clicks").string();
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    e2e::UseDirectWavInput(home_ / "t12.wav", folder);
    ASSERT_EQ(client.OpenWavFile(), 0);
    client.CmStart();
    ASSERT_TRUE(g_ClickFile);
    ASSERT_TRUE(g_BearingDisplay) << "the new file opens the display";
    EXPECT_EQ(g_BearingDisplay->Window(), BearingWindow());

    // Between two turns of the loop the display holds every click stored so
    // far: each one reached it on its way into the file.
    std::set<std::pair<int, std::uint32_t>> seen;
    ASSERT_TRUE(RunUntil(*app, [&] {
        if (g_BearingDisplay && g_CurrentSection)
            seen.emplace(g_BearingDisplay->ClickCount(), g_CurrentSection->clicks);
        return !client.NewFile && !g_DetectionThread && app->GetMode() == 1;
    }, std::chrono::seconds(60)));
    for (const auto& [shown, stored] : seen)
        EXPECT_EQ(static_cast<std::uint32_t>(shown), stored);
    ASSERT_TRUE(g_BearingDisplay);
    EXPECT_EQ(g_BearingDisplay->ClickCount(), static_cast<int>(recording.clicks.size()));
    // How often the count is seen before the end depends on the machine's
    // speed: a fast run may be handled within one turn of the loop.
    EXPECT_FALSE(seen.empty());

    // Closing the file destroys the display and forgets it.
    const std::string stored = g_ClickFilePath;
    ASSERT_TRUE(client.CloseClickFile());
    EXPECT_FALSE(g_BearingDisplay);
    EXPECT_FALSE(BearingWindow());

    // Opened again: a new display, arranged over the top band, loads the
    // section's clicks from the file.
    client.OpenClickFile(stored, true);
    ASSERT_TRUE(g_ClickFile);
    ASSERT_TRUE(g_BearingDisplay);
    plat::MdiChild* window = BearingWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(g_BearingDisplay->Window(), window);
    EXPECT_EQ(g_BearingDisplay->LoadedSection(), 1);
    EXPECT_EQ(g_BearingDisplay->ClickCount(), static_cast<int>(recording.clicks.size()));
    int inMemory = 0;
    for (OldClick* c = OldClick::Oldest(); c; c = c->Newer())
        ++inMemory;
    EXPECT_EQ(inMemory, g_BearingDisplay->ClickCount());
    const ArrangedWindows rects = ArrangeRects(client.width(), client.height(), false);
    EXPECT_EQ(window->width(), rects.bearing.right);
    EXPECT_EQ(window->height(), rects.bearing.bottom);
    app->processEvents();
    EXPECT_TRUE(plat::grabWindowToPng(app->MainFrame()->handle(),
                                      std::string(VELMORA_BUILD_DIR) + "/main_window_bearing_display.png"));

    // While the file is open the display refuses the user's close.
    EXPECT_FALSE(window->close());
    app->processEvents();
    EXPECT_EQ(BearingWindow(), window);
    ASSERT_TRUE(g_BearingDisplay);

    ASSERT_TRUE(client.CloseClickFile());
    EXPECT_FALSE(g_BearingDisplay);
    EXPECT_FALSE(BearingWindow());
    EXPECT_TRUE(client.children().empty());
}

TEST_F(DisplayWindowsTest, TheDisplayGoesOnceHoweverItsWindowGoes)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();

    // Closed by the user (no file open, so the display agrees): gone on the
    // next turn of the loop, and made again by the next Show.
    client.ShowBearingTimeDisplay();
    ASSERT_TRUE(g_BearingDisplay);
    ASSERT_TRUE(BearingWindow());
    EXPECT_TRUE(BearingWindow()->close());
    EXPECT_TRUE(RunUntil(*app, [] { return !g_BearingDisplay; }));
    EXPECT_FALSE(BearingWindow());
    EXPECT_TRUE(client.children().empty());

    // Deleted by hand: its window goes with it.
    client.ShowBearingTimeDisplay();
    ASSERT_TRUE(g_BearingDisplay);
    delete g_BearingDisplay;
    EXPECT_FALSE(g_BearingDisplay);
    EXPECT_FALSE(BearingWindow());
    EXPECT_TRUE(client.children().empty());

    // Destroyed by DestroyDisplays.
    client.ShowBearingTimeDisplay();
    client.DestroyDisplays();
    EXPECT_FALSE(g_BearingDisplay);
    EXPECT_FALSE(BearingWindow());

    // Still open when the program's windows go: the client takes the
    // display with it, pane before frame.
    client.ShowBearingTimeDisplay();
    ASSERT_TRUE(g_BearingDisplay);
    app.reset();
    EXPECT_FALSE(g_BearingDisplay);
}

} // namespace
