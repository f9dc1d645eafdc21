// The recent-files list in the main ini file: newest first, no duplicates,
// ten at most, and nothing added while text output runs (mode 2048); the
// File menu shows the list and opens the chosen entry.
#include "AppTestSupport.h"

#include "app/RecentFiles.h"
#include "model/CommandIds.h"
#include "model/ConfigurationName.h"
#include "platform/ui/Frame.h"
#include "platform/ui/StandardCommands.h"

#include <filesystem>

namespace {

using RecentFileList = AppFixture;

TEST_F(RecentFileList, NewestFirstWithoutDuplicatesTenAtMost)
{
    RecentFiles recent("VelmoraClick.ini", 10);
    for (int i = 1; i <= 12; ++i)
        recent.Add("/data/f" + std::to_string(i) + ".clk");
    recent.Add("/data/f5.clk");
    auto entries = recent.Entries();
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries[0], "/data/f5.clk");
    EXPECT_EQ(entries[1], "/data/f12.clk");
    EXPECT_EQ(entries[8], "/data/f4.clk");
    EXPECT_EQ(entries[9], "/data/f3.clk");
    EXPECT_EQ(recent.GetMenuText(1), "/data/f12.clk");
    EXPECT_EQ(recent.GetMenuText(10), "");
    EXPECT_TRUE(std::filesystem::exists(home_ / "VelmoraClick.ini"));
}

TEST_F(RecentFileList, ApplicationKeepsItInTheConfigurationsIniFile)
{
    SetConfigurationName("ship1");
    auto app = StartApp();
    app->SaveMruChoice("/data/a.clk");
    app->SetMode(2048);
    app->SaveMruChoice("/data/b.clk");
    app->SetMode(1);
    EXPECT_EQ(app->Recent().Entries(), std::vector<std::string>{"/data/a.clk"});
    EXPECT_TRUE(std::filesystem::exists(home_ / "VelmoraClick_ship1.ini"));
}

TEST_F(RecentFileList, FileMenuShowsTheListAndOpensTheChosenFile)
{
    {
        RecentFiles recent(IniFileName(), 10);
        recent.Add("/data/kept.clk");   // from an earlier run: shown at start
    }
    auto app = StartApp();
    plat::Frame& frame = *app->MainFrame();
    EXPECT_EQ(frame.commandText(CmMruFirstId), "&1 /data/kept.clk");

    app->SaveMruChoice("/data/R&D/missing.clk");
    EXPECT_EQ(frame.commandText(CmMruFirstId), "&1 /data/R&&D/missing.clk");
    EXPECT_EQ(frame.commandText(CmMruFirstId + 1), "&2 /data/kept.clk");
    EXPECT_EQ(frame.commandText(CmMruFirstId + 2), "");
    for (int i = 3; i <= 10; ++i)
        app->SaveMruChoice("/data/f" + std::to_string(i) + ".clk");
    EXPECT_EQ(frame.commandText(CmMruLastId), "1&0 /data/kept.clk");

    // Choosing an entry opens that file (missing here, so the open complains).
    const std::size_t before = Shown().size();
    ASSERT_TRUE(frame.chooseCommand(CmMruLastId - 1));
    ASSERT_TRUE(RunUntil(*app, [&] { return Shown().size() > before; }));
    EXPECT_EQ(Shown().back(), "File Open|Error opening file /data/R&D/missing.clk. \nNo such file or directory.");
}

} // namespace
