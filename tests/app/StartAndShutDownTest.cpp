// The defaults file read, checked and rewritten at start; closing refused
// while the acquisition runs; the closing order; the About dialog.
#include "AppTestSupport.h"

#include "acquisition/AdcThread.h"
#include "app/SonadexAboutDlg.h"
#include "app/SonadexMDIClient.h"
#include "identification/MatlabEngine.h"
#include "model/DefaultsFile.h"
#include "model/SettingsBlocks.h"
#include "platform/ui/WindowGrab.h"
#include "platform/ui/private/WidgetRegistry.h"
#include "resources/AboutDialog.h"
#include "session/ClickIdSettings.h"
#include "session/EventDatabase.h"
#include "tests/identification/MatlabTestSupport.h"
#include "tests/support/EffortTestSupport.h"

#include <QWidget>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <utility>

namespace {

using StartAndShutDown = AppFixture;

std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST_F(StartAndShutDown, DefaultsFileAtStart)
{
    const auto defaults = home_ / "SDXDefs.dat";
    {
        auto app = StartApp();   // no defaults file yet
        EXPECT_EQ(Shown(), std::vector<std::string>{"Velmora Click|Creating VelmoraClick defaults file"});
    }
    ASSERT_EQ(std::filesystem::file_size(defaults), 1987u);
    const std::string complete = FileBytes(defaults);

    answers_->clear();
    {
        auto app = StartApp();   // complete: read silently, left as it is
        EXPECT_TRUE(Shown().empty());
    }
    EXPECT_EQ(FileBytes(defaults), complete);

    // A file from a build without the section-time block, holding a changed
    // trigger block: every block goes back to its defaults.
    std::filesystem::remove(defaults);
    const std::uint32_t rate = g_InputWaveFormat.samplesPerSec;
    g_InputWaveFormat.samplesPerSec = 96000;
    ASSERT_EQ(SaveAllDefaultSettings(kDefaultsFileMask & ~0x40u), kDefaultsFileMask & ~0x40u);
    g_InputWaveFormat.samplesPerSec = rate;
    const std::string older = FileBytes(defaults);
    answers_->clear();
    {
        auto app = StartApp();
        EXPECT_EQ(Shown(), std::vector<std::string>{
                               "Velmora Click|Default settings structures have changes .... \nupdating defaults file"
                               "\nThe old file is kept as " + (home_ / "SDXDefs.dat.bak").string()});
        const std::uint32_t now = g_InputWaveFormat.samplesPerSec;
        EXPECT_EQ(now, 44100u);
    }
    // Rewritten whole, with the defaults; the older file kept beside it.
    EXPECT_EQ(FileBytes(home_ / "SDXDefs.dat.bak"), older);
    EXPECT_EQ(std::filesystem::file_size(defaults), 1987u);
    g_InputWaveFormat.samplesPerSec = 8000;
    EXPECT_EQ(LoadDefaultSettings(kDefaultsFileMask), kDefaultsFileMask);
    const std::uint32_t stored = g_InputWaveFormat.samplesPerSec;
    EXPECT_EQ(stored, 44100u);
}

// A defaults file of 70,000 random bytes is kept beside as it was, and the
// file written in its place is exactly the new record: nothing of the old
// bytes stays behind it.
TEST_F(StartAndShutDown, ADamagedDefaultsFileIsReplacedByExactlyTheNewRecord)
{
    const auto defaults = home_ / "SDXDefs.dat";
    std::string junk(70000, '\0');
    std::mt19937 random(62);
    for (char& byte : junk)
        byte = static_cast<char>(random());
    std::ofstream(defaults, std::ios::binary) << junk;
    {
        auto app = StartApp();
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_NE(Shown().front().find("\nThe old file is kept as " + (home_ / "SDXDefs.dat.bak").string()),
                  std::string::npos)
            << Shown().front();
    }
    EXPECT_EQ(FileBytes(home_ / "SDXDefs.dat.bak"), junk);
    EXPECT_EQ(std::filesystem::file_size(defaults), 1987u);
    EXPECT_EQ(LoadDefaultSettings(kDefaultsFileMask), kDefaultsFileMask);
}

// The click identification file in the settings folder claims two thousand
// million energy-band types and fifty million Matlab types but holds two
// and one: on a first start the settings are made as the program's entry
// makes them, the main window comes, the user is told each count once,
// naming the file, and the types the file holds are in use.
TEST_F(StartAndShutDown, AClickIdCountBeyondItsFileIsToldAtStartAndTheTypesHeldAreUsed)
{
    const auto file = home_ / "SDXClickID.ini";
    std::ofstream(file) << "[Click Identification]\nId Scheme=1\n"
                           "[ClickIdNormal]\nCount=2147483647\nType0=Clicks\nType1=Buzz\n"
                           "[ID_Normal_Clicks]\nType=Clicks\nCode=1\n[ID_Normal_Buzz]\nType=Buzz\nCode=2\n"
                           "[MatlabFunction]\nFunction=/opt/c.m\nCount=50000000\n[ID_Matlab_0]\nType=Sperm\n";
    TClickIdSettings settings;
    TClickIdSettings* const saved = std::exchange(g_ClickIdSettings, &settings);
    auto app = StartApp();
    EXPECT_TRUE(plat::widgetOf(app->MainFrame()->handle())->isVisible());
    const std::string told = "Click Identification|The click identification file " + file.string() + " gives Count=";
    EXPECT_EQ(Shown(), (std::vector<std::string>{
                           "Velmora Click|Creating VelmoraClick defaults file",
                           told + "2147483647 in [ClickIdNormal], but holds 2 types: the types it holds are used",
                           told + "50000000 in [MatlabFunction], but holds 1 type: the types it holds are used"}));
    ASSERT_EQ(settings.normalTypes.size(), 2u);
    EXPECT_EQ(settings.normalTypes[1]->Type, "Buzz");
    ASSERT_EQ(settings.matlabTypes.size(), 1u);
    EXPECT_EQ(settings.matlabTypes[0]->Type, "Sperm");
    EXPECT_EQ(settings.GetTypeName(2), "Buzz");
    app.reset();
    g_ClickIdSettings = saved;
}

// An open event database and a running Matlab engine (simulated): the
// database closes when the program agrees to close, the engine with the
// main window after it.
TEST_F(StartAndShutDown, ClosingWaitsForTheAcquisitionAndClosesInOrder)
{
    matlabtest::SimulatedMatlab matlab;
    auto app = StartApp();
    effort_test::ConfigureOdbc(home_ / "odbc");
    ASSERT_TRUE(OpenEventDatabase(app->MDIClient()->handle(), (home_ / "events.db").string()));
    ASSERT_NE(GetMatlabEngine(0), nullptr);
    const std::vector<std::string> engineOpen{"engOpen"};
    answers_->clear();

    g_AdcStatus = 1;   // acquisition running: nothing is closed
    app->MainFrame()->closeWindow();
    EXPECT_EQ(Shown(), std::vector<std::string>{"Velmora Click|ADC is still running"});
    EXPECT_EQ(IsDatabaseClosed(), 0);
    EXPECT_EQ(matlab.Calls(), engineOpen);
    EXPECT_TRUE(g_AdcThreadHandle);

    g_AdcStatus = 0;
    app->MainFrame()->closeWindow();
    EXPECT_FALSE(g_AdcThreadHandle) << "the acquisition thread was joined";
    EXPECT_EQ(g_AdcThreadId.load(), 0u);
    EXPECT_EQ(IsDatabaseClosed(), 2);
    EXPECT_EQ(matlab.Calls(), engineOpen) << "the engine outlives the event database";
    app.reset();
    // The effort database's closing is shown by its own tests.
    EXPECT_EQ(matlab.Calls(), (std::vector<std::string>{"engOpen", "engClose"}));
    EXPECT_EQ(GetMatlabEngine(0), nullptr);
}

TEST_F(StartAndShutDown, AboutDialogShowsTheVersionResource)
{
    auto app = StartApp();
    {
        TSonadexAboutDlg about(app->MainFrame()->handle(), res::ProgramVersionInfo());
        about.showModeless();
        EXPECT_EQ(about.caption(), "About Velmora Click");
        EXPECT_EQ(about.text(res::AboutVersionStatic), "VelmoraClick Version 1.0.0");
        EXPECT_EQ(about.text(res::AboutCopyrightStatic), "");
        RunUntil(*app, [] { return false; }, std::chrono::milliseconds(200));
        EXPECT_TRUE(plat::grabWindowToPng(about.handle(), std::string(VELMORA_BUILD_DIR) + "/app_about.png"));
    }
    const res::VersionInfo none;
    TSonadexAboutDlg about(app->MainFrame()->handle(), none);
    about.setupWindow();
    EXPECT_EQ(about.text(res::AboutVersionStatic), "Version");
    EXPECT_EQ(about.text(res::AboutSpecialBuildStatic), "");
}

} // namespace
