/*
 * Opens the effort database and runs its few statements, keeping the text of the last failure in
 * reason_. Open comes first; PrepareWriteStatement must then succeed before ExecuteWrite or
 * InsertEffort can do anything, while QueryLastGpsRef needs only the open connection. These calls,
 * apart from PrepareWriteStatement, clear reason_ at their start, so Reason and Locked speak of
 * the latest one and have to be asked before the next.
 */
#include "session/EffortConnection.h"

#include "platform/core/Seams.h"
#include "session/SessionListener.h"

#include <algorithm>
#include <cctype>

namespace {

// How long a statement waits for a database that another program has
// locked, in milliseconds: the GUI thread waits at most this long per step,
// since a step ends at the first statement that finds the lock.
constexpr int LockWaitMs = 250;

void ShowError(plat::WindowHandle owner, const char* text)
{
    sessionListener().Message(owner, text, "Error", plat::MB_OK);
}

} // namespace

bool EffortOdbcReady()
{
    if (!OdbcAvailable())
        return false;
    // The functions called below, each of which a library may lack.
    const OdbcFunctions& f = Odbc();
    return f.SQLAllocEnv && f.SQLAllocConnect && f.SQLDataSources && f.SQLDriverConnect && f.SQLAllocStmt &&
           f.SQLExecDirect && f.SQLPrepare && f.SQLBindParameter && f.SQLExecute && f.SQLGetData && f.SQLFetch &&
           f.SQLFreeStmt && f.SQLDisconnect && f.SQLFreeConnect && f.SQLFreeEnv;
}

bool FindAccessDataSource(const OdbcFunctions& odbc, SQLHENV environment, std::string& name)
{
    // When nothing is found, name stays untouched; Open relies on this, as its empty name then
    // selects the driver.
    if (!OdbcListHas(odbc.SQLDataSources, environment, AccessDataSourceName))
        return false;
    name = AccessDataSourceName;
    return true;
}

std::optional<std::string> EffortConnectionString(const std::string& dataSource, const std::string& path)
{
    // An empty name would open a temporary database that nobody reads.
    if (path.empty() || path.find(';') != std::string::npos)
        return std::nullopt;
    // Without a data source, the path /data/log.db gives
    // "DRIVER={SQLite3};Database=/data/log.db;NoCreat=1;Timeout=250". A ';' in the path would end
    // the Database value early.
    const std::string source = dataSource.empty() ? "DRIVER={SQLite3}" : "DSN=" + dataSource;
    return source + ";Database=" + path + ";NoCreat=1;Timeout=" + std::to_string(LockWaitMs);
}

// loader_ is declared before connection_, so it is set when its function table is handed over, and
// it is destroyed after the connection that calls through that table.
EffortConnection::EffortConnection() : loader_(odbcLoader()), connection_(loader_->Functions()) {}

EffortConnection::~EffortConnection() = default;

int EffortConnection::Open(plat::WindowHandle owner, const std::string& path)
{
    reason_.clear();
    switch (connection_.Allocate(false)) {
    case OdbcConnection::Allocation::NoEnvironment:
        ShowError(owner, "Can't allocate SQL environment");
        return 1;
    case OdbcConnection::Allocation::NoConnection:
        ShowError(owner, "Can't allocate SQL Connection");
        return 1;
    case OdbcConnection::Allocation::Done:
        break;
    }
    std::string dataSource;
    FindAccessDataSource(connection_.Functions(), connection_.Environment(), dataSource);
    const std::optional<std::string> text = EffortConnectionString(dataSource, path);
    if (!text) {
        // No ODBC call has failed here, so there is no handle to ask and the reason is written by
        // hand.
        reason_ = "a file name with ';' cannot be passed to the driver";
        return 1;
    }
    // The driver manager has no dialog here: the string says all.
    if (connection_.Connect(*text))
        return 0;
    Failed(SQL_HANDLE_DBC, connection_.Handle());
    return 1;
}

void EffortConnection::Failed(SQLSMALLINT handleType, SQLHANDLE handle)
{
    reason_ = OdbcErrorText(connection_.Functions(), handleType, handle);
}

// Judged by the wording alone, in any case: "database is locked" matches. An empty reason gives
// false.
bool EffortConnection::Locked() const
{
    std::string lower = reason_;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("locked") != std::string::npos || lower.find("busy") != std::string::npos;
}

bool EffortConnection::PrepareWriteStatement(plat::WindowHandle owner)
{
    if (write_)
        return true;
    write_ = std::make_unique<OdbcStatement>(connection_);
    if (!write_->Valid()) {
        // An invalid statement is dropped, so that a non-null write_ means a usable handle; the
        // write methods test nothing more.
        write_.reset();
        ShowError(owner, "no hSQLWrite handle");
        return false;
    }
    return true;
}

bool EffortConnection::ExecuteWrite(const char* sql)
{
    reason_.clear();
    if (!write_)
        return false;
    const bool done = write_->ExecuteDirect(sql);
    // The error text is fetched before the cursor is closed, because a further ODBC call on the
    // same handle discards its diagnostics.
    if (!done)
        Failed(SQL_HANDLE_STMT, write_->Handle());
    write_->CloseCursor();
    return done;
}

bool EffortConnection::InsertEffort(const std::string& status, std::int32_t reference, const std::string& fileName)
{
    reason_.clear();
    if (!write_)
        return false;
    // Bound values need no quoting, so an apostrophe in a file name cannot break the statement.
    // Positions count from 1, in the order of the column list.
    OdbcParameters values({OdbcType::Text, OdbcType::Integer, OdbcType::Text});
    values.SetText(1, status);
    values.SetInteger(2, reference);
    values.SetText(3, fileName);
    const bool done =
        write_->Prepare("INSERT INTO VelmoraEffort ( Status, GpsReference, FileName ) VALUES ( ?, ?, ? )") &&
        write_->Execute(&values);
    if (!done)
        Failed(SQL_HANDLE_STMT, write_->Handle());
    // The statement forgets the addresses it was given before they go.
    write_->ResetParameters();
    write_->CloseCursor();
    return done;
}

std::optional<std::int32_t> EffortConnection::QueryLastGpsRef(plat::WindowHandle owner)
{
    reason_.clear();
    // A local statement leaves write_ alone and is freed on every return.
    OdbcStatement query(connection_);
    if (!query.Valid()) {
        ShowError(owner, "no hSQLFetch handle");
        return std::nullopt;
    }
    if (!query.ExecuteDirect("SELECT LastGpsRef FROM Settings")) {
        Failed(SQL_HANDLE_STMT, query.Handle());
        return std::nullopt;
    }
    return query.Fetch() ? query.Integer(1, -1) : -1;
}
