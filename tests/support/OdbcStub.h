// The simulated ODBC libraries of tools/odbc_stub (a driver manager without
// SQLDriverConnect) for one test: their folder first on VELMORA_LIB_PATH and
// a fresh process-wide ODBC loader while the object lives, and the number of
// calls that reached them.
#pragma once
#include "platform/dynlib/DynamicLibrary.h"
#include "session/OdbcLoader.h"

#include <cstdlib>
#include <optional>
#include <string>

class ScopedOdbcStub {
public:
    ScopedOdbcStub()
    {
        if (const char* path = std::getenv("VELMORA_LIB_PATH"))
            savedPath_ = path;
        ::setenv("VELMORA_LIB_PATH", Folder().c_str(), 1);
        installOdbcLoader(nullptr);
    }
    ~ScopedOdbcStub()
    {
        installOdbcLoader(nullptr);
        if (savedPath_)
            ::setenv("VELMORA_LIB_PATH", savedPath_->c_str(), 1);
        else
            ::unsetenv("VELMORA_LIB_PATH");
    }
    ScopedOdbcStub(const ScopedOdbcStub&) = delete;
    ScopedOdbcStub& operator=(const ScopedOdbcStub&) = delete;

    static std::string Folder() { return std::string(VELMORA_BUILD_DIR) + "/tools/odbc_stub/no_driver_connect"; }

    // Calls that reached the simulated driver manager so far; -1 when it
    // cannot be found.
    static int Calls()
    {
        const plat::DynamicLibrary library(Folder() + "/libodbc.so.2");
        const auto calls = library.function<int (*)()>("velmora_odbc_stub_calls");
        return calls ? calls() : -1;
    }

private:
    std::optional<std::string> savedPath_;
};
