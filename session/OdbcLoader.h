// ODBC bound at run time for the effort logging, so that the program starts
// and runs on a machine without ODBC: the driver manager ("odbc32.dll",
// here unixODBC's libodbc.so.2) and its installer library ("odbccp32.dll",
// libodbcinst.so.2) are loaded on first demand and the 38 functions of
// OdbcFunctions.h looked up by name. A library that is missing disables the
// feature without a word; a function that is missing is named in a message
// box "No routine" once, at loading, and its pointer stays null: callers
// check the entry points they use before calling.
//
// The names are fixed Linux names (the generic mapping of a Windows library
// name would give libodbc32.so); like every library of the program they are
// looked for in $VELMORA_LIB_PATH first, which is how tests bring in
// simulated ones.
//
// Threads: GUI thread only.
#pragma once
#include "platform/dynlib/DynamicLibrary.h"
#include "session/OdbcFunctions.h"

#include <memory>
#include <string>

struct OdbcLibraryNames {
    std::string driverManager = "libodbc.so.2";
    std::string installer = "libodbcinst.so.2";
};

class OdbcLoader {
public:
    explicit OdbcLoader(OdbcLibraryNames names = {});

    // True when both libraries are loaded. The first call loads them; later
    // calls only look at what that load left.
    bool Available();
    // Loads both libraries (again), fills the table and returns whether both
    // were loaded, whatever functions are missing.
    bool Load();
    // How often the libraries were loaded.
    int LoadCount() const { return loads_; }

    // The table, each entry null until found. Tests may wrap entries once
    // the libraries are loaded.
    const OdbcFunctions& Functions() const { return functions_; }
    OdbcFunctions& Functions() { return functions_; }

private:
    OdbcLibraryNames names_;
    bool firstCall_ = true;
    int loads_ = 0;
    plat::DynamicLibrary driverManager_, installer_;
    OdbcFunctions functions_;
};

// The process-wide loader, made on first use with the fixed names. Its
// libraries stay loaded until the process ends, or until another loader is
// installed (tests) and nothing holds this one any more: null installs a
// new default one. Returns the previous.
std::shared_ptr<OdbcLoader> odbcLoader();
std::shared_ptr<OdbcLoader> installOdbcLoader(std::shared_ptr<OdbcLoader> loader);

// The process-wide loader's Available(), Load() and table.
bool OdbcAvailable();
bool LoadOdbc();
const OdbcFunctions& Odbc();
