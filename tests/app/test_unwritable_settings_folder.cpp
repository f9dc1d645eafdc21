// The first start with a settings folder the program may not write (made
// read-only, or not there under a folder that is): one box says so, naming
// the folder and the reason, and that settings will not be kept; settings
// changed through the menu then tell nothing more; at Exit each settings
// file that could not be kept is named once, with its reason.
#include "DisplayAppFixture.h"

#include "model/CommandIds.h"
#include "model/OpenFileState.h"
#include "platform/ui/Frame.h"
#include "platform/ui/StandardCommands.h"
#include "tests/support/UserFilePermissions.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

namespace fs = std::filesystem;
class UnwritableSettingsFolder : public DisplayAppFixture {
protected:
    // Starts with the settings in `settings` while `locked` is read-only,
    // changes the settings, exits, and checks what was told.
    void StartChangeAndExit(const fs::path& settings, const fs::path& locked);
};

TEST_F(UnwritableSettingsFolder, OneBoxAtStartNoneAtChangesEachFileOnceAtExit)
{
    const fs::path settings = home_ / "settings";
    fs::create_directories(settings);
    StartChangeAndExit(settings, settings);
    EXPECT_TRUE(fs::is_empty(settings));
}

// A new user's settings folder that cannot be made: the reason is why the
// folder above it may not be written, not that the folder is missing.
TEST_F(UnwritableSettingsFolder, AFolderThatCannotBeMadeIsToldWithTheReasonOfTheFolderAboveIt)
{
    const fs::path locked = home_ / "readonly";
    fs::create_directories(locked);
    const fs::path settings = locked / ".config" / "velmoraclick";
    StartChangeAndExit(settings, locked);
    EXPECT_FALSE(fs::exists(locked / ".config"));
}

void UnwritableSettingsFolder::StartChangeAndExit(const fs::path& settings, const fs::path& locked)
{
    ::setenv("VELMORA_HOME", settings.c_str(), 1);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    {
        const UserFilePermissions asUser;
        auto app = StartApp();
        EXPECT_EQ(Shown(), std::vector<std::string>{"Error|Trouble writing default file\nThe settings folder " +
                                                    settings.string() +
                                                    " cannot be written: Permission denied\nThe built-in settings are "
                                                    "used; settings changed now will not be kept."});

        // Two changes of every setting: only their questions are shown.
        answers_->clear();
        plat::Frame& frame = *app->MainFrame();
        for (std::uint32_t restore : {CmRestoreSpermWhaleId, CmRestorePorpoiseId}) {
            answers_->answerBox(plat::IDYES);
            ASSERT_TRUE(frame.chooseCommand(restore));
            ASSERT_TRUE(RunUntil(*app, [&] { return answers_->shown().size() >= 1; }));
            app->processEvents();
            EXPECT_EQ(Shown(), std::vector<std::string>{
                                   "Velmora Click|Are you sure you want to restore all default programme settings ?"});
            answers_->clear();
        }

        // A new click file (kept elsewhere), then Exit: the program's ending
        // names what it cannot keep, each file once, with why.
        ASSERT_TRUE(NewClickFileAtHome(*app->MDIClient()));
        answers_->clear();
        ASSERT_TRUE(frame.chooseCommand(plat::CmExit));
        ASSERT_TRUE(RunUntil(*app, [&] { return !g_ClickFile; }));
        app->TermInstance();
    }
    fs::permissions(locked, fs::perms::owner_all);

    const std::vector<std::string> atExit = Shown();
    ASSERT_FALSE(atExit.empty());
    std::map<std::string, int> named;
    for (const std::string& box : atExit) {
        EXPECT_NE(box.find("\nPermission denied"), std::string::npos) << box;
        const std::size_t at = box.find(settings.string());
        ASSERT_NE(at, std::string::npos) << box;
        ++named[box.substr(at, box.find('\n', at) - at)];
    }
    EXPECT_EQ(named[(settings / "SDXDefs.dat").string()], 1) << testing::PrintToString(atExit);
    for (const auto& [file, times] : named)
        EXPECT_EQ(times, 1) << file;
}

} // namespace
