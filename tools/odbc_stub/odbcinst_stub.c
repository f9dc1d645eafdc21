/* A simulated ODBC installer library (libodbcinst.so.2) for the tests of
 * the ODBC loader and the effort logging: the five functions the loader
 * looks up, each of which fails. */
#define FAILING(function) \
    int function(void) { return 0; }

FAILING(SQLConfigDataSource)
FAILING(SQLInstallODBC)
FAILING(SQLManageDataSources)
FAILING(SQLCreateDataSource)
FAILING(SQLGetTranslator)
