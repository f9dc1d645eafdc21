// The effort logging in runs of the program from a WAV file, read back from
// the SQLite file: the "Start" row, status rows on timer 104 (driven by the
// test's clock), the "Stop" row at the end of the data, a database file that
// is missing at first, ODBC that is not installed, and the three switches.
#include "../platform_audio/SoundTestSupport.h"
#include "DisplayAppFixture.h"
#include "tests/support/EffortTestSupport.h"
#include "WaitingClicks.h"
#include "acquisition/DetectionMessages.h"
#include "acquisition/DetectionThread.h"

#include "app/RunControl.h"
#include "model/DefaultsFile.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageCore.h"
#include "platform/ipc/Deadline.h"
#include "platform/ui/Frame.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WindowGrab.h"
#include "session/EffortDatabase.h"
#include "session/OdbcLoader.h"
#include "tests/support/TestDrivenClock.h"

#include <array>
#include <thread>

namespace {

namespace fs = std::filesystem;
using effort_test::EffortFile;
using effort_test::EffortRow;

using testclock::TestDrivenClock;

constexpr std::uint32_t StatusPeriodMs = 8000;

class EffortLoggingRun : public DisplayAppFixture {
protected:
    void SetUp() override
    {
        DisplayAppFixture::SetUp();
        effort_test::ConfigureOdbc(home_ / "odbc");
        installOdbcLoader(nullptr);
        previousClock_ = plat::installClock(clock_);
    }
    void TearDown() override
    {
        CloseEffortDatabase();
        installOdbcLoader(nullptr);
        plat::installClock(previousClock_);
        DisplayAppFixture::TearDown();
    }

    // Direct input from a generated recording with click files in their own
    // folder, and the effort switches (offsets 260, 261, 262) for a database
    // file, stored in the defaults file for the program to start from.
    void PrepareRun(const std::string& name, std::uint32_t seconds, const fs::path& database,
                    std::array<std::uint8_t, 3> switches = {1, 0, 0})
    {
        const fs::path wav = home_ / (name + ".wav");
        e2e::WriteWav(wav, e2e::PlanRecording(44100, seconds * 44100 + 777, seconds * 5, 8009));
        e2e::UseDirectWavInput(wav, (home_ / name).string());
        std::snprintf(g_StatusDbParams.path, sizeof g_StatusDbParams.path, "%s", database.c_str());
        g_StatusDbParams.loggingOn = switches[0];
        g_StatusDbParams.switch2 = switches[1];
        g_StatusDbParams.switch3 = switches[2];
        ASSERT_EQ(SaveAllDefaultSettings(kDefaultsFileMask), kDefaultsFileMask);
    }

    // Starts the run and waits for the end of the data.
    void RunToTheEnd(TSonadexApp& app)
    {
        TSonadexMDIClient& client = *app.MDIClient();
        ASSERT_EQ(client.OpenWavFile(), 0);
        client.CmStart();
        ASSERT_TRUE(g_DetectionThread);
        WaitForTheEnd(app);
    }
    static void WaitForTheEnd(TSonadexApp& app)
    {
        ASSERT_TRUE(RunUntil(app, [&] { return !app.MDIClient()->NewFile && !g_DetectionThread && app.GetMode() == 1; },
                             std::chrono::seconds(60)));
    }
    // One period of timer 104, and what it posts handled.
    void Tick(TSonadexApp& app)
    {
        clock_->advance(StatusPeriodMs);
        app.processEvents();
        app.processEvents();
    }
    static std::string Message(TSonadexApp& app) { return app.MainFrame()->statusBar().shownMessage(); }

    std::shared_ptr<TestDrivenClock> clock_ = std::make_shared<TestDrivenClock>();
    std::shared_ptr<plat::Clock> previousClock_;
};

TEST_F(EffortLoggingRun, ARunWritesStartStatusRowsEveryPeriodAndStopAtTheEndOfTheData)
{
    const EffortFile database(home_ / "effort.db");
    database.Create(42);
    PrepareRun("survey", 30, database.Path());
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    ASSERT_EQ(client.OpenWavFile(), 0);

    // The run is held for the first periods, as a main window that has too
    // many clicks waiting holds it: from its first block on, detection stops
    // once five clicks wait (the main thread takes none until the first
    // period), and then stays held until the periods are counted, so that
    // they fall within the run however fast detection is and however late
    // this thread gets to run.
    WaitingClicks fiveWaiting(MaxPendingClicks - 4);
    client.CmStart();
    ASSERT_TRUE(g_DetectionThread);
    const std::string path = g_ClickFilePath;
    EXPECT_EQ(database.EffortRows(), (std::vector<EffortRow>{{"Start", 42, path}}));
    EXPECT_EQ(database.StatusRows(), 1);
    ASSERT_TRUE(plat::waitFor([] { return PendingClicks().load() > MaxPendingClicks; }, std::chrono::seconds(120)))
        << "five clicks never came";
    WaitingClicks held(1 << 20);

    // One status row per period while the run goes on; none after its Stop.
    // Once released, the rest of the run takes what real time it needs; the
    // periods are spread over it, so that the rows stay few however slow
    // detection is.
    int periods = 0;
    bool grabbed = false;
    const plat::Deadline runLimit(std::chrono::minutes(3));
    for (bool stopped = false; !stopped;) {
        if (periods == 2) {
            held.Release();
            fiveWaiting.Release();
        }
        if (periods > 2)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_FALSE(runLimit.expired()) << "the run never ended";
        Tick(*app);
        stopped = database.EffortRows().size() > 1;
        const int rows = database.StatusRows();
        if (stopped) {
            EXPECT_TRUE(rows == 1 + periods || rows == 2 + periods) << rows;
            break;
        }
        ++periods;
        EXPECT_EQ(rows, 1 + periods);
        if (!grabbed && app->GetMode() == 2 && g_CurrentSection && g_CurrentSection->clicks >= 5) {
            EXPECT_EQ(Message(*app), "Database OK");
            EXPECT_TRUE(plat::grabWindowToPng(app->MainFrame()->handle(),
                                              std::string(VELMORA_BUILD_DIR) + "/app_effort_logging_run.png"));
            grabbed = true;
        }
    }
    EXPECT_GE(periods, 2) << "the run was too short to show the periods";
    EXPECT_TRUE(grabbed);
    WaitForTheEnd(*app);
    const int rows = database.StatusRows();
    for (int period = 0; period < 3; ++period)
        Tick(*app);
    EXPECT_EQ(database.StatusRows(), rows) << "timer 104 stopped with the run";
    EXPECT_EQ(database.EffortRows(), (std::vector<EffortRow>{{"Start", 42, path}, {"Stop", 42, path}}));
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(client.CloseClickFile());
}

TEST_F(EffortLoggingRun, AMissingFileCostsNothingWhileRetriedAndIsWrittenOnceItAppears)
{
    const EffortFile database(home_ / "later.db");
    PrepareRun("later", 4, database.Path());
    ASSERT_TRUE(OdbcAvailable());
    effort_test::CountHandles(odbcLoader()->Functions());
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    EXPECT_EQ(effort_test::LiveHandles(), 0) << "the open at set-up failed";

    // Timer 104 retries the open every period.
    plat::setTimer(client.handle(), TimerEffortStatus, StatusPeriodMs);
    const int descriptors = effort_test::OpenDescriptors();
    for (int tick = 0; tick < 100; ++tick)
        Tick(*app);
    plat::killTimer(client.handle(), TimerEffortStatus);
    EXPECT_EQ(Message(*app), "Can't open database");
    EXPECT_EQ(effort_test::LiveHandles(), 0);
    EXPECT_EQ(effort_test::OpenDescriptors(), descriptors);
    EXPECT_FALSE(fs::exists(database.Path())) << "no empty file is made";

    database.Create(9);
    RunToTheEnd(*app);
    const std::vector<EffortRow> rows = database.EffortRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (EffortRow{"Start", 9, rows[0].fileName}));
    EXPECT_EQ(rows[1], (EffortRow{"Stop", 9, rows[0].fileName}));
    EXPECT_EQ(database.StatusRows(), 1);
    EXPECT_TRUE(Shown().empty());

    // Closing the main window closes the database.
    EXPECT_GT(effort_test::LiveHandles(), 0);
    app->MainFrame()->closeWindow();
    EXPECT_EQ(effort_test::LiveHandles(), 0);
}

TEST_F(EffortLoggingRun, AStartThatFailsGivesItsStartRowAStopAndStopsTheStatusRows)
{
    const EffortFile database(home_ / "effort.db");
    database.Create(6);
    soundtest::SoundConfig::get();
    PrepareRun("unopened", 2, database.Path());
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    // A sound card that cannot be opened: the device cannot start.
    g_InputDeviceParams.deviceType = 1;
    g_InputDeviceParams.deviceNumber =
        static_cast<std::uint32_t>(soundtest::deviceNumber(plat::AudioDirection::Input, "velmora_missing"));
    client.CmStart();
    EXPECT_FALSE(g_DetectionThread);
    EXPECT_TRUE(RunUntil(*app, [&] { return !Shown().empty(); })) << "the driver said why";
    const std::string path = g_ClickFilePath;
    EXPECT_EQ(database.EffortRows(), (std::vector<EffortRow>{{"Start", 6, path}, {"Stop", 6, path}}));
    Tick(*app);
    EXPECT_EQ(database.StatusRows(), 1);
    EXPECT_FALSE(g_ClickFile) << "the file made for the run is gone with it";
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Another program holds the file locked when a run starts: the run goes on,
// "Poor request" names the file once, and the "Start" row, kept, is written
// once the lock has gone, before the "Stop" row.
TEST_F(EffortLoggingRun, AStartRowThatMeetsALockIsWrittenOnceTheLockHasGone)
{
    const EffortFile database(home_ / "locked.db");
    database.Create(12);
    PrepareRun("locked", 4, database.Path());
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    ASSERT_EQ(client.OpenWavFile(), 0);
    std::string path;
    WaitingClicks held(1 << 20);   // the run waits until the rows are looked at
    {
        const effort_test::LockedFile lock(database.Path());
        client.CmStart();
        ASSERT_TRUE(g_DetectionThread);
        path = g_ClickFilePath;
        Tick(*app);
        EXPECT_EQ(Message(*app), "Can't write to database");
    }
    Tick(*app);
    EXPECT_EQ(database.EffortRows(), (std::vector<EffortRow>{{"Start", 12, path}}));
    EXPECT_EQ(database.StatusRows(), 1);
    held.Release();
    WaitForTheEnd(*app);
    EXPECT_EQ(database.EffortRows(), (std::vector<EffortRow>{{"Start", 12, path}, {"Stop", 12, path}}));
    const std::vector<std::string> shown = Shown();
    ASSERT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
    EXPECT_EQ(shown[0].rfind("Error|Poor request\n" + database.Path().string() + ": ", 0), 0u) << shown[0];
    EXPECT_TRUE(client.CloseClickFile());
}

// The file is deleted after the program opened it and before a run starts:
// that is said once, naming the file, and the run's rows are kept; once the
// file is there again, the next run writes them before its own.
TEST_F(EffortLoggingRun, RowsOfAFileDeletedBeforeTheStartAreWrittenWhenItIsBack)
{
    const EffortFile database(home_ / "deleted.db");
    database.Create(3);
    PrepareRun("deleted", 2, database.Path());
    auto app = StartApp();
    TSonadexMDIClient& client = *app->MDIClient();
    fs::remove(database.Path());
    const auto run = [&] {
        EXPECT_EQ(client.OpenWavFile(), 0);
        client.CmStart();
        const std::string path = g_ClickFilePath;   // the name the rows carry
        WaitForTheEnd(*app);
        return path;
    };
    const std::string first = run();
    EXPECT_EQ(Shown(), std::vector<std::string>{"Error|The effort database " + database.Path().string() +
                                                " was deleted or replaced while it was open: the \"Start\" and "
                                                "\"Stop\" rows not yet written are kept and written once it can "
                                                "be written"});
    EXPECT_FALSE(fs::exists(database.Path())) << "no empty file is made";
    EXPECT_TRUE(client.CloseClickFile());
    answers_->clear();

    database.Create(4);
    const std::string second = run();
    EXPECT_EQ(database.EffortRows(), (std::vector<EffortRow>{{"Start", 4, first},
                                                             {"Stop", 4, first},
                                                             {"Start", 4, second},
                                                             {"Stop", 4, second}}));
    EXPECT_TRUE(Shown().empty()) << ::testing::PrintToString(Shown());
    EXPECT_TRUE(client.CloseClickFile());
}

TEST_F(EffortLoggingRun, WithoutTheDriverManagerTheStatusBarSaysSoAndTheRunGoesOn)
{
    auto loader = std::make_shared<OdbcLoader>(OdbcLibraryNames{"libvelmora-absent-odbc.so.2", "libodbcinst.so.2"});
    installOdbcLoader(loader);
    PrepareRun("noodbc", 4, home_ / "effort.db");
    auto app = StartApp();
    app->processEvents();
    EXPECT_EQ(Message(*app), "ODBC is not installed");
    RunToTheEnd(*app);
    EXPECT_FALSE(g_ClickFilePath.empty()) << "the clicks were stored";
    EXPECT_EQ(loader->LoadCount(), 1);
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(app->MDIClient()->CloseClickFile());
}

TEST_F(EffortLoggingRun, TheSwitchesDecideWhatIsOpenedAndWritten)
{
    const struct {
        const char* name;
        std::array<std::uint8_t, 3> switches;
        int handlesAtSetUp, statusRows;
    } cases[] = {
        {"all off", {0, 0, 0}, 0, 0},
        // Opened and one status row per start, but no effort rows and
        // nothing on the timer.
        {"second only", {0, 1, 0}, 2, 1},
        {"third only", {0, 0, 1}, 2, 1},
    };
    ASSERT_TRUE(OdbcAvailable());
    effort_test::CountHandles(odbcLoader()->Functions());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EffortFile database(home_ / (std::string(c.name) + ".db"));
        database.Create(1);
        PrepareRun(c.name, 2, database.Path(), c.switches);
        auto app = StartApp();
        TSonadexMDIClient& client = *app->MDIClient();
        EXPECT_EQ(effort_test::LiveHandles(), c.handlesAtSetUp);
        ASSERT_EQ(client.OpenWavFile(), 0);
        client.CmStart();
        if (c.handlesAtSetUp == 0) {
            EXPECT_FALSE(plat::killTimer(client.handle(), TimerEffortStatus)) << "no timer";
        }
        Tick(*app);
        WaitForTheEnd(*app);
        EXPECT_EQ(database.StatusRows(), c.statusRows);
        EXPECT_TRUE(database.EffortRows().empty());
        EXPECT_TRUE(client.CloseClickFile());
        app.reset();
        CloseEffortDatabase();
    }
}

} // namespace
