// The event database's file and tables, through unixODBC and the SQLite
// ODBC driver: a new file gets its four tables with the exact texts, an
// older one gains the columns it lacks and sets the comment limit, the same
// path opened twice reads nothing again, the ini files name the database,
// an unreachable path is reported, the statement texts of a definition,
// the type names, and click types that cannot name the classification
// columns.
#include "tests/support/EventDatabaseTestSupport.h"

#include "session/ClickIdSettings.h"
#include "model/ConfigurationName.h"
#include "platform/files/IniFile.h"

#include <cstdlib>
#include <fstream>

namespace eventdb_test {
namespace {

using Schema = EventDatabaseTest;

// Compares the table texts as SQLite keeps them in its catalogue, so a changed blank, quote or
// column order makes the test fail.
TEST_F(Schema, ANewFileGetsItsFourTablesWithTheExactTexts)
{
    ASSERT_TRUE(Open());
    EXPECT_EQ(IsDatabaseClosed(), 0);
    // The GPS table belongs to another program, so a new file has to come without it.
    EXPECT_FALSE(HasGpsTable());
    EXPECT_TRUE(Shown().empty());
    SqlFile file(DatabasePath());
    // Listed by name, as the query sorts them. The effort table's key is INTEGER, which makes it
    // SQLite's own row number and lets an insert leave it out; the event Id is LONG, which has no
    // such effect, so its value must be supplied.
    const std::vector<std::vector<std::string>> expected = {
        {"Lookup", "CREATE TABLE \"Lookup\" ( \"Topic\" CHAR(15), \"Code\" CHAR(5), \"Text\" CHAR(19), "
                   "\"Selectable\" CHAR(1), \"Colour\" CHAR(20), \"Symbol\" CHAR(20), \"Order\" SHORT )"},
        {"OfflineVCClicks",
         "CREATE TABLE \"OfflineVCClicks\" ( \"EventId\" LONG, \"File\" CHAR(50), \"Section\" SHORT, \"ClickNum\" "
         "LONG, \"Date\" TIMESTAMP, \"DateNum\" DOUBLE, \"Angle\" SINGLE, \"AngleCorrelation\" SINGLE, \"Amplitude\" "
         "SINGLE, \"FilteredAmplitude\" SINGLE, \"Type\" SHORT, \"Coda\" SHORT, \"IPI\" SINGLE, \"Tracked\" BIT, "
         "\"Echo\" BIT, \"Creak\" BIT, \"Clang\" BIT, \"Slow\" BIT, \"Channels\" SHORT, \"Triggers\" SHORT )"},
        {"OfflineVCEvents",
         "CREATE TABLE \"OfflineVCEvents\" ( \"Id\" LONG CONSTRAINT MyFieldConstraint PRIMARY KEY, \"Colour\" SHORT, "
         "\"StartDate\" TIMESTAMP, \"StartDateNum\" DOUBLE, \"EndDateNum\" DOUBLE, \"Duration\" DOUBLE, \"Species\" "
         "CHAR(5), \"nClicks\" SHORT, \"FirstFile\" CHAR(50), \"LastFile\" CHAR(50), \"Comment\" CHAR(255), "
         "\"MinNumber\" LONG, \"BestNumber\" LONG, \"MaxNumber\" LONG, \"linkEvent\" LONG, \"linkConfidence\" LONG )"},
        {"VelmoraEffort",
         "CREATE TABLE \"VelmoraEffort\" ( \"Index\" INTEGER CONSTRAINT MyFieldConstraint PRIMARY KEY, \"PCTime\" "
         "TIMESTAMP, \"Status\" CHAR(10), \"FileName\" CHAR(50), \"FileSection\" SHORT, \"TotalClicks\" LONG, "
         "\"Threshold\" SINGLE )"},
    };
    EXPECT_EQ(file.Run("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY name"), expected);
}

TEST_F(Schema, AnOlderFileGainsItsLinkColumnsAndLimitsComments)
{
    {
        // Builds the older file before the program sees it: the event table lacks linkEvent and
        // linkConfidence and declares a shorter comment, and the GPS table has just two of its
        // columns.
        SqlFile file(DatabasePath());
        file.Run("CREATE TABLE OfflineVCEvents ( Id LONG PRIMARY KEY, Colour SHORT, StartDate TIMESTAMP, "
                 "StartDateNum DOUBLE, EndDateNum DOUBLE, Duration DOUBLE, Species CHAR(5), nClicks SHORT, "
                 "FirstFile CHAR(50), LastFile CHAR(50), Comment CHAR(100), MinNumber LONG, BestNumber LONG, "
                 "MaxNumber LONG )");
        file.Run("INSERT INTO OfflineVCEvents ( Id, Colour, StartDateNum, EndDateNum, nClicks, Comment ) VALUES "
                 "( 4, 4, 40604.5, 40604.6, 12, 'kept' )");
        file.Run("CREATE TABLE GpsData ( \"Index\" INTEGER PRIMARY KEY, PCTime TIMESTAMP )");
    }
    ASSERT_TRUE(Open());
    EXPECT_TRUE(HasGpsTable());
    // The limit follows the column found in the file, CHAR(100), and not the 255 characters that a
    // new table would declare.
    EXPECT_EQ(EventCommentLimit, 100u);
    SqlFile file(DatabasePath());
    EXPECT_EQ(file.Value("SELECT COUNT(*) FROM pragma_table_info('OfflineVCEvents') WHERE name IN ('linkEvent', "
                         "'linkConfidence')"),
              "2");
    // The GPS table of another program is completed, never made.
    EXPECT_EQ(file.Value("SELECT COUNT(*) FROM pragma_table_info('GpsData')"), "11");
    // The row written before the columns were added is still there and has been loaded as an
    // event.
    ASSERT_NE(FindOfflineEvent(EventKindDatabase, 4), nullptr);
    EXPECT_EQ(FindOfflineEvent(EventKindDatabase, 4)->Info().Comment, "kept");
}

TEST_F(Schema, TheSamePathOpenedTwiceReadsNothingAgain)
{
    ASSERT_TRUE(Open());
    // This row goes in through another connection, so only a fresh reading of the file could bring
    // it into memory.
    SqlFile(DatabasePath()).Run("INSERT INTO OfflineVCEvents ( Id, nClicks ) VALUES ( 9, 3 )");
    // Opening the path that is already open succeeds without reading, which is why event 9 does
    // not show up yet.
    ASSERT_TRUE(Open());
    EXPECT_EQ(CountOfflineEvents(EventKindDatabase), 0);
    // Another file is read: its events replace those of the first.
    ASSERT_TRUE(Open("other.db"));
    EXPECT_EQ(CountOfflineEvents(EventKindDatabase), 0);
    // With the other file opened in between, the first path counts as new again, and event 9 is
    // found at last.
    ASSERT_TRUE(Open());
    EXPECT_EQ(CountOfflineEvents(EventKindDatabase), 1);
}

TEST_F(Schema, TheIniFilesNameTheDatabase)
{
    const std::string local = LocalIniFilePath();
    EXPECT_EQ(local, (folder_ / IniFileName()).string());
    plat::IniFile main(IniFileName());
    // The main ini file may hold entries from elsewhere, so the section is emptied before the one
    // listed path goes in.
    main.removeSection("EVENTDATABASE");
    main.writeString("EVENTDATABASE", "0", DatabasePath("listed.db").string());
    // The local ini file wins when its value is long enough to be a path, as /tmp/beside.db is.
    // The four characters of /x/y are passed over in favour of the path listed in the main file.
    const struct {
        const char* localValue;
        std::string path;
        bool found;
    } cases[] = {
        {"", DatabasePath("listed.db").string(), true},
        {"/x/y", DatabasePath("listed.db").string(), true},
        {"/tmp/beside.db", "/tmp/beside.db", true},
    };
    for (const auto& c : cases) {
        plat::IniFile(local).writeString("EVENTDATABASE", "EVENTDATABASE", c.localValue);
        std::string path;
        EXPECT_EQ(ReadDatabasePathFromIni(path), c.found) << c.localValue;
        EXPECT_EQ(path, c.path) << c.localValue;
    }
    // Four characters or fewer are no path, yet they are what is tried.
    main.removeSection("EVENTDATABASE");
    plat::IniFile(local).writeString("EVENTDATABASE", "EVENTDATABASE", "/x/y");
    std::string path;
    // The result says that no usable path was found, but the short value is still handed back, and
    // opening without a path tries it.
    EXPECT_FALSE(ReadDatabasePathFromIni(path));
    EXPECT_EQ(path, "/x/y");
    EXPECT_FALSE(OpenEventDatabase(0));
    // After a failed opening the state is 1, not the 2 of a database that was never tried.
    EXPECT_EQ(IsDatabaseClosed(), 1);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Unable to open database|/x/y: The folder /x does not exist."});
    // The entry would outlast this test in the main ini file, so it is removed again.
    main.removeSection("EVENTDATABASE");
}

// The box keeps its caption, names the file (not the connection text) and
// says why it could not be opened.
TEST_F(Schema, APathThatCannotBeADatabaseIsReported)
{
    const std::string missingFolder = (folder_ / "absent" / "events.db").string();
    // This file exists and can be opened, but SQLite finds no header of its own in it, so the
    // reason in the box comes from the driver and not from a check of the path.
    std::ofstream(folder_ / "text.db") << "not a database at all, just some text that is long enough to fail\n";
    // Each path fails for a different reason: the folder is absent, the content is no database, or
    // the name has a semicolon, which in an ODBC connection text ends a value.
    const struct {
        std::string path;
        std::string why;
    } cases[] = {
        {missingFolder, "The folder " + (folder_ / "absent").string() + " does not exist."},
        {(folder_ / "text.db").string(), "HY000  [SQLite]file is not a database (26)"},
        {(folder_ / "a;b.db").string(), "The file name holds a ';', which the connection text cannot carry."},
    };
    for (const auto& c : cases) {
        // Boxes pile up across the cases, so the list is emptied to compare just the one shown by
        // this opening.
        answers_->clear();
        EXPECT_FALSE(OpenEventDatabase(0, c.path)) << c.path;
        EXPECT_EQ(IsDatabaseClosed(), 1) << c.path;
        EXPECT_EQ(Shown(), std::vector<std::string>{"Unable to open database|" + c.path + ": " + c.why})
            << c.path;
    }
    // Reporting the absent folder must not create it.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "absent"));
}

TEST(TableDefinitionTexts, EffortTableStatementsBlankForBlank)
{
    // Two definitions of the same table are compared, one without a key and one with a counter in
    // front, to show where the counter column appears in the statements.
    TableDefinition effort("VelmoraEffort");
    for (const auto& [name, type] : std::initializer_list<std::pair<const char*, const char*>>{
             {"PCTime", "TIMESTAMP"}, {"Status", "CHAR(10)"}, {"FileName", "CHAR(50)"}, {"FileSection", "SHORT"},
             {"TotalClicks", "LONG"}, {"Threshold", "SINGLE"}})
        effort.AddItem(name, type);
    TableDefinition counted("VelmoraEffort");
    counted.AddItem("Index", "COUNTER", true);
    // Copies the columns by name and type, so the two definitions differ in the Index column
    // alone.
    for (std::uint32_t i = 0; i < effort.ColumnCount(); ++i)
        counted.AddItem(effort.ColumnName(i), effort.ColumnType(i));
    const std::string insert = "INSERT INTO \"VelmoraEffort\" ( \"PCTime\", \"Status\", \"FileName\", \"FileSection\", "
                               "\"TotalClicks\", \"Threshold\" ) VALUES (? , ? , ? , ? , ? ,  ? )";
    // The counter is left out of the insert, as the database numbers the row itself; both
    // definitions therefore give the same text. The last placeholder has two blanks before it, and
    // the test holds the text to that.
    EXPECT_EQ(counted.BuildInsert(), insert);
    EXPECT_EQ(effort.BuildInsert(), insert);
    // The argument is the number of rows: three groups of six placeholders, so 18 values have to
    // be bound, row after row.
    EXPECT_EQ(effort.BuildInsert(3), insert + ", (? , ? , ? , ? , ? ,  ? ), (? , ? , ? , ? , ? ,  ? )");
    // The ending is trimmed and joined with one blank, whatever blanks surround it.
    EXPECT_EQ(counted.BuildSelect("  order by PCTime "),
              "SELECT \"Index\" , \"PCTime\" , \"Status\" , \"FileName\" , \"FileSection\" , \"TotalClicks\" , "
              "\"Threshold\"  FROM \"VelmoraEffort\" order by PCTime");
    // Unlike the insert, the update names the counter too, so seven values have to be bound, Index
    // first. The table name stands without quotes here.
    EXPECT_EQ(counted.BuildUpdate(" WHERE \"Index\" = 3"),
              "UPDATE VelmoraEffort SET \"Index\" = ?, \"PCTime\" = ?, \"Status\" = ?, \"FileName\" = ?, "
              "\"FileSection\" = ?, \"TotalClicks\" = ?, \"Threshold\" = ? WHERE \"Index\" = 3");
    EXPECT_EQ(counted.BuildSelect(), "SELECT \"Index\" , \"PCTime\" , \"Status\" , \"FileName\" , \"FileSection\" , "
                                     "\"TotalClicks\" , \"Threshold\"  FROM \"VelmoraEffort\"");
}

TEST(TableDefinitionTexts, ASecondPrimaryKeyIsToldAndAdded)
{
    // These tests run without the fixture, so they install their own answers to catch the box and
    // take them out again at the end.
    auto answers = std::make_shared<plat::ScriptedAnswers>();
    plat::installUiServices(answers);
    TableDefinition table("Twice");
    table.AddItem("A", "LONG", true);
    table.AddItem("B", "LONG", true);
    // The second key is reported but its column is still added; the warning does not stop the
    // definition.
    EXPECT_EQ(table.ColumnCount(), 2u);
    ASSERT_EQ(answers->shown().size(), 1u);
    EXPECT_EQ(answers->shown()[0].caption, "TableDefinition::AddItem() Warning !");
    EXPECT_EQ(answers->shown()[0].text, "Only one primary key allowed in table Twice");
    plat::installUiServices(nullptr);
}

TEST(TableDefinitionTexts, TypeNamesOfOdbcTypeCodes)
{
    // The size matters for the character codes alone: code 1 with 50 gives CHAR(50) and code 12
    // with 255 gives CHAR(255). Codes outside the list, 93 among them, get the fallback name
    // instead of a failure.
    const struct {
        int code, size;
        const char* name;
    } cases[] = {
        {-7, 0, "BIT"},     {1, 50, "CHAR(50)"},   {4, 0, "LONG"},       {5, 0, "SHORT"},
        {7, 0, "SINGLE"},   {8, 0, "DOUBLE"},      {10, 0, "TIME"},      {11, 0, "TIMESTAMP"},
        {12, 255, "CHAR(255)"}, {93, 0, "Unknown SQL Type"}, {-1, 0, "Unknown SQL Type"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(SqlTypeName(c.code, c.size), c.name) << c.code;
    // The size is read without regard to case, and a type that has none gives 0.
    EXPECT_EQ(CharTypeSize("char(12)"), 12u);
    EXPECT_EQ(CharTypeSize("LONG"), 0u);
}

// Click types name the classification columns: a quote in a name is
// doubled; names that the database cannot tell apart are told once.
TEST_F(Schema, ClickTypesNameTheClassificationColumns)
{
    // The global settings are set aside for ones that read no files, and are put back at the end,
    // where the temporary ones are deleted.
    auto saved = std::exchange(g_ClickIdSettings, new TClickIdSettings(TClickIdSettings::NoFiles{}));
    g_ClickIdSettings->idScheme = ClickIdMatlab;
    const auto type = [](const char* name, std::uint8_t code) {
        auto made = std::make_shared<TClickIdSet>();
        made->Type = name;
        made->Code = code;
        return made;
    };
    g_ClickIdSettings->matlabTypes = {type("A\"B", 1), type("Minke", 2)};
    ASSERT_TRUE(Open());
    // Of 10 clicks 4 are unclassified, 5 are of the first type and 1 of the second. The counts
    // follow the order of the types, and the percent column for Minke holds 1 of 10, thus 10.
    EXPECT_TRUE(WriteClassificationSummary(10, 4, {5, 1}));
    SqlFile file(DatabasePath());
    EXPECT_EQ(file.Run("SELECT TotalClicks, Unclassified, \"A\"\"B\", \"Minke percent\" FROM "
                       "VelmoraClickClassification"),
              (std::vector<std::vector<std::string>>{{"10", "4", "5", "10"}}));

    // SQLite compares column names without regard to case, so these two types cannot both have a
    // column.
    g_ClickIdSettings->matlabTypes = {type("Minke", 1), type("minke", 2)};
    EXPECT_TRUE(RebuildClassificationTable() == false);
    // Each write fails, but the box shown for the clash is not repeated: after the rebuild and
    // three summaries there is still one.
    for (int summary = 0; summary < 3; ++summary)
        EXPECT_FALSE(WriteClassificationSummary(10, 4, {5, 1}));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].rfind("Write Classifications Failure|", 0), 0u) << Shown()[0];
    EXPECT_NE(Shown()[0].find("\"minke\""), std::string::npos) << Shown()[0];
    delete std::exchange(g_ClickIdSettings, saved);
}

} // namespace
} // namespace eventdb_test
