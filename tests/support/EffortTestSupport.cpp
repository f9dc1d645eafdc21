/*
 * Gives tests their own ODBC route to SQLite files and puts counters around the function table of
 * the code under test. ConfigureOdbc writes the driver manager's files and has to run before a
 * Session connects, since the connection names the driver registered there. EffortFile opens a
 * fresh Session for each operation, while LockedFile keeps one open to hold its lock. The counters
 * work apart from this: they replace entries of an OdbcFunctions table, keep the former ones in
 * static state and forward to them, so a Session's direct calls are not counted.
 */
#include "tests/support/EffortTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace effort_test {

// One connection of the test's own to a SQLite file through the linked
// driver manager.
class Session {
public:
    Session(const std::filesystem::path& path, bool create)
    {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment_);
        // The version must be set before a connection handle is allocated on the environment.
        SQLSetEnvAttr(environment_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, environment_, &connection_);
        // NoCreat=1 keeps the driver from making an empty database when the file is missing, so a
        // wrong path shows up as a failed connection.
        std::string text = "DRIVER={SQLite3};Database=" + path.string() + (create ? "" : ";NoCreat=1");
        connected_ = SQL_SUCCEEDED(SQLDriverConnect(connection_, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                                    SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
        EXPECT_TRUE(connected_) << text;
    }
    ~Session()
    {
        // ODBC wants a connection closed before its handle is freed, and that handle freed before
        // its environment.
        if (connected_)
            SQLDisconnect(connection_);
        SQLFreeHandle(SQL_HANDLE_DBC, connection_);
        SQLFreeHandle(SQL_HANDLE_ENV, environment_);
    }
    // Runs a statement; each row of a query as texts (null as "NULL").
    std::vector<std::vector<std::string>> Run(const std::string& sql) const
    {
        std::vector<std::vector<std::string>> rows;
        SQLHSTMT statement = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, connection_, &statement);
        std::string text = sql;
        EXPECT_TRUE(SQL_SUCCEEDED(SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS))) << sql;
        SQLSMALLINT columns = 0;
        SQLNumResultCols(statement, &columns);
        // Statements without a result set, such as CREATE or INSERT, report 0 columns and are not
        // fetched from.
        while (columns > 0 && SQL_SUCCEEDED(SQLFetch(statement))) {
            std::vector<std::string>& row = rows.emplace_back();
            for (SQLUSMALLINT column = 1; column <= columns; ++column) {
                // One read per column, so a text is returned up to 511 characters plus its
                // terminator.
                char value[512] = {};
                SQLLEN length = 0;
                SQLGetData(statement, column, SQL_C_CHAR, value, sizeof value, &length);
                row.push_back(length == SQL_NULL_DATA ? "NULL" : value);
            }
        }
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
        return rows;
    }

private:
    SQLHENV environment_ = SQL_NULL_HENV;
    SQLHDBC connection_ = SQL_NULL_HDBC;
    bool connected_ = false;
};

namespace {

// The table as it was before wrapping, and the successful allocations less the successful releases
// since then.
struct Counting {
    OdbcFunctions real;
    int live = 0;
};

Counting& Counts()
{
    static Counting counting;
    return counting;
}

// Failed calls leave the count alone: two allocations that succeed, one that fails and one release
// give 1.
SQLRETURN Counted(SQLRETURN result, int change)
{
    if (SQL_SUCCEEDED(result))
        Counts().live += change;
    return result;
}

} // namespace

void ConfigureOdbc(const std::filesystem::path& folder, const std::string& userDataSources)
{
    static const std::filesystem::path system = [] {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / "velmora-odbc-system";
        std::filesystem::create_directories(path);
        // The section name is what DRIVER={SQLite3} in Session and Driver=SQLite3 in
        // AccessDataSource refer to.
        std::ofstream(path / "odbcinst.ini") << "[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=libsqlite3odbc.so\n";
        std::ofstream(path / "odbc.ini") << "";
        ::setenv("ODBCSYSINI", path.c_str(), 1);
        return path;
    }();
    std::filesystem::create_directories(folder);
    // Each call replaces the file's text; the temporary stream closes at the end of the statement,
    // so the text is written out before ODBCINI names it.
    std::ofstream(folder / "odbc.ini") << userDataSources;
    ::setenv("ODBCINI", (folder / "odbc.ini").c_str(), 1);
}

void PrintTo(const EffortRow& row, std::ostream* out)
{
    *out << '{' << row.status << ", " << row.reference << ", " << row.fileName << '}';
}

std::string AccessDataSource(const std::string& name) { return "[" + name + "]\nDriver=SQLite3\n"; }

// Needs a file without these tables, as CREATE TABLE fails on an existing one. A reference given
// with withSettings false is not stored.
void EffortFile::Create(std::optional<std::int32_t> lastGpsRef, bool withSettings) const
{
    const Session session(path_, true);
    session.Run("CREATE TABLE VelmoraStatus ( Anything INTEGER )");
    session.Run("CREATE TABLE VelmoraEffort ( Id INTEGER PRIMARY KEY, Status TEXT, GpsReference INTEGER, "
                "FileName TEXT )");
    if (withSettings)
        session.Run("CREATE TABLE Settings ( LastGpsRef INTEGER )");
    if (withSettings && lastGpsRef)
        session.Run("INSERT INTO Settings ( LastGpsRef ) VALUES ( " + std::to_string(*lastGpsRef) + " )");
}

void EffortFile::Execute(const std::string& sql) const { Session(path_, false).Run(sql); }

std::vector<std::vector<std::string>> EffortFile::Rows(const std::string& sql) const
{
    return Session(path_, false).Run(sql);
}

std::vector<EffortRow> EffortFile::EffortRows() const
{
    std::vector<EffortRow> rows;
    // GpsReference must not be null in any row: it would arrive as the text "NULL", on which
    // std::stoll throws.
    for (const auto& row : Session(path_, false).Run("SELECT Status, GpsReference, FileName FROM VelmoraEffort ORDER BY Id"))
        rows.push_back({row[0], std::stoll(row[1]), row[2]});
    return rows;
}

int EffortFile::StatusRows() const
{
    const auto rows = Session(path_, false).Run("SELECT COUNT(*) FROM VelmoraStatus");
    // -1 tells a query that gave no row from an empty table, which gives 0.
    return rows.empty() ? -1 : std::stoi(rows[0][0]);
}

// Pass a table not yet wrapped by this function; a second pass would store the wrappers as the
// real functions, and they would call themselves without end.
void CountHandles(OdbcFunctions& table)
{
    Counts() = {table, 0};
    table.SQLAllocEnv = [](SQLHENV* environment) { return Counted(Counts().real.SQLAllocEnv(environment), 1); };
    table.SQLAllocConnect = [](SQLHENV environment, SQLHDBC* connection) {
        return Counted(Counts().real.SQLAllocConnect(environment, connection), 1);
    };
    table.SQLAllocStmt = [](SQLHDBC connection, SQLHSTMT* statement) {
        return Counted(Counts().real.SQLAllocStmt(connection, statement), 1);
    };
    table.SQLFreeEnv = [](SQLHENV environment) { return Counted(Counts().real.SQLFreeEnv(environment), -1); };
    table.SQLFreeConnect = [](SQLHDBC connection) { return Counted(Counts().real.SQLFreeConnect(connection), -1); };
    table.SQLFreeStmt = [](SQLHSTMT statement, SQLUSMALLINT option) {
        // Only SQL_DROP releases the statement handle; other options, such as SQL_CLOSE, leave it
        // allocated and count 0.
        return Counted(Counts().real.SQLFreeStmt(statement, option), option == SQL_DROP ? -1 : 0);
    };
}

int LiveHandles() { return Counts().live; }

namespace {

// Kept apart from Counting, so one table can carry both wrappings, in either order.
struct StatementCounting {
    OdbcFunctions real;
    int runs = 0;
};

StatementCounting& StatementCounts()
{
    static StatementCounting counting;
    return counting;
}

} // namespace

void CountStatements(OdbcFunctions& table)
{
    StatementCounts() = {table, 0};
    table.SQLExecDirect = [](SQLHSTMT statement, SQLCHAR* text, SQLINTEGER length) {
        // Counted before the call, so runs that fail are included.
        ++StatementCounts().runs;
        return StatementCounts().real.SQLExecDirect(statement, text, length);
    };
    table.SQLExecute = [](SQLHSTMT statement) {
        ++StatementCounts().runs;
        return StatementCounts().real.SQLExecute(statement);
    };
}

int StatementsRun() { return StatementCounts().runs; }

LockedFile::LockedFile(const std::filesystem::path& path) : session_(std::make_unique<Session>(path, false))
{
    // In exclusive locking mode the first write takes the lock that keeps
    // every other connection out, readers too, until this one closes.
    session_->Run("PRAGMA locking_mode = EXCLUSIVE");
    session_->Run("INSERT INTO VelmoraStatus ( Anything ) VALUES ( 0 )");
    // Takes the added row out again, with any other row holding 0; the lock stays because
    // exclusive mode does not give it up after a write.
    session_->Run("DELETE FROM VelmoraStatus WHERE Anything = 0");
}

// Defined here, where Session is a complete type, as unique_ptr needs to delete it; closing the
// session ends the lock.
LockedFile::~LockedFile() = default;

// The count includes the descriptor the iteration itself opens, so compare two calls rather than
// read one as exact.
int OpenDescriptors()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

} // namespace effort_test
