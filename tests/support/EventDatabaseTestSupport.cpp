/*
 * Builds a fresh setting for each event database test and takes it down again. SetUp points the
 * program's globals at a new temporary folder, a click stream and one section, and swaps in the
 * test's own services. AddClick and MakeEvent then fill memory, and Open has the program open a
 * database in that folder. SqlFile reaches a database file over its own connection, which names
 * the driver, so ConfigureDriverManager must have run first.
 */
#include "tests/support/EventDatabaseTestSupport.h"

#include "model/OldClick.h"
#include "model/OldClickServices.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/TimeRoutines.h"
#include "session/SpeciesLookup.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace eventdb_test {
namespace {

// The third field is the day of the week, not the day: 2 March 2011 was a Wednesday, 3 when Sunday
// is 0.
constexpr plat::SystemTime SectionStart{2011, 3, 3, 2, 12, 0, 0, 0};

// The driver manager finds the SQLite3 driver through an odbcinst.ini of
// the tests' own, whatever the machine's files say.
void ConfigureDriverManager()
{
    static const bool configured = [] {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "velmora-eventdb-odbc";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "odbcinst.ini") << "[SQLite3]\nDescription=SQLite3 ODBC Driver\n"
                                                  "Driver=libsqlite3odbc.so\n";
        std::ofstream(folder / "odbc.ini") << "";
        ::setenv("ODBCSYSINI", folder.c_str(), 1);
        ::setenv("ODBCINI", (folder / "odbc.ini").c_str(), 1);
        return true;
    }();
    (void)configured;
}

} // namespace

SqlFile::SqlFile(const std::filesystem::path& path) : connection_(LinkedOdbc())
{
    connection_.Allocate(true);
    EXPECT_TRUE(connection_.Connect("DRIVER={SQLite3};Database=" + path.string())) << path;
}

std::vector<std::vector<std::string>> SqlFile::Run(const std::string& sql)
{
    std::vector<std::vector<std::string>> rows;
    OdbcStatement statement(connection_);
    EXPECT_TRUE(statement.ExecuteDirect(sql)) << sql << ": "
                                              << OdbcErrorText(LinkedOdbc(), SQL_HANDLE_STMT, statement.Handle());
    SQLSMALLINT columns = 0;
    LinkedOdbc().SQLNumResultCols(statement.Handle(), &columns);
    // A statement without a result set, such as an INSERT, has 0 columns and is never fetched.
    while (columns > 0 && statement.Fetch()) {
        std::vector<std::string>& row = rows.emplace_back();
        for (SQLUSMALLINT column = 1; column <= columns; ++column) {
            SQLLEN length = 0;
            char probe[1];
            // A buffer length of 0 takes no text and asks only for the length, which tells a null
            // from an empty text before Text() reads the column.
            LinkedOdbc().SQLGetData(statement.Handle(), column, SQL_C_CHAR, probe, 0, &length);
            row.push_back(length == SQL_NULL_DATA ? "NULL" : statement.Text(column));
        }
    }
    return rows;
}

std::string SqlFile::Value(const std::string& sql)
{
    const auto rows = Run(sql);
    // No row gives "(none)", a null gives "NULL" and an empty text stays empty, so a test can tell
    // the three apart.
    return rows.empty() || rows[0].empty() ? std::string("(none)") : rows[0][0];
}

double At(double seconds) { return SystemTimeToDays(SectionStart) + seconds / 86400.0; }

void EventDatabaseTest::SetUp()
{
    ConfigureDriverManager();
    char pattern[] = "/tmp/velmora_eventdb_XXXXXX";
    // mkdtemp() writes the chosen name over the X's, hence the writable array; on failure the
    // assertion leaves SetUp here.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    // The main ini file lives in a settings folder of the test's own.
    std::filesystem::create_directories(folder_ / "home");
    ::setenv("VELMORA_HOME", (folder_ / "home").c_str(), 1);
    plat::installUiServices(answers_);
    clickServices_ = InstallClickServices();
    g_EventStorageParams = EventStorageParams{};
    g_EventStorageParams.storage = 2;
    g_EventStorageParams.databaseEnabled = 1;
    g_InputWaveFormat = InputWaveFormat{};
    // An apostrophe ends a text literal in SQL unless doubled, so this path meets that case
    // wherever it is written into a statement.
    g_ClickFilePath = (folder_ / "Survey 'north'.clk").string();
    g_ClickFile = &stream_;
    g_CurrentSection = new SectionPoint(0, SectionStart, 600 * 44100, 0);
    EventCommentLimit = 255;
}

void EventDatabaseTest::TearDown()
{
    // The database is closed before its folder is removed, and clicks and events are deleted while
    // the test's click services are still installed.
    CloseOfflineDatabase();
    OldClick::DeleteAll();
    DeleteAllOfflineEvents(0);
    FreeSpeciesLookup();
    DeleteAllSections();
    // stream_ dies with the test object, so the global must not keep pointing at it.
    g_ClickFile = nullptr;
    g_ClickFilePath.clear();
    g_EventStorageParams = EventStorageParams{};
    installOldClickServices(clickServices_);
    plat::installUiServices(nullptr);
    ::unsetenv("VELMORA_HOME");
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
}

OldClick* EventDatabaseTest::AddClick(std::int32_t number, double seconds)
{
    OldClick* click = OldClick::OldClickFromFile(0);
    ClickHeader header;
    // At 44100 samples a second, 2 seconds give sample 88200. Seconds must not be negative:
    // converting such a value to an unsigned type is undefined.
    header.StartSample = static_cast<std::uint32_t>(seconds * 44100);
    header.Samples = 200;
    header.Peak0 = 3000;
    header.Peak1 = 2000;
    header.Delay = 10;
    header.AngleCorrelation = 16000;
    header.FilteredAmplitude = 500.0f;
    header.Type = 2;
    header.IPI = 20;
    header.Channels = 3;
    header.Triggers = 1;
    click->CopyHeader(header, 4);
    click->SetNumber(number);
    // Linked last, so the click has its header and number before it joins the others.
    click->LinkAsNewest();
    return click;
}

TOfflineEvent* EventDatabaseTest::MakeEvent(std::uint32_t id, const std::vector<OldClick*>& clicks)
{
    TOfflineEventInfo info;
    info.Id = id;
    info.Colour = EventColourIndex(id);
    info.Species = "Pm";
    info.Comment = "group of three";
    info.MinNumber = 2;
    info.BestNumber = 3;
    info.MaxNumber = 4;
    auto* event = new TOfflineEvent(EventKindDatabase, info);
    for (OldClick* click : clicks)
        click->SetEvent(EventKindDatabase, event);
    return event;
}

bool EventDatabaseTest::Open(const std::string& name) { return OpenEventDatabase(0, DatabasePath(name).string()); }

std::vector<std::string> EventDatabaseTest::Shown() const
{
    std::vector<std::string> shown;
    for (const auto& box : answers_->shown())
        shown.push_back(box.caption + "|" + box.text);
    return shown;
}

} // namespace eventdb_test
