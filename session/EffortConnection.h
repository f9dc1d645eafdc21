// The ODBC side of the effort logging database: whether ODBC offers every
// entry point it calls, the search for its data source, the connection
// string, and one connection with its environment, connection and write
// statement handles, which are freed together whatever stage the open
// reached.
//
// The database is SQLite through the SQLite ODBC driver. A data source named
// "Microsoft Access Driver (*.mdb)" (for example an odbc.ini entry with
// Driver=SQLite3) is used when one exists; otherwise the driver is named in
// the connection string. Either way a missing file fails the open instead of
// being created empty, and a database locked by another program is waited
// for a quarter of a second at most.
//
// The handles, statements and parameters are the program's shared ODBC code
// (OdbcSession.h), called through the table the effort logging loaded.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"
#include "session/OdbcLoader.h"
#include "session/OdbcSession.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

inline constexpr char AccessDataSourceName[] = "Microsoft Access Driver (*.mdb)";

// True when ODBC is loaded and offers every function the effort logging
// calls; otherwise it acts as if ODBC were not installed and calls nothing.
bool EffortOdbcReady();

// Walks the user and system data sources for one named exactly
// AccessDataSourceName (case included); copies the name when found.
bool FindAccessDataSource(const OdbcFunctions& odbc, SQLHENV environment, std::string& name);

// The connection string for a database file, through the data source when
// one is named, else through the driver; none when the path holds a ';',
// which a connection string cannot carry.
std::optional<std::string> EffortConnectionString(const std::string& dataSource, const std::string& path);

class EffortConnection {
public:
    EffortConnection();
    // Drops the write statement, disconnects, frees the connection and the
    // environment, as far as they were made.
    ~EffortConnection();
    EffortConnection(const EffortConnection&) = delete;
    EffortConnection& operator=(const EffortConnection&) = delete;

    // Allocates the handles and connects to the file: 0, or 1 after the
    // box of a handle that could not be allocated ("Can't allocate SQL
    // environment", "Can't allocate SQL Connection" / "Error"; a refused
    // connection has none).
    int Open(plat::WindowHandle owner, const std::string& path);

    // Allocates the write statement unless there is one; false after "no
    // hSQLWrite handle" / "Error".
    bool PrepareWriteStatement(plat::WindowHandle owner);
    // On the write statement: a statement run as it is, and the insert of
    // one "VelmoraEffort" row with its values bound as parameters.
    bool ExecuteWrite(const char* sql);
    bool InsertEffort(const std::string& status, std::int32_t reference, const std::string& fileName);
    // "SELECT LastGpsRef FROM Settings" on a statement of its own: none when
    // the statement cannot be allocated (after "no hSQLFetch handle" /
    // "Error") or the query fails, else the first row's value (-1 for no
    // row or a null value).
    std::optional<std::int32_t> QueryLastGpsRef(plat::WindowHandle owner);

    // The database's own words on the last open or statement that failed
    // ("state  message"), and whether it failed because another connection
    // holds a lock on the file, which the next statement would wait for too.
    const std::string& Reason() const { return reason_; }
    bool Locked() const;

private:
    // Keeps the reason of a failed call on the handle.
    void Failed(SQLSMALLINT handleType, SQLHANDLE handle);

    std::shared_ptr<OdbcLoader> loader_;   // keeps the libraries loaded
    OdbcConnection connection_;
    std::unique_ptr<OdbcStatement> write_;   // goes before the connection
    std::string reason_;
};
