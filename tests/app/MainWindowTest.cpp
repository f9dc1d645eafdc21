// The main window as the program builds it: caption, menu 100 with its
// hints, the "Tools" tool bar and its initial state, the status gadgets and
// the mode text; a grab of the whole window for a person to look at.
#include "AppTestSupport.h"

#include "acquisition/windows/InputDeviceName.h"
#include "app/SonadexMDIClient.h"
#include "tests/support/StandInTrace.h"
#include "model/ConfigurationName.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WindowGrab.h"
#include "resources/MainMenu.h"
#include "resources/ToolsToolBar.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

using MainWindow = AppFixture;

TEST_F(MainWindow, FrameMenuToolBarAndStatusBar)
{
    SetConfigurationName("ship1");
    auto app = StartApp();
    plat::Frame& frame = *app->MainFrame();
    EXPECT_EQ(frame.title(), "Velmora Click - ship1");
    EXPECT_EQ(frame.showCommand(), plat::ShowCommand::Maximized);
    EXPECT_EQ(frame.statusBar().shownMessage(), "Idle");

    frame.updateCommands();
    for (const plat::MenuEntry& entry : res::MainMenu())
        if (entry.kind == plat::MenuEntry::Item) {
            EXPECT_EQ(frame.commandText(entry.id), entry.text) << entry.id;
        }
    EXPECT_EQ(frame.hint(1), "Creates a new output file");
    EXPECT_EQ(frame.hint(24482), "About the Sonadex application");
    // Commands whose handlers exist are enabled, the rest greyed.
    for (std::uint32_t id : {24480u, 24481u, 24482u, 24483u, 18000u, 18001u, 24310u, 24361u, 1u, 2u, 51u, 52u, 53u, 54u})
        EXPECT_TRUE(frame.isCommandEnabled(id)) << id;
    // Without a click file its commands are greyed.
    for (std::uint32_t id : {3u, 4u, 5u, 15u, 17u, 21u, 150u})
        EXPECT_FALSE(frame.isCommandEnabled(id)) << id;

    // Tool bar: with no file open New, Open, Start, Stop, the colour
    // schemes and Help can be pressed; colour and storage buttons follow the
    // settings (single train colours, events in the file).
    // Events go to the click file whatever the database does.
    const std::set<std::uint32_t> enabledButtons{1, 2, 51, 52, 23, 24, 25, 19, 24480};
    for (const plat::ToolBarEntry& entry : res::ToolsToolBar())
        if (entry.kind == plat::ToolBarEntry::Button) {
            EXPECT_EQ(frame.isCommandEnabled(entry.id), enabledButtons.count(entry.id) == 1) << entry.id;
        }
    EXPECT_TRUE(frame.isCommandChecked(23));
    EXPECT_FALSE(frame.isCommandChecked(24));
    EXPECT_TRUE(frame.isCommandChecked(19));
    EXPECT_FALSE(frame.isCommandChecked(20));
    EXPECT_TRUE(frame.isCommandChecked(28)) << "Link Codas is linking mode 0";

    std::string device;
    GetInputDeviceName(static_cast<int>(g_InputDeviceParams.deviceType), static_cast<int>(g_InputDeviceParams.deviceNumber),
                       device, 128);
    EXPECT_EQ(frame.gadgetText(res::InputDeviceGadgetId), device + " -  44.1 kHz");
    EXPECT_EQ(frame.gadgetText(res::SectionCountGadgetId), "0/0");
    EXPECT_TRUE(frame.statusBar().hasGadget(GpsGadgetId));
    EXPECT_TRUE(frame.statusBar().hasGadget(NmeaGadgetId));

    app->SetGpsInfo(nullptr);
    EXPECT_EQ(frame.gadgetText(GpsGadgetId), "No GPS Data");
    plat::postMessage(frame.handle(), 1048, 0x400000);
    EXPECT_TRUE(RunUntil(*app, [&] { return frame.gadgetText(NmeaGadgetId) == "DDE Error"; }));
    EXPECT_EQ(frame.gadgetText(GpsGadgetId), "NMEA Error");

    app->SetMode(4096);
    EXPECT_EQ(frame.statusBar().shownMessage(), "Makeing map of click data file");
    EXPECT_TRUE(app->IsBusy());
    app->SetMode(1);

    frame.statusBar().showHint(frame.hint(2));
    RunUntil(*app, [] { return false; }, std::chrono::milliseconds(300));
    const std::string png = std::string(VELMORA_BUILD_DIR) + "/app_main_window.png";
    EXPECT_TRUE(plat::grabWindowToPng(frame.handle(), png));
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

TEST_F(MainWindow, StartupFileIsOpenedAfterSetUp)
{
    // The file does not exist: its opening is tried, with the trailing
    // blank trimmed, and reported.
    auto app = StartApp("a.clk ");
    const std::string refused = "File Open|Error opening file a.clk. \nNo such file or directory.";
    EXPECT_TRUE(RunUntil(*app, [&] { return !Shown().empty() && Shown().back() == refused; }));
    EXPECT_EQ(g_ClickFilePath, "a.clk");
}

TEST_F(MainWindow, HelpWithoutHelpFileSaysSo)
{
    auto app = StartApp();
    app->CmHelpContents();
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().back(), "Velmora Click|Help is not installed");
}

} // namespace
