// The 38 ODBC functions that the effort logging reaches through look-up at
// run time, in the order they are looked up: the library that exports each
// one, its exported name, and the name a message box shows when the library
// lacks it (a few keep the "Ext" prefix users know them by).
//
// Threads: a plain table; see OdbcLoader.h for who fills it.
#pragma once
#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>

enum class OdbcLibrary { DriverManager, Installer };

// X(library, function, name shown when missing), in lookup order.
#define VELMORA_ODBC_FUNCTIONS(X)                                   \
    X(DriverManager, SQLAllocConnect, "ExtSQLAllocConnect")         \
    X(DriverManager, SQLAllocEnv, "SQLAllocEnv")                    \
    X(DriverManager, SQLAllocStmt, "SQLAllocStmt")                  \
    X(DriverManager, SQLBindCol, "SQLBindCol")                      \
    X(DriverManager, SQLCancel, "SQLCancel")                        \
    X(DriverManager, SQLColAttributes, "SQLColAttributes")          \
    X(DriverManager, SQLConnect, "SQLConnect")                      \
    X(DriverManager, SQLDescribeCol, "SQLDescribeCol")              \
    X(DriverManager, SQLDisconnect, "SQLDisconnect")                \
    X(DriverManager, SQLError, "SQLError")                          \
    X(DriverManager, SQLExecDirect, "SQLExecDirect")                \
    X(DriverManager, SQLExecute, "SQLExecute")                      \
    X(DriverManager, SQLFetch, "SQLFetch")                          \
    X(DriverManager, SQLFreeConnect, "SQLFreeConnect")              \
    X(DriverManager, SQLFreeEnv, "SQLFreeEnv")                      \
    X(DriverManager, SQLFreeStmt, "SQLFreeStmt")                    \
    X(DriverManager, SQLGetCursorName, "SQLGetCursorName")          \
    X(DriverManager, SQLNumResultCols, "SQLNumResultCols")          \
    X(DriverManager, SQLPrepare, "SQLPrepare")                      \
    X(DriverManager, SQLRowCount, "SQLRowCount")                    \
    X(DriverManager, SQLSetCursorName, "SQLSetCursorName")          \
    X(DriverManager, SQLTransact, "SQLTransact")                    \
    X(DriverManager, SQLDataSources, "SQLDataSources")              \
    X(DriverManager, SQLSetStmtOption, "SQLSetStmtOption")          \
    X(DriverManager, SQLGetStmtOption, "SQLGetStmtOption")          \
    X(DriverManager, SQLTables, "SQLTables")                        \
    X(DriverManager, SQLColumns, "SQLColumns")                      \
    X(DriverManager, SQLGetData, "SQLGetData")                      \
    X(DriverManager, SQLBrowseConnect, "ExtSQLBrowseConnect")       \
    X(DriverManager, SQLDriverConnect, "ExtSQLDriverConnect")       \
    X(DriverManager, SQLExtendedFetch, "SQLExtendedFetch")          \
    X(DriverManager, SQLBindParameter, "SQLBindParameter")          \
    X(DriverManager, SQLSetPos, "SQLSetPos")                        \
    X(Installer, SQLConfigDataSource, "SQLConfigDataSource")        \
    X(Installer, SQLInstallODBC, "SQLInstallODBC")                  \
    X(Installer, SQLManageDataSources, "SQLManageDataSources")      \
    X(Installer, SQLCreateDataSource, "SQLCreateDataSource")        \
    X(Installer, SQLGetTranslator, "ExtSQLGetTranslator")

// Functions of the driver manager beyond the 38 that the shared ODBC code
// (OdbcSession.h) calls for the event database: ODBC 3 behaviour, error
// records, the installed drivers and transactions. Looked up without a
// word when missing; code that calls one checks it first.
#define VELMORA_ODBC_MORE_FUNCTIONS(X) \
    X(SQLSetEnvAttr)                   \
    X(SQLGetDiagRec)                   \
    X(SQLDrivers)                      \
    X(SQLSetConnectAttr)               \
    X(SQLEndTran)

// One pointer per function, named after it; null until found.
struct OdbcFunctions {
#define VELMORA_ODBC_POINTER(library, function, shown) decltype(&::function) function = nullptr;
    VELMORA_ODBC_FUNCTIONS(VELMORA_ODBC_POINTER)
#undef VELMORA_ODBC_POINTER
#define VELMORA_ODBC_MORE_POINTER(function) decltype(&::function) function = nullptr;
    VELMORA_ODBC_MORE_FUNCTIONS(VELMORA_ODBC_MORE_POINTER)
#undef VELMORA_ODBC_MORE_POINTER
};
