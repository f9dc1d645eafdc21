/* A simulated ODBC driver manager (libodbc.so.2) for the tests of the ODBC
 * loader and the effort logging: it exports the functions that the loader
 * looks up in the driver manager, less SQLDriverConnect when built with
 * ODBC_STUB_WITHOUT_DRIVER_CONNECT, and reaches no database: every call
 * fails. velmora_odbc_stub_calls() tells a test how many calls reached it.
 *
 * The arguments are not declared: no function here reads them. */
typedef short Result;

enum { Error = -1 };

static int calls;

int velmora_odbc_stub_calls(void) { return calls; }

#define FAILING(function) \
    Result function(void) \
    {                     \
        ++calls;          \
        return Error;     \
    }

FAILING(SQLAllocConnect)
FAILING(SQLAllocEnv)
FAILING(SQLAllocStmt)
FAILING(SQLBindCol)
FAILING(SQLCancel)
FAILING(SQLColAttributes)
FAILING(SQLConnect)
FAILING(SQLDescribeCol)
FAILING(SQLDisconnect)
FAILING(SQLError)
FAILING(SQLExecDirect)
FAILING(SQLExecute)
FAILING(SQLFetch)
FAILING(SQLFreeConnect)
FAILING(SQLFreeEnv)
FAILING(SQLFreeStmt)
FAILING(SQLGetCursorName)
FAILING(SQLNumResultCols)
FAILING(SQLPrepare)
FAILING(SQLRowCount)
FAILING(SQLSetCursorName)
FAILING(SQLTransact)
FAILING(SQLDataSources)
FAILING(SQLSetStmtOption)
FAILING(SQLGetStmtOption)
FAILING(SQLTables)
FAILING(SQLColumns)
FAILING(SQLGetData)
FAILING(SQLBrowseConnect)
#ifndef ODBC_STUB_WITHOUT_DRIVER_CONNECT
FAILING(SQLDriverConnect)
#endif
FAILING(SQLExtendedFetch)
FAILING(SQLBindParameter)
FAILING(SQLSetPos)
