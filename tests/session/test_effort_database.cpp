// The effort logging database over the real driver manager and the SQLite
// driver: the rows and the GPS reference, a path with a quote, refused opens
// and files that appear later, the data source, reopening, and ODBC that is
// missing or lacks a function.
#include "tests/support/EffortTestSupport.h"

#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "platform/core/MessageCore.h"
#include "platform/core/Seams.h"
#include "session/EffortConnection.h"
#include "session/EffortDatabase.h"
#include "session/SessionMessages.h"
#include "tests/support/OdbcStub.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using effort_test::EffortFile;
using effort_test::EffortRow;

// The owner window: records every MainMsgDbStatus posted to it.
struct StatusRecorder : plat::MessageWindow {
    // Messages with another id are dropped and answered 0 as well, so the record holds database
    // statuses alone, in the order they were delivered.
    plat::LResult handleMessage(std::uint32_t id, plat::WParam code, plat::LParam) override
    {
        if (id == MainMsgDbStatus)
            statuses.push_back(static_cast<int>(code));
        return 0;
    }
    std::vector<int> statuses;
};

// Fills the settings block that the tests rely on when they open without passing a path. snprintf
// cuts a path longer than the field and still ends it with a null.
void UseDatabase(const fs::path& path, std::uint8_t loggingOn = 1)
{
    std::snprintf(g_StatusDbParams.path, sizeof g_StatusDbParams.path, "%s", path.c_str());
    g_StatusDbParams.loggingOn = loggingOn;
}

class EffortDatabase : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side apart, and the serial keeps the
    // fixtures of one process apart: process 4321 gets velmora-effort-4321-1, then -2. The path is
    // only made up here, no folder is created.
    static fs::path NewFolder()
    {
        static int serial = 0;
        return fs::temp_directory_path() /
               ("velmora-effort-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    }

    void SetUp() override
    {
        effort_test::ConfigureOdbc(folder_);
        plat::installUiServices(answers_);
        // Null does not take ODBC away: the next line expects it to be available. The functions
        // handed to CountHandles come from the loader current at that moment, so this must come
        // first.
        installOdbcLoader(nullptr);
        ASSERT_TRUE(OdbcAvailable());
        effort_test::CountHandles(odbcLoader()->Functions());
        owner_.create("effort status");
        UseDatabase(file_.Path());
        g_ClickFilePath = (folder_ / "VLX_100305_120000.clk").string();
    }
    void TearDown() override
    {
        // Closing has to precede the handle count, because an open database rightly holds handles.
        // The owner window goes after it, so the database never outlives the window it posts to.
        CloseEffortDatabase();
        EXPECT_EQ(effort_test::LiveHandles(), 0) << "closing frees every handle";
        g_StatusDbParams = {};
        g_ClickFilePath.clear();
        owner_.destroy();
        installOdbcLoader(nullptr);
        plat::installUiServices(nullptr);
        fs::remove_all(folder_);
    }

    // The statuses posted since the last call.
    std::vector<int> Statuses()
    {
        // The statuses are posted, not sent, so they wait in the queue until it is pumped. Without
        // this a test would read an empty list.
        plat::pumpWaitingMessages();
        return std::exchange(owner_.statuses, {});
    }
    std::vector<std::string> Shown()
    {
        std::vector<std::string> shown;
        for (const auto& box : answers_->shown())
            shown.push_back(box.caption + "|" + box.text);
        // Clearing makes a second call return just the boxes that came after the first, which is
        // how the tests check that a message is said once.
        answers_->clear();
        return shown;
    }

    // Members are initialised in the order they are declared, and file_ is built from folder_, so
    // folder_ must stay above it.
    const fs::path folder_ = NewFolder();
    const EffortFile file_{folder_ / "effort.db"};
    StatusRecorder owner_;
    std::shared_ptr<plat::ScriptedAnswers> answers_ = std::make_shared<plat::ScriptedAnswers>();
};

TEST_F(EffortDatabase, StartRowCarriesTheGpsReferenceAndTheClickFilePath)
{
    // A Settings table without a reference gives -1, while a missing table gives 0 and status 4.
    // The two must stay distinct, since the row is written in both cases.
    const struct {
        const char* name;
        std::optional<std::int32_t> lastGpsRef;
        bool settingsTable;
        std::string clickFile;
        std::int64_t reference;
        std::vector<int> statuses;
        const char* refusal;   // the database's words in "Poor request", when the query fails
    } cases[] = {
        {"empty Settings", std::nullopt, true, "VLX_1.clk", -1, {0}, nullptr},
        {"reference 42", 42, true, "VLX_1.clk", 42, {0}, nullptr},
        {"no Settings table", 42, false, "VLX_1.clk", 0, {4}, "no such table: Settings"},
        // Stored as it is, not spliced into the statement.
        {"quote in the path", 7, true, "O'Neill's 'survey'.clk", 7, {0}, nullptr},
    };
    for (const auto& c : cases) {
        // A file per case, named after it, keeps the rows of one case out of the exact comparison
        // in the next.
        const EffortFile file(folder_ / (std::string(c.name) + ".db"));
        file.Create(c.lastGpsRef, c.settingsTable);
        g_ClickFilePath = (folder_ / c.clickFile).string();
        ASSERT_EQ(OpenEffortDatabase(owner_.handle(), file.Path().string()), 0) << c.name;
        // The result tells of the row, not of the reference: with no Settings table the posted
        // status is 4, yet the "Start" row goes in and this is still 0.
        EXPECT_EQ(LogEffort(1), 0) << c.name;
        EXPECT_EQ(file.EffortRows(), (std::vector<EffortRow>{{"Start", c.reference, g_ClickFilePath}})) << c.name;
        EXPECT_EQ(Statuses(), c.statuses) << c.name;
        const std::vector<std::string> shown = Shown();
        if (!c.refusal) {
            EXPECT_TRUE(shown.empty()) << c.name;
        } else {
            // "Poor request", the file and the database's reason.
            ASSERT_EQ(shown.size(), 1u) << c.name;
            const std::string start = "Error|Poor request\n" + file.Path().string() + ": ";
            EXPECT_EQ(shown[0].substr(0, start.size()), start) << c.name;
            EXPECT_NE(shown[0].find(c.refusal), std::string::npos) << shown[0];
        }
        CloseEffortDatabase();
    }
}

TEST_F(EffortDatabase, RowsOfAClosedDatabaseOpenItAndAreWritten)
{
    file_.Create(5);
    ASSERT_EQ(OpenEffortDatabase(owner_.handle()), 0);
    CloseEffortDatabase();
    // Nothing reopens the database here: the write does so itself, with the path from the settings
    // block. LogEffort below does the same after the second close.
    EXPECT_EQ(WriteVelmoraStatus(), 0);
    EXPECT_EQ(file_.StatusRows(), 1);
    CloseEffortDatabase();
    EXPECT_EQ(LogEffort(2), 0);
    EXPECT_EQ(file_.EffortRows(), (std::vector<EffortRow>{{"Stop", 5, g_ClickFilePath}}));
    // One 0 for each of the two writes; the successful open and the closes add nothing.
    EXPECT_EQ(Statuses(), (std::vector<int>{0, 0}));
}

TEST_F(EffortDatabase, ARefusedOpenFreesItsHandlesAndAFileThatAppearsIsWritten)
{
    // A path with ';' is refused when the connection string is built, so a file appearing there
    // would change nothing and the second half is skipped for it.
    const struct {
        const char* name;
        fs::path path;
        bool canAppear;
    } cases[] = {
        {"missing file", folder_ / "later.db", true},
        {"';' in the path", folder_ / "a;b.db", false},
    };
    for (const auto& c : cases) {
        UseDatabase(c.path);
        EXPECT_EQ(OpenEffortDatabase(owner_.handle()), 1) << c.name;
        EXPECT_TRUE(Statuses().empty()) << c.name << ": the open itself posts nothing";
        // Counted after the first refused open, so that whatever stays open from a first use is
        // already in the figure. A descriptor leaked per attempt would then show a hundredfold.
        const int descriptors = effort_test::OpenDescriptors();
        for (int tick = 0; tick < 100; ++tick)
            EXPECT_EQ(WriteVelmoraStatus(), 1) << c.name;
        // Round brackets matter: this is a hundred elements of value 1, whereas braces would make
        // the two elements 100 and 1.
        EXPECT_EQ(Statuses(), std::vector<int>(100, 1)) << c.name;
        EXPECT_EQ(effort_test::LiveHandles(), 0) << c.name;
        EXPECT_EQ(effort_test::OpenDescriptors(), descriptors) << c.name;
        EXPECT_FALSE(fs::exists(c.path)) << c.name << ": no empty file is made";
        EXPECT_TRUE(Shown().empty()) << c.name;
        if (!c.canAppear)
            continue;
        const EffortFile file(c.path);
        file.Create(3);
        // No new open is asked for: the logging call tries the path again and finds the file.
        EXPECT_EQ(LogEffort(1), 0) << c.name;
        EXPECT_EQ(file.EffortRows(), (std::vector<EffortRow>{{"Start", 3, g_ClickFilePath}})) << c.name;
        EXPECT_EQ(Statuses(), std::vector<int>{0}) << c.name;
    }
}

// Another program holds the file locked over a start and a status tick:
// each step meets the lock once and gives up, "Poor request" names the file
// and the reason once, and the "Start" row is kept; once the lock has gone,
// the next tick writes it before its status row, and the "Stop" row follows.
TEST_F(EffortDatabase, ARowThatMeetsALockIsKeptAndWrittenAtTheNextTick)
{
    file_.Create(8);
    ASSERT_EQ(OpenEffortDatabase(owner_.handle()), 0);
    // Copied because the global path changes before the kept row is written; the row must carry
    // the path of the moment it was logged.
    const std::string started = g_ClickFilePath;
    {
        const effort_test::LockedFile lock(file_.Path());
        // Counting begins after the open, so the figures below cover the two calls made under the
        // lock.
        effort_test::CountStatements(odbcLoader()->Functions());
        EXPECT_EQ(LogEffort(1), 4);
        EXPECT_EQ(effort_test::StatementsRun(), 1) << "the insert does not wait for the same lock";
        EXPECT_EQ(WriteVelmoraStatus(), 4);
        EXPECT_EQ(effort_test::StatementsRun(), 2) << "the tick ends at the kept row";
        const std::vector<std::string> shown = Shown();
        ASSERT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
        const std::string start = "Error|Poor request\n" + file_.Path().string() + ": ";
        EXPECT_EQ(shown[0].substr(0, start.size()), start) << shown[0];
        EXPECT_NE(shown[0].find("locked"), std::string::npos) << shown[0];
    }
    // Two calls post four statuses, so a count of statuses is not a count of calls.
    EXPECT_EQ(Statuses(), (std::vector<int>{4, 4, 4, 4}));
    // A different click file now, so a kept row that took its path at writing time would differ
    // from started and fail below.
    g_ClickFilePath = (folder_ / "VLX_100305_121500.clk").string();
    EXPECT_EQ(WriteVelmoraStatus(), 0);
    EXPECT_EQ(file_.EffortRows(), (std::vector<EffortRow>{{"Start", 8, started}}));
    EXPECT_EQ(file_.StatusRows(), 1);
    EXPECT_EQ(LogEffort(2), 0);
    EXPECT_EQ(file_.EffortRows(), (std::vector<EffortRow>{{"Start", 8, started}, {"Stop", 8, g_ClickFilePath}}));
    EXPECT_TRUE(Shown().empty());
}

// The file is deleted, or replaced by another, while it is open: the rows
// are not written into the file that was there, that is said once naming
// the file, and the rows kept go into the file found at that path once
// there is one.
TEST_F(EffortDatabase, AFileDeletedOrReplacedWhileOpenKeepsItsRowsForTheFileThere)
{
    const struct {
        const char* name;
        bool replaced;   // else deleted, and made again later
    } cases[] = {{"deleted", false}, {"replaced", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        file_.Create(4);
        ASSERT_EQ(OpenEffortDatabase(owner_.handle()), 0);
        // A write before the file goes makes sure the connection has really been used and holds
        // its write statement.
        EXPECT_EQ(WriteVelmoraStatus(), 0);
        // The system lets an open file be removed, and the open connection still reaches the old
        // one. Rows written there would seem to succeed and be lost.
        fs::remove(file_.Path());
        if (c.replaced) {
            const EffortFile other(folder_ / "other.db");
            // Reference 5 instead of 4 shows which file the reference was read from: a row with 4
            // would come from the file that is gone.
            other.Create(5);
            fs::rename(other.Path(), file_.Path());
        }
        const std::string text = "Error|The effort database " + file_.Path().string() +
                                 " was deleted or replaced while it was open: the \"Start\" and \"Stop\" rows "
                                 "not yet written are kept and written once it can be written";
        if (!c.replaced) {
            // Three calls fail with 1, but the box checked below appears once for all of them.
            EXPECT_EQ(LogEffort(1), 1);
            EXPECT_EQ(WriteVelmoraStatus(), 1);
            EXPECT_EQ(LogEffort(2), 1);
            EXPECT_EQ(Shown(), std::vector<std::string>{text});
            EXPECT_FALSE(fs::exists(file_.Path())) << "no empty file is made";
            file_.Create(5);
            // One tick writes both kept rows, in the order they were logged and before its own
            // status row.
            EXPECT_EQ(WriteVelmoraStatus(), 0);
            EXPECT_EQ(file_.EffortRows(),
                      (std::vector<EffortRow>{{"Start", 5, g_ClickFilePath}, {"Stop", 5, g_ClickFilePath}}));
        } else {
            // With a file already at the path, the same call reports the replacement and writes
            // its row there, hence 0 together with a box.
            EXPECT_EQ(LogEffort(1), 0);
            EXPECT_EQ(Shown(), std::vector<std::string>{text});
            EXPECT_EQ(file_.EffortRows(), (std::vector<EffortRow>{{"Start", 5, g_ClickFilePath}}));
        }
        EXPECT_TRUE(Shown().empty());
        Statuses();
        // The next case expects the box again, so it starts from a closed database, no file and no
        // waiting statuses.
        CloseEffortDatabase();
        fs::remove(file_.Path());
    }
}

TEST_F(EffortDatabase, OpeningAnOpenDatabaseClosesItFirst)
{
    file_.Create();
    ASSERT_EQ(OpenEffortDatabase(owner_.handle()), 0);
    EXPECT_EQ(effort_test::LiveHandles(), 2) << "environment and connection";
    EXPECT_EQ(WriteVelmoraStatus(), 0);
    EXPECT_EQ(effort_test::LiveHandles(), 3) << "and the write statement, kept";
    ASSERT_EQ(OpenEffortDatabase(owner_.handle()), 0);
    // Back to 2: had the first connection been left open, its 3 handles and the new 2 would make
    // 5.
    EXPECT_EQ(effort_test::LiveHandles(), 2);
    EXPECT_EQ(WriteVelmoraStatus(), 0);
    EXPECT_EQ(file_.StatusRows(), 2);
    CloseEffortDatabase();
    EXPECT_EQ(effort_test::LiveHandles(), 0);
}

// The driver manager keeps what it read of a data source for a while, so
// every data source of that name here has the same text.
TEST_F(EffortDatabase, TheAccessDataSourceIsUsedWhenThereIsOneAndTheDriverOtherwise)
{
    using effort_test::AccessDataSource;
    const struct {
        const char* name;
        std::string dataSources;
        bool found;
    } cases[] = {
        {"none", "", false},
        {"alone", AccessDataSource(), true},
        {"after another", AccessDataSource("Survey") + AccessDataSource(), true},
        {"name in other case", AccessDataSource("microsoft access driver (*.mdb)"), false},
    };
    file_.Create();
    const OdbcFunctions& odbc = Odbc();
    // The cases share one file, so its status rows run 1, 2, 3, 4, one for each way of connecting.
    int rows = 0;
    for (const auto& c : cases) {
        effort_test::ConfigureOdbc(folder_, c.dataSources);
        SQLHENV environment = SQL_NULL_HENV;
        ASSERT_EQ(odbc.SQLAllocEnv(&environment), SQL_SUCCESS);
        std::string name;
        EXPECT_EQ(FindAccessDataSource(odbc, environment, name), c.found) << c.name;
        EXPECT_EQ(name, c.found ? AccessDataSourceName : "") << c.name;
        // The search runs on the caller's environment, which stays the caller's to free; the
        // database allocates its own.
        odbc.SQLFreeEnv(environment);
        EXPECT_EQ(OpenEffortDatabase(owner_.handle()), 0) << c.name;
        EXPECT_EQ(WriteVelmoraStatus(), 0) << c.name;
        EXPECT_EQ(file_.StatusRows(), ++rows) << c.name;
        CloseEffortDatabase();
    }
}

TEST(EffortConnectionString, NamesTheFileAndRefusesWhatCannotBePassed)
{
    EXPECT_EQ(EffortConnectionString("", "/data/effort.db"),
              "DRIVER={SQLite3};Database=/data/effort.db;NoCreat=1;Timeout=250");
    EXPECT_EQ(EffortConnectionString(AccessDataSourceName, "/data/effort.db"),
              "DSN=Microsoft Access Driver (*.mdb);Database=/data/effort.db;NoCreat=1;Timeout=250");
    // In a connection string ';' ends a value, so this path would be read as /data/a. It is
    // refused rather than passed on cut short.
    EXPECT_EQ(EffortConnectionString("", "/data/a;b.db"), std::nullopt);
    EXPECT_EQ(EffortConnectionString("", ""), std::nullopt);
}

TEST_F(EffortDatabase, OdbcThatLacksAFunctionCountsAsNotInstalled)
{
    file_.Create();
    const ScopedOdbcStub stub;
    EXPECT_EQ(OpenEffortDatabase(owner_.handle()), 5);
    EXPECT_EQ(WriteVelmoraStatus(), 5);
    EXPECT_EQ(LogEffort(1), 5);
    CloseEffortDatabase();
    // Three calls give four statuses here, whereas in the next test, with no driver manager, four
    // calls give four.
    EXPECT_EQ(Statuses(), (std::vector<int>{5, 5, 5, 5}));
    EXPECT_EQ(ScopedOdbcStub::Calls(), 0) << "nothing is called";
    // Three calls meet the missing function, but the box naming it comes once.
    EXPECT_EQ(Shown(), std::vector<std::string>{"No routine|ExtSQLDriverConnect"});
}

TEST_F(EffortDatabase, WithoutTheDriverManagerEveryStepSaysSoAndLoadsOnce)
{
    // The test keeps its own share of the loader to read the load count after the database has
    // used it.
    auto loader = std::make_shared<OdbcLoader>(OdbcLibraryNames{"libvelmora-absent-odbc.so.2", "libodbcinst.so.2"});
    installOdbcLoader(loader);
    EXPECT_EQ(OpenEffortDatabase(owner_.handle()), 5);
    EXPECT_EQ(LogEffort(1), 5);
    EXPECT_EQ(WriteVelmoraStatus(), 5);
    EXPECT_EQ(LogEffort(2), 5);
    EXPECT_EQ(Statuses(), (std::vector<int>{5, 5, 5, 5}));
    // The failed load is remembered: four calls, one attempt. No box is shown either, so the
    // statuses alone carry the news.
    EXPECT_EQ(loader->LoadCount(), 1);
    EXPECT_TRUE(Shown().empty());
}

} // namespace
