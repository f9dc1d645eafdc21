/*
 * Writes effort rows to a database through ODBC and reads the last GPS reference back. Open
 * allocates the environment and the connection, looks for a registered data source and connects
 * with the string built from it. PrepareWriteStatement must then succeed before ExecuteWrite or
 * InsertEffort can write, as both use the one statement write_ again and again. QueryLastGpsRef
 * takes a short-lived statement of its own, and the destructor releases whatever was reached, even
 * after an Open that failed halfway.
 */
#include "app/EffortConnection.h"

#include "platform/core/Seams.h"

#include <algorithm>
#include <cstring>

namespace {

// How long a statement waits for a database that another program has
// locked, in milliseconds: the GUI thread waits at most this long per row.
constexpr int LockWaitMs = 1000;

// SQL_SUCCESS_WITH_INFO means the call worked and left a diagnostic, so it counts as success.
bool Succeeded(SQLRETURN result) { return result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO; }

// ODBC takes its texts as unsigned characters and, for input too, without const.
SQLCHAR* OdbcText(const char* text) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text)); }

void ShowError(plat::WindowHandle owner, const char* text) { plat::messageBox(owner, text, "Error"); }

// A statement of its own for one query, dropped when it goes.
class QueryStatement {
public:
    QueryStatement(const OdbcFunctions& odbc, SQLHDBC connection) : odbc_(odbc)
    {
        // After a failed allocation the handle is set to null explicitly, since both the
        // destructor and the caller's check rely on that value.
        if (!Succeeded(odbc_.SQLAllocStmt(connection, &handle_)))
            handle_ = SQL_NULL_HSTMT;
    }
    ~QueryStatement()
    {
        if (handle_ != SQL_NULL_HSTMT)
            odbc_.SQLFreeStmt(handle_, SQL_DROP);
    }
    // A copy would drop the same handle a second time.
    QueryStatement(const QueryStatement&) = delete;
    QueryStatement& operator=(const QueryStatement&) = delete;
    SQLHSTMT handle() const { return handle_; }

private:
    const OdbcFunctions& odbc_;
    SQLHSTMT handle_ = SQL_NULL_HSTMT;
};

} // namespace

bool EffortOdbcReady()
{
    // Tested before Odbc() is called. The connection's methods call through these pointers without
    // testing them, so this has to hold before an EffortConnection is used.
    if (!OdbcAvailable())
        return false;
    // The functions called below, each of which a library may lack.
    const OdbcFunctions& f = Odbc();
    return f.SQLAllocEnv && f.SQLAllocConnect && f.SQLDataSources && f.SQLDriverConnect && f.SQLAllocStmt &&
           f.SQLExecDirect && f.SQLPrepare && f.SQLBindParameter && f.SQLExecute && f.SQLBindCol && f.SQLFetch &&
           f.SQLFreeStmt && f.SQLDisconnect && f.SQLFreeConnect && f.SQLFreeEnv;
}

bool FindAccessDataSource(const OdbcFunctions& odbc, SQLHENV environment, std::string& name)
{
    SQLCHAR found[SQL_MAX_DSN_LENGTH + 1] = {};
    SQLCHAR description[256] = {};
    SQLSMALLINT foundLength = 0, descriptionLength = 0;
    for (SQLUSMALLINT direction = SQL_FETCH_FIRST;; direction = SQL_FETCH_NEXT) {
        const SQLRETURN result = odbc.SQLDataSources(environment, direction, found, sizeof found, &foundLength,
                                                     description, sizeof description, &descriptionLength);
        // The end of the list (SQL_NO_DATA) also counts as no success and ends the loop; name is
        // then left as it was.
        if (!Succeeded(result))
            return false;
        if (std::strcmp(reinterpret_cast<const char*>(found), AccessDataSourceName) == 0) {
            name = AccessDataSourceName;
            return true;
        }
    }
}

// With no data source and the path C:/data/a.db the result is
// DRIVER={SQLite3};Database=C:/data/a.db;NoCreat=1;Timeout=1000. A path with a semicolon is
// refused, because the semicolon would end the Database value and the rest would be read as
// further attributes.
std::optional<std::string> EffortConnectionString(const std::string& dataSource, const std::string& path)
{
    // An empty name would open a temporary database that nobody reads.
    if (path.empty() || path.find(';') != std::string::npos)
        return std::nullopt;
    const std::string source = dataSource.empty() ? "DRIVER={SQLite3}" : "DSN=" + dataSource;
    return source + ";Database=" + path + ";NoCreat=1;Timeout=" + std::to_string(LockWaitMs);
}

// The function table belongs to the loader, so loader_ has to be initialised before odbc_.
EffortConnection::EffortConnection() : loader_(odbcLoader()), odbc_(loader_->Functions()) {}

EffortConnection::~EffortConnection()
{
    // ODBC wants this order: the statement goes before its connection, the connection is closed
    // before it is freed, and the environment goes last.
    if (write_ != SQL_NULL_HSTMT)
        odbc_.SQLFreeStmt(write_, SQL_DROP);
    if (connected_)
        odbc_.SQLDisconnect(connection_);
    if (connection_ != SQL_NULL_HDBC)
        odbc_.SQLFreeConnect(connection_);
    if (environment_ != SQL_NULL_HENV)
        odbc_.SQLFreeEnv(environment_);
}

// Returns 0 when connected and 1 on failure. Failed allocations show a message; a refused path or
// a failed connection returns 1 without one. Handles already allocated stay in the members for the
// destructor.
int EffortConnection::Open(plat::WindowHandle owner, const std::string& path)
{
    if (odbc_.SQLAllocEnv(&environment_) != SQL_SUCCESS) {
        ShowError(owner, "Can't allocate SQL environment");
        return 1;
    }
    if (!Succeeded(odbc_.SQLAllocConnect(environment_, &connection_))) {
        connection_ = SQL_NULL_HDBC;
        ShowError(owner, "Can't allocate SQL Connection");
        return 1;
    }
    std::string dataSource;
    // The result can be ignored: when nothing is found dataSource stays empty, and the connection
    // string names the driver instead.
    FindAccessDataSource(odbc_, environment_, dataSource);
    const std::optional<std::string> text = EffortConnectionString(dataSource, path);
    if (!text)
        return 1;
    // The driver manager has no dialog here: the string says all.
    SQLCHAR completed[255] = {};
    SQLSMALLINT completedLength = 0;
    if (!Succeeded(odbc_.SQLDriverConnect(connection_, nullptr, OdbcText(text->c_str()), SQL_NTS, completed,
                                          sizeof completed, &completedLength, SQL_DRIVER_NOPROMPT)))
        return 1;
    connected_ = true;
    return 0;
}

bool EffortConnection::PrepareWriteStatement(plat::WindowHandle owner)
{
    // A second call keeps the statement that is already there.
    if (write_ != SQL_NULL_HSTMT)
        return true;
    if (!Succeeded(odbc_.SQLAllocStmt(connection_, &write_))) {
        write_ = SQL_NULL_HSTMT;
        ShowError(owner, "no hSQLWrite handle");
        return false;
    }
    return true;
}

bool EffortConnection::ExecuteWrite(const char* sql)
{
    if (write_ == SQL_NULL_HSTMT)
        return false;
    const bool done = Succeeded(odbc_.SQLExecDirect(write_, OdbcText(sql), SQL_NTS));
    // SQL_CLOSE discards any open result but keeps the handle, so the next write can use it.
    odbc_.SQLFreeStmt(write_, SQL_CLOSE);
    return done;
}

bool EffortConnection::InsertEffort(const std::string& status, std::int32_t reference, const std::string& fileName)
{
    if (write_ == SQL_NULL_HSTMT)
        return false;
    // The driver reads bound values and lengths only at SQLExecute, so these locals must stay
    // alive until then.
    SQLINTEGER gpsReference = reference;
    SQLLEN statusLength = static_cast<SQLLEN>(status.size());
    SQLLEN referenceLength = 0;
    SQLLEN fileNameLength = static_cast<SQLLEN>(fileName.size());
    const auto bindText = [this](SQLUSMALLINT number, const std::string& text, SQLLEN& length) {
        return Succeeded(odbc_.SQLBindParameter(write_, number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                                std::max<SQLULEN>(text.size(), 1), 0, OdbcText(text.c_str()),
                                                length, &length));
    };
    // The chain stops at the first step that fails, and the clean-up below runs either way. Bound
    // as parameters, the texts need no quoting.
    const bool done =
        Succeeded(odbc_.SQLPrepare(
            write_, OdbcText("INSERT INTO VelmoraEffort ( Status, GpsReference, FileName ) VALUES ( ?, ?, ? )"),
            SQL_NTS)) &&
        bindText(1, status, statusLength) &&
        Succeeded(odbc_.SQLBindParameter(write_, 2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &gpsReference,
                                         0, &referenceLength)) &&
        bindText(3, fileName, fileNameLength) && Succeeded(odbc_.SQLExecute(write_));
    // The statement forgets the addresses it was given before they go.
    odbc_.SQLFreeStmt(write_, SQL_RESET_PARAMS);
    odbc_.SQLFreeStmt(write_, SQL_CLOSE);
    return done;
}

// No value means that the statement could not be allocated or the query failed. A query that ran
// but gave no row, or a NULL, returns -1; otherwise the first row's value is returned.
std::optional<std::int32_t> EffortConnection::QueryLastGpsRef(plat::WindowHandle owner)
{
    QueryStatement query(odbc_, connection_);
    if (query.handle() == SQL_NULL_HSTMT) {
        ShowError(owner, "no hSQLFetch handle");
        return std::nullopt;
    }
    if (!Succeeded(odbc_.SQLExecDirect(query.handle(), OdbcText("SELECT LastGpsRef FROM Settings"), SQL_NTS)))
        return std::nullopt;
    SQLINTEGER value = 0;
    // Starts as NULL, so value is taken only after a fetch has stored a real number.
    SQLLEN indicator = SQL_NULL_DATA;
    std::int32_t reference = -1;
    if (Succeeded(odbc_.SQLBindCol(query.handle(), 1, SQL_C_SLONG, &value, 0, &indicator)) &&
        Succeeded(odbc_.SQLFetch(query.handle())) && indicator != SQL_NULL_DATA)
        reference = value;
    return reference;
}
