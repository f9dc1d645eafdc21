// The program's ODBC code, shared by the effort logging and the event
// database: an environment with its connection, statements, parameters
// bound to values of their own, whole texts read back, transactions, the
// installed drivers, the error text of a handle and the type texts SQLite
// takes in place of Access's.
//
// Every call goes through a table of ODBC functions: the effort logging
// passes the table it loaded at run time (OdbcLoader.h), the event
// database the driver manager the program is linked with (LinkedOdbc()).
// Handles are allocated and freed with the ODBC 2 names of the table
// (SQLAllocEnv, SQLAllocConnect, SQLAllocStmt, SQLFree...), which every
// driver manager offers.
//
// Threads: GUI thread only; nothing here is shared between objects.
#pragma once
#include "session/OdbcFunctions.h"

#include <cstdint>
#include <string>
#include <vector>

inline bool OdbcSucceeded(SQLRETURN result) { return result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO; }

// ODBC takes its texts as unsigned characters and, for input too, without const.
SQLCHAR* OdbcText(const char* text);

// The driver manager the program is linked with, every entry filled.
const OdbcFunctions& LinkedOdbc();

// The first error record of a handle as "state  message"; "Error Invalid
// Statement Handle" for an invalid handle, "Error interpreting SQL error"
// when the request fails, "No error data available" when there is none and
// "SQL Error - but can't work out what it is !" for any other answer.
std::string OdbcErrorText(const OdbcFunctions& odbc, SQLSMALLINT handleType, SQLHANDLE handle);

// Whether one of the names an environment lists, through SQLDrivers (the
// installed drivers) or SQLDataSources (the user and system data sources),
// is exactly this one, case included; false when the walk fails.
using OdbcListFunction = decltype(&::SQLDrivers);
bool OdbcListHas(OdbcListFunction list, SQLHENV environment, const std::string& name);

// The type text to write into CREATE TABLE and ALTER TABLE for an Access
// type text: "COUNTER" becomes "INTEGER" (with PRIMARY KEY, SQLite's
// auto-numbered key); SQLite takes every other text as it is.
std::string SqliteTypeText(const std::string& accessType);

// An environment and its connection, freed together (disconnected first)
// as far as they were made.
class OdbcConnection {
public:
    explicit OdbcConnection(const OdbcFunctions& odbc) : odbc_(odbc) {}
    ~OdbcConnection() { Free(); }
    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;

    enum class Allocation { Done, NoEnvironment, NoConnection };
    // Allocates both handles; with odbc3 the environment asks for ODBC 3
    // behaviour before the connection is made.
    Allocation Allocate(bool odbc3);
    // Connects with a complete connection string, never prompting.
    bool Connect(const std::string& text);
    // Disconnects and frees both handles.
    void Free();

    bool IsConnected() const { return connected_; }
    const OdbcFunctions& Functions() const { return odbc_; }
    SQLHENV Environment() const { return environment_; }
    SQLHDBC Handle() const { return connection_; }

    // Whether a driver of this exact name is installed (the environment
    // must be allocated).
    bool HasDriver(const std::string& name) const;
    bool SetAutoCommit(bool on);
    bool EndTransaction(bool commit);

private:
    const OdbcFunctions& odbc_;
    SQLHENV environment_ = SQL_NULL_HENV;
    SQLHDBC connection_ = SQL_NULL_HDBC;
    bool connected_ = false;
};

// One transaction on a connection: auto-commit is off while it lives; it
// is rolled back unless Commit() succeeded, and auto-commit comes back on.
// A driver whose commit failed may have ended the transaction itself, or
// may still hold it open: Finish() says whether the connection is known to
// be back to auto-commit with no transaction open.
class OdbcTransaction {
public:
    explicit OdbcTransaction(OdbcConnection& connection);
    ~OdbcTransaction();
    OdbcTransaction(const OdbcTransaction&) = delete;
    OdbcTransaction& operator=(const OdbcTransaction&) = delete;

    bool Started() const { return started_; }
    bool Commit();
    // Rolls back what was not committed and turns auto-commit on again;
    // false when the driver refused either, so that the connection must be
    // made again before it is trusted. Later calls answer the same.
    bool Finish();

private:
    OdbcConnection& connection_;
    bool started_ = false;
    bool committed_ = false;
    bool finished_ = false;
    bool clean_ = true;
};

enum class OdbcType { Integer, SmallInt, Real, Double, Bit, Text };

// The input parameters of a statement, in order, each with a value of its
// own that stays where it is between executions. A statement binds them
// itself and keeps what it bound (OdbcStatement::Execute); one set may
// serve several statements.
class OdbcParameters {
public:
    explicit OdbcParameters(std::vector<OdbcType> types);
    OdbcParameters(const OdbcParameters&) = delete;
    OdbcParameters& operator=(const OdbcParameters&) = delete;

    std::size_t Count() const { return slots_.size(); }
    // Parameter numbers count from 1, as in the statement.
    void SetInteger(std::size_t number, std::int32_t value);
    void SetSmallInt(std::size_t number, std::int16_t value);
    void SetReal(std::size_t number, float value);
    void SetDouble(std::size_t number, double value);
    void SetBit(std::size_t number, bool value);
    void SetText(std::size_t number, const std::string& text);

    // What SQLBindParameter takes for the parameter at index (from 0), where
    // its value lies now: a text moves when it outgrows its buffer.
    struct Binding {
        SQLSMALLINT cType, sqlType;
        void* value;
        SQLULEN size;
        SQLLEN* length;
    };
    Binding BindingOf(std::size_t index);
    // Tells this set from every other one made in the program's life, also
    // one made later at the same address.
    std::uint64_t Serial() const { return serial_; }

private:
    struct Slot {
        OdbcType type = OdbcType::Text;
        std::int32_t integer = 0;
        std::int16_t small = 0;
        float real = 0.0f;
        double dbl = 0.0;
        unsigned char bit = 0;
        std::string text;
        SQLLEN length = 0;
    };
    Slot& At(std::size_t number);

    std::vector<Slot> slots_;
    const std::uint64_t serial_;
};

// A statement handle, dropped when it goes.
class OdbcStatement {
public:
    OdbcStatement(const OdbcFunctions& odbc, SQLHDBC connection);
    explicit OdbcStatement(const OdbcConnection& connection)
        : OdbcStatement(connection.Functions(), connection.Handle()) {}
    ~OdbcStatement();
    OdbcStatement(const OdbcStatement&) = delete;
    OdbcStatement& operator=(const OdbcStatement&) = delete;

    bool Valid() const { return handle_ != SQL_NULL_HSTMT; }
    SQLHSTMT Handle() const { return handle_; }
    // The answer of the last prepare, execute or fetch.
    SQLRETURN LastResult() const { return last_; }

    bool Prepare(const std::string& sql);
    // Executes the prepared statement with its parameters (none: as bound).
    // A set this statement has not bound, or not since its parameters were
    // reset, is bound whole; a set it bound last is bound again only where a
    // value moved. With a count, only the set's first count parameters are
    // the statement's.
    bool Execute(OdbcParameters* parameters = nullptr);
    bool Execute(OdbcParameters& parameters, std::size_t count);
    // Runs a text once; its parameters are forgotten afterwards.
    bool ExecuteDirect(const std::string& sql, OdbcParameters* parameters = nullptr);
    // Rows changed by the last UPDATE or DELETE; -1 when unknown.
    SQLLEN RowsAffected() const;
    // The next row of the result; false at the end or on an error.
    bool Fetch();
    // Ends the result so that the statement can run again.
    void CloseCursor();
    void ResetParameters();

    // Values of the current row, columns counting from 1; a null value
    // reads as whenNull, 0 or an empty text. Texts are read whole, however
    // long.
    std::string Text(SQLUSMALLINT column);
    std::int32_t Integer(SQLUSMALLINT column, std::int32_t whenNull = 0);
    double Double(SQLUSMALLINT column);

    // Catalogue queries: the tables of a name, the columns of a table.
    bool Tables(const std::string& name);
    bool Columns(const std::string& table);

private:
    bool Bind(OdbcParameters& parameters, std::size_t count);
    // Executes with the parameters as bound.
    bool Run();

    const OdbcFunctions& odbc_;
    SQLHSTMT handle_ = SQL_NULL_HSTMT;
    SQLRETURN last_ = SQL_SUCCESS;
    // The parameters bound to this statement: the set's serial (0: none)
    // and where each value was when it was bound.
    struct Bound {
        const void* value;
        SQLULEN size;
    };
    std::uint64_t boundSerial_ = 0;
    std::vector<Bound> bound_;
};
