// File names the main ini file cannot hold: a recording whose name holds a
// line break gives a click file of that name. Closed, or ended with the
// program, it is left out of the recent-files list, and the list is
// written as before, telling nothing.
#include "DisplayAppFixture.h"

#include "app/RecentFiles.h"
#include "app/RunControl.h"
#include "model/CommandIds.h"
#include "model/ConfigurationName.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "platform/files/IniFile.h"
#include "platform/files/SettingsFolder.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PressKeys.h"

namespace {

namespace fs = std::filesystem;

using OddFileNames = DisplayAppFixture;

TEST_F(OddFileNames, AClickFileNameWithALineBreakIsLeftOutOfTheRecentList)
{
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    plat::Frame& frame = *app->MainFrame();
    const fs::path clicks = home_ / "clicks";
    // Runs the recording into its own click file, as Start and the end of
    // the recording do, and ends with the keys; the click file's path.
    const auto run = [&](const std::string& name, const char* keys) {
        e2e::WriteWav(home_ / (name + ".wav"), e2e::PlanRecording(44100, 3 * 44100, 10, 4410));
        e2e::UseDirectWavInput(home_ / (name + ".wav"), clicks.string());
        EXPECT_EQ(client.OpenWavFile(), 0);
        frame.routeCommand(CmStartId);
        EXPECT_TRUE(RunUntil(*app, [&] {
            return app->GetMode() == 1 && !g_DetectionThread && g_CurrentSection && !client.NewFile;
        }));
        const std::string path = g_ClickFilePath;
        EXPECT_EQ(fs::path(path).filename().string(), name + ".clk");
        EXPECT_TRUE(plat::pressKeys(frame.handle(), keys));
        EXPECT_TRUE(RunUntil(*app, [] { return !g_ClickFile; }));
        EXPECT_TRUE(fs::exists(path));
        return path;
    };
    const std::string plain = run("plain", "Ctrl+W");
    const std::size_t shown = Shown().size();
    run("odd\rname", "Ctrl+W");
    const std::string later = run("later", "Ctrl+W");
    EXPECT_EQ(frame.commandText(CmMruFirstId), "&1 " + later);
    run("odd\nname", "Ctrl+Q");
    EXPECT_EQ(Shown().size(), shown) << Shown().back();
    EXPECT_EQ(RecentFiles(IniFileName(), 10).Entries(), (std::vector<std::string>{later, plain}));
}

} // namespace
