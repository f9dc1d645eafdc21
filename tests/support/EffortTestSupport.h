// Support of the effort logging tests: a driver-manager configuration of
// the test's own, SQLite database files made and read through ODBC with the
// tables the effort logging writes to, and a count of the ODBC handles that
// the effort logging holds.
#pragma once
#include "session/OdbcFunctions.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace effort_test {

// Points the driver manager at files in the folder: the SQLite3 driver, and
// as user data sources the given odbc.ini text. The system files are fixed
// once per process (the driver manager keeps their place), the user file
// is read anew on every search.
void ConfigureOdbc(const std::filesystem::path& folder, const std::string& userDataSources = {});

// The odbc.ini text of a data source named "Microsoft Access Driver (*.mdb)"
// over the SQLite3 driver.
std::string AccessDataSource(const std::string& name = "Microsoft Access Driver (*.mdb)");

struct EffortRow {
    std::string status;
    std::int64_t reference = 0;
    std::string fileName;
    bool operator==(const EffortRow&) const = default;
};
void PrintTo(const EffortRow& row, std::ostream* out);

// A SQLite file reached through the driver manager, with or without the
// effort tables.
class EffortFile {
public:
    explicit EffortFile(std::filesystem::path path) : path_(std::move(path)) {}
    const std::filesystem::path& Path() const { return path_; }
    // Creates the file with "VelmoraStatus", "VelmoraEffort" and, unless
    // told otherwise, "Settings", holding one row with the reference when
    // one is given.
    void Create(std::optional<std::int32_t> lastGpsRef = std::nullopt, bool withSettings = true) const;
    void Execute(const std::string& sql) const;
    // Each row of a query as texts (null as "NULL").
    std::vector<std::vector<std::string>> Rows(const std::string& sql) const;
    std::vector<EffortRow> EffortRows() const;
    int StatusRows() const;

private:
    std::filesystem::path path_;
};

// Wraps the allocation and release functions of the table so that the
// handles alive can be counted; the counts start at zero.
void CountHandles(OdbcFunctions& table);
int LiveHandles();

// Wraps the statement runs (SQLExecDirect, SQLExecute) of the table so that
// they can be counted; the count starts at zero.
void CountStatements(OdbcFunctions& table);
int StatementsRun();

class Session;

// Another program's connection that holds the file locked, against readers
// and writers, while the object lives. The file must hold the effort tables.
class LockedFile {
public:
    explicit LockedFile(const std::filesystem::path& path);
    ~LockedFile();

private:
    std::unique_ptr<Session> session_;
};

// Open file descriptors of this process.
int OpenDescriptors();

} // namespace effort_test
