// The main window's keys (accelerator table 100): each is shown beside its
// menu item, and each key pressed in the main window runs its command.
#include "AppTestSupport.h"

#include "app/SonadexMDIClient.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PressKeys.h"
#include "resources/MainMenu.h"
#include "tests/support/MainMenuClicks.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

namespace {

// Checks the accelerator table against the expected keys and command ids, then presses the keys in
// one running program and waits for the effect of each. The presses form a chain: the file made by
// the first is saved by the second and closed by the third, so their order matters. The key that
// hides the window comes last.
class KeyboardShortcuts : public AppFixture {
protected:
    void TearDown() override
    {
        // The test changes global settings, which outlive the fixture object.
        ResetAllSettings();
        AppFixture::TearDown();
    }
};

TEST_F(KeyboardShortcuts, EachIsShownBesideItsItemAndRunsItsCommand)
{
    auto app = StartApp();
    plat::Frame& frame = *app->MainFrame();
    const std::string folder = (home_ / "clicks").string();
    std::snprintf(g_FileOptionParams.folder, sizeof g_FileOptionParams.folder, "%s", folder.c_str());
    g_OutputFolder = folder;

    // New, Open, Save, Close, Exit, Help contents.
    const std::pair<const char*, std::uint32_t> table[] = {
        {"Ctrl+N", 1}, {"Ctrl+O", 2}, {"Ctrl+S", 4}, {"Ctrl+W", 3}, {"Ctrl+Q", 24310}, {"F1", 24480},
    };
    // Equal sizes are required first, since the loop indexes both tables with the same i.
    ASSERT_EQ(res::MainAccelerators().size(), std::size(table));
    for (std::size_t i = 0; i < std::size(table); ++i) {
        EXPECT_STREQ(res::MainAccelerators()[i].keys, table[i].first);
        EXPECT_EQ(res::MainAccelerators()[i].id, table[i].second);
        EXPECT_EQ(frame.commandKeys(table[i].second), table[i].first);
    }
    QMainWindow* window = mainmenu::MainWindowWidget();
    ASSERT_NE(window, nullptr);
    QAction* fileTitle = mainmenu::MenuTitle(*window->menuBar(), "&File");
    QMenu* fileMenu = fileTitle ? fileTitle->menu() : nullptr;
    ASSERT_NE(fileMenu, nullptr);

    // Each key runs its command, seen by what the command does.
    auto press = [&](const char* keys, const std::function<bool()>& done) {
        SCOPED_TRACE(keys);
        // A failed assertion here leaves only the lambda, so the test goes on to the next key.
        ASSERT_TRUE(plat::pressKeys(frame.handle(), keys));
        EXPECT_TRUE(RunUntil(*app, done));
    };
    press("Ctrl+N", [] { return g_ClickFile != nullptr; });
    const std::string finalName = g_ClickFileFinalName;
    // The two names must differ now, or the wait after Ctrl+S would be satisfied without any save.
    ASSERT_NE(g_ClickFilePath, finalName);
    press("Ctrl+S", [&] { return g_ClickFilePath == finalName; });   // a new file takes its final name
    press("Ctrl+W", [] { return g_ClickFile == nullptr; });          // no section yet: closed without a question
    EXPECT_FALSE(std::filesystem::exists(finalName));
    // The answer is queued before the key, ready for when the command asks for a file; the
    // recorded request shows that it ran.
    answers_->answerFile(std::nullopt);
    press("Ctrl+O", [&] { return !answers_->fileRequests().empty(); });
    // Emptied so that only a message caused by F1 can end the next wait.
    answers_->clear();
    press("F1", [&] { return !Shown().empty(); });
    EXPECT_EQ(Shown(), std::vector<std::string>{"Velmora Click|Help is not installed"});

    fileMenu->popup(window->mapToGlobal(QPoint(0, 0)));
    // The condition is never true, so events run for the full 100 ms and the menu can paint before
    // the grab.
    RunUntil(*app, [] { return false; }, std::chrono::milliseconds(100));
    EXPECT_TRUE(fileMenu->grab().save(QString(VELMORA_BUILD_DIR) + "/app_file_menu_shortcuts.png"));
    fileMenu->hide();

    press("Ctrl+Q", [&] { return !window->isVisible(); });
}

} // namespace
