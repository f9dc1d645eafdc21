/*
 * Wraps ODBC calls in objects that own their handles and report failure through return values
 * rather than exceptions. A connection is allocated, then connected; statements made on it prepare
 * a text, bind a parameter set, execute, fetch rows and read columns. The parameter set owns the
 * memory the driver reads at execution, and the statement remembers the addresses it handed over
 * so that repeated executions bind again only what moved. A transaction borrows the connection and
 * must end before it. Statements too must go before the connection is freed.
 */
#include "session/OdbcSession.h"

#include "session/OdbcLoader.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <utility>

SQLCHAR* OdbcText(const char* text) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text)); }

const OdbcFunctions& LinkedOdbc()
{
    // The libraries are those the program is linked with, so loading them
    // by name finds them already there; this loader is the event
    // database's own, whatever loader the effort logging has installed.
    static OdbcLoader* loader = [] {
        // Never deleted, so the table reference handed out stays valid for objects that are
        // destroyed at program exit.
        auto* made = new OdbcLoader;
        made->Available();
        return made;
    }();
    return loader->Functions();
}

std::string OdbcErrorText(const OdbcFunctions& odbc, SQLSMALLINT handleType, SQLHANDLE handle)
{
    // This entry is one of those looked up without a message, so it is checked before the call.
    if (!odbc.SQLGetDiagRec)
        return "Error interpreting SQL error";
    SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
    SQLCHAR message[512] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    // Asks for record 1 only. A message longer than 511 characters is cut and answered with
    // "success with info", which still counts as a usable text.
    switch (odbc.SQLGetDiagRec(handleType, handle, 1, state, &native, message, sizeof message, &length)) {
    case SQL_SUCCESS:
    case SQL_SUCCESS_WITH_INFO:
        return std::string(reinterpret_cast<const char*>(state)) + "  " + reinterpret_cast<const char*>(message);
    case SQL_INVALID_HANDLE:
        return "Error Invalid Statement Handle";
    case SQL_ERROR:
        return "Error interpreting SQL error";
    case SQL_NO_DATA:
        return "No error data available";
    default:
        return "SQL Error - but can't work out what it is !";
    }
}

bool OdbcListHas(OdbcListFunction list, SQLHENV environment, const std::string& name)
{
    SQLCHAR listed[256] = {};
    SQLCHAR description[1024] = {};
    SQLSMALLINT listedLength = 0, descriptionLength = 0;
    // The first call restarts the environment's list, the later ones step through it. The end of
    // the list answers "no data", which is not a success and so ends the loop with false.
    for (SQLUSMALLINT direction = SQL_FETCH_FIRST;; direction = SQL_FETCH_NEXT) {
        if (!OdbcSucceeded(list(environment, direction, listed, sizeof listed, &listedLength, description,
                                sizeof description, &descriptionLength)))
            return false;
        if (name == reinterpret_cast<const char*>(listed))
            return true;
    }
}

std::string SqliteTypeText(const std::string& accessType)
{
    // Only a whole, exact match is replaced: "COUNTER" gives "INTEGER", while "counter" or
    // "COUNTER NOT NULL" comes back unchanged.
    static constexpr std::array<std::pair<const char*, const char*>, 1> Mapping{{{"COUNTER", "INTEGER"}}};
    for (const auto& [access, sqlite] : Mapping)
        if (accessType == access)
            return sqlite;
    return accessType;
}

OdbcConnection::Allocation OdbcConnection::Allocate(bool odbc3)
{
    // A failed handle is set back to null, because Free() decides by the handles what there is to
    // release.
    if (odbc_.SQLAllocEnv(&environment_) != SQL_SUCCESS) {
        environment_ = SQL_NULL_HENV;
        return Allocation::NoEnvironment;
    }
    // ODBC takes the version only before a connection is allocated on the environment. The number
    // itself travels in the pointer argument; it is not an address.
    if (odbc3 && odbc_.SQLSetEnvAttr)
        odbc_.SQLSetEnvAttr(environment_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    // On failure the environment stays allocated: HasDriver() still works, and Free() releases it
    // later.
    if (!OdbcSucceeded(odbc_.SQLAllocConnect(environment_, &connection_))) {
        connection_ = SQL_NULL_HDBC;
        return Allocation::NoConnection;
    }
    return Allocation::Done;
}

bool OdbcConnection::Connect(const std::string& text)
{
    if (connection_ == SQL_NULL_HDBC)
        return false;
    SQLCHAR completed[256] = {};
    SQLSMALLINT completedLength = 0;
    // With prompting off the driver needs no parent window, hence the null. The completed
    // connection string is received but not used.
    connected_ = OdbcSucceeded(odbc_.SQLDriverConnect(connection_, nullptr, OdbcText(text.c_str()), SQL_NTS, completed,
                                                      sizeof completed - 1, &completedLength, SQL_DRIVER_NOPROMPT));
    return connected_;
}

void OdbcConnection::Free()
{
    // The order is fixed by ODBC: disconnect, then free the connection, then its environment. Each
    // field is cleared on the way, so the destructor may run after an explicit Free() without
    // releasing anything twice.
    if (connected_)
        odbc_.SQLDisconnect(connection_);
    connected_ = false;
    if (connection_ != SQL_NULL_HDBC)
        odbc_.SQLFreeConnect(connection_);
    connection_ = SQL_NULL_HDBC;
    if (environment_ != SQL_NULL_HENV)
        odbc_.SQLFreeEnv(environment_);
    environment_ = SQL_NULL_HENV;
}

bool OdbcConnection::HasDriver(const std::string& name) const
{
    return odbc_.SQLDrivers && environment_ != SQL_NULL_HENV && OdbcListHas(odbc_.SQLDrivers, environment_, name);
}

bool OdbcConnection::SetAutoCommit(bool on)
{
    if (!connected_ || !odbc_.SQLSetConnectAttr)
        return false;
    // An integer attribute: the value is passed in place of the pointer, and the length is
    // ignored.
    const SQLULEN value = on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF;
    return OdbcSucceeded(
        odbc_.SQLSetConnectAttr(connection_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(value), 0));
}

bool OdbcConnection::EndTransaction(bool commit)
{
    if (!connected_ || !odbc_.SQLEndTran)
        return false;
    return OdbcSucceeded(odbc_.SQLEndTran(SQL_HANDLE_DBC, connection_, commit ? SQL_COMMIT : SQL_ROLLBACK));
}

// When auto-commit cannot be turned off, as on an unconnected connection, the transaction counts
// as not started: Commit() then returns false and Finish() leaves the connection alone.
OdbcTransaction::OdbcTransaction(OdbcConnection& connection)
    : connection_(connection), started_(connection.SetAutoCommit(false))
{
}

OdbcTransaction::~OdbcTransaction() { Finish(); }

bool OdbcTransaction::Commit()
{
    // A second call after a successful commit returns false as well. After a failed commit another
    // try is possible until Finish() has run.
    if (!started_ || committed_ || finished_)
        return false;
    committed_ = connection_.EndTransaction(true);
    return committed_;
}

bool OdbcTransaction::Finish()
{
    if (!started_ || finished_)
        return clean_;
    // Set before the work, so that the destructor does not repeat a rollback the caller has
    // already asked for.
    finished_ = true;
    // A failed commit may have been rolled back by the database already:
    // the driver then refuses the rollback too, and cannot say whether it
    // still thinks a transaction is open.
    if (!committed_)
        clean_ = connection_.EndTransaction(false);
    // The call stands first so that it runs even when the rollback failed; with the operands
    // swapped, a false clean_ would skip it and leave auto-commit off.
    clean_ = connection_.SetAutoCommit(true) && clean_;
    return clean_;
}

namespace {
std::uint64_t NextParameterSerial()
{
    // Starts at 1 because a statement uses serial 0 for "nothing bound".
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
} // namespace

OdbcParameters::OdbcParameters(std::vector<OdbcType> types) : serial_(NextParameterSerial())
{
    // Slots are added only here. The vector never grows afterwards, so the numeric values and
    // lengths keep the addresses that statements have bound.
    slots_.reserve(types.size());
    for (OdbcType type : types) {
        Slot& slot = slots_.emplace_back();
        slot.type = type;
    }
}

// Number 1 is slot 0. Number 0 wraps round to a huge index, so at() throws std::out_of_range for
// it just as for a number beyond the last.
OdbcParameters::Slot& OdbcParameters::At(std::size_t number) { return slots_.at(number - 1); }

// Each setter writes only the field of its own type, and BindingOf() picks the field by the slot's
// declared type: SetInteger() on a Double parameter leaves the value sent unchanged. No new bind
// is needed, since the driver reads the field at execution.
void OdbcParameters::SetInteger(std::size_t number, std::int32_t value) { At(number).integer = value; }
void OdbcParameters::SetSmallInt(std::size_t number, std::int16_t value) { At(number).small = value; }
void OdbcParameters::SetReal(std::size_t number, float value) { At(number).real = value; }
void OdbcParameters::SetDouble(std::size_t number, double value) { At(number).dbl = value; }
void OdbcParameters::SetBit(std::size_t number, bool value) { At(number).bit = value ? 1 : 0; }

void OdbcParameters::SetText(std::size_t number, const std::string& text)
{
    Slot& slot = At(number);
    // Assigning a longer text may move the buffer; the next Bind() notices the new address. The
    // length is in bytes and is read through its own bound pointer.
    slot.text = text;
    slot.length = static_cast<SQLLEN>(text.size());
}

OdbcParameters::Binding OdbcParameters::BindingOf(std::size_t index)
{
    // For fixed-size types the length serves only as the null indicator, and 0 means "not null".
    // It is reset in case SetText() was called on such a slot.
    Slot& slot = slots_.at(index);
    if (slot.type != OdbcType::Text)
        slot.length = 0;
    switch (slot.type) {
    case OdbcType::Integer: return {SQL_C_SLONG, SQL_INTEGER, &slot.integer, 0, &slot.length};
    case OdbcType::SmallInt: return {SQL_C_SSHORT, SQL_SMALLINT, &slot.small, 0, &slot.length};
    case OdbcType::Real: return {SQL_C_FLOAT, SQL_REAL, &slot.real, 0, &slot.length};
    case OdbcType::Double: return {SQL_C_DOUBLE, SQL_DOUBLE, &slot.dbl, 0, &slot.length};
    case OdbcType::Bit: return {SQL_C_BIT, SQL_BIT, &slot.bit, 0, &slot.length};
    case OdbcType::Text: break;
    }
    // Gives the capacity rather than the current length, so a text that grows from 3 to 10
    // characters within a buffer of 15 needs no new bind. The minimum of 1 avoids a column size of
    // 0, which drivers may reject.
    return {SQL_C_CHAR, SQL_VARCHAR, slot.text.data(), std::max<SQLULEN>(slot.text.capacity(), 1), &slot.length};
}

OdbcStatement::OdbcStatement(const OdbcFunctions& odbc, SQLHDBC connection) : odbc_(odbc)
{
    if (connection == SQL_NULL_HDBC || !OdbcSucceeded(odbc_.SQLAllocStmt(connection, &handle_)))
        handle_ = SQL_NULL_HSTMT;
}

OdbcStatement::~OdbcStatement()
{
    if (handle_ != SQL_NULL_HSTMT)
        odbc_.SQLFreeStmt(handle_, SQL_DROP);
}

bool OdbcStatement::Prepare(const std::string& sql)
{
    if (!Valid())
        return false;
    last_ = odbc_.SQLPrepare(handle_, OdbcText(sql.c_str()), SQL_NTS);
    return OdbcSucceeded(last_);
}

bool OdbcStatement::Bind(OdbcParameters& parameters, std::size_t count)
{
    // A different set or a different count makes the remembered addresses useless, so everything
    // is bound anew.
    const bool all = parameters.Serial() != boundSerial_ || bound_.size() != count;
    if (all) {
        // Holds 0 until every parameter is bound, so an attempt that stops halfway is never taken
        // for a complete one.
        boundSerial_ = 0;
        bound_.assign(count, Bound{nullptr, 0});
    }
    for (std::size_t i = 0; i < count; ++i) {
        const OdbcParameters::Binding b = parameters.BindingOf(i);
        // The size counts as well as the address: a text bound at 30 bytes whose new buffer of 60
        // lands at the same address must be bound again.
        if (!all && bound_[i].value == b.value && b.size <= bound_[i].size)
            continue;
        if (!OdbcSucceeded(odbc_.SQLBindParameter(handle_, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, b.cType,
                                                  b.sqlType, b.size, 0, b.value, static_cast<SQLLEN>(b.size),
                                                  b.length))) {
            boundSerial_ = 0;
            bound_.clear();
            return false;
        }
        bound_[i] = {b.value, b.size};
    }
    boundSerial_ = parameters.Serial();
    return true;
}

bool OdbcStatement::Execute(OdbcParameters* parameters)
{
    // Without a set nothing is checked: the driver reads the addresses of the last bind, so that
    // set must still exist and its texts must not have moved.
    return parameters ? Execute(*parameters, parameters->Count()) : Run();
}

bool OdbcStatement::Execute(OdbcParameters& parameters, std::size_t count)
{
    if (!Valid() || !Bind(parameters, std::min(count, parameters.Count())))
        return false;
    return Run();
}

bool OdbcStatement::Run()
{
    if (!Valid())
        return false;
    last_ = odbc_.SQLExecute(handle_);
    // An UPDATE or DELETE that found no row answers "no data": it ran.
    return OdbcSucceeded(last_) || last_ == SQL_NO_DATA;
}

bool OdbcStatement::ExecuteDirect(const std::string& sql, OdbcParameters* parameters)
{
    if (!Valid())
        return false;
    if (parameters && !Bind(*parameters, parameters->Count()))
        return false;
    last_ = odbc_.SQLExecDirect(handle_, OdbcText(sql.c_str()), SQL_NTS);
    // Done after a failure too, since the caller's set may be gone before the next execution. The
    // result is already stored, so LastResult() still tells how the execution went.
    if (parameters)
        ResetParameters();
    return OdbcSucceeded(last_) || last_ == SQL_NO_DATA;
}

SQLLEN OdbcStatement::RowsAffected() const
{
    SQLLEN rows = -1;
    if (!Valid() || !OdbcSucceeded(odbc_.SQLRowCount(handle_, &rows)))
        return -1;
    return rows;
}

bool OdbcStatement::Fetch()
{
    if (!Valid())
        return false;
    // False covers both the end and an error; LastResult() tells them apart, as the end answers
    // SQL_NO_DATA.
    last_ = odbc_.SQLFetch(handle_);
    return OdbcSucceeded(last_);
}

void OdbcStatement::CloseCursor()
{
    // Keeps the prepared text and the bound parameters, and does nothing when no cursor is open.
    if (Valid())
        odbc_.SQLFreeStmt(handle_, SQL_CLOSE);
}

void OdbcStatement::ResetParameters()
{
    // The driver's bindings and the record of them are dropped together; otherwise the next Bind()
    // would skip parameters the driver no longer has.
    if (Valid())
        odbc_.SQLFreeStmt(handle_, SQL_RESET_PARAMS);
    boundSerial_ = 0;
    bound_.clear();
}

std::string OdbcStatement::Text(SQLUSMALLINT column)
{
    std::string text;
    char piece[256];
    // Each call gives the next part of a value longer than the buffer.
    for (;;) {
        SQLLEN length = 0;
        // Needs a current row from Fetch(). A failure midway returns the parts read so far.
        const SQLRETURN result = odbc_.SQLGetData(handle_, column, SQL_C_CHAR, piece, sizeof piece, &length);
        if (!OdbcSucceeded(result) || length == SQL_NULL_DATA)
            return text;
        // The length is what remained before this call, and a full piece holds 255 characters plus
        // the terminator. A value of 600 reports 600, 345 and 90, giving pieces of 255, 255 and
        // 90. SQL_NO_TOTAL is negative, so it needs its own test.
        const bool more = length == SQL_NO_TOTAL || length >= static_cast<SQLLEN>(sizeof piece);
        text.append(piece, more ? sizeof piece - 1 : static_cast<std::size_t>(length));
        if (!more)
            return text;
    }
}

std::int32_t OdbcStatement::Integer(SQLUSMALLINT column, std::int32_t whenNull)
{
    SQLINTEGER value = 0;
    SQLLEN length = 0;
    // A failed read gives whenNull as well, so the caller cannot tell it from a null value.
    if (!OdbcSucceeded(odbc_.SQLGetData(handle_, column, SQL_C_SLONG, &value, 0, &length)) || length == SQL_NULL_DATA)
        return whenNull;
    return value;
}

double OdbcStatement::Double(SQLUSMALLINT column)
{
    double value = 0.0;
    SQLLEN length = 0;
    if (!OdbcSucceeded(odbc_.SQLGetData(handle_, column, SQL_C_DOUBLE, &value, 0, &length)) || length == SQL_NULL_DATA)
        return 0.0;
    return value;
}

bool OdbcStatement::Tables(const std::string& name)
{
    if (!Valid())
        return false;
    // ODBC treats the name as a search pattern, where "_" stands for one character and "%" for any
    // run: "A_B" also finds "AXB". The type list leaves out views and system tables.
    last_ = odbc_.SQLTables(handle_, nullptr, 0, nullptr, 0, OdbcText(name.c_str()), SQL_NTS,
                            OdbcText("'TABLE'"), SQL_NTS);
    return OdbcSucceeded(last_);
}

bool OdbcStatement::Columns(const std::string& table)
{
    if (!Valid())
        return false;
    // No column pattern is given, so each column of the table becomes one row, read with Fetch().
    last_ = odbc_.SQLColumns(handle_, nullptr, 0, nullptr, 0, OdbcText(table.c_str()), SQL_NTS, nullptr, 0);
    return OdbcSucceeded(last_);
}
