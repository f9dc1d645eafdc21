// Set-up of the event database tests: the driver manager pointed at the
// SQLite3 driver through ini files of the tests' own, a folder of the
// test's own, an open click file with one current section (no file on disk
// behind it), clicks in memory, and a second connection to the database
// file that reads and writes rows behind the program's back.
#pragma once
#include "model/ClickFileStream.h"
#include "platform/core/Seams.h"
#include "session/EventDatabase.h"
#include "session/OfflineEvent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class OldClickServices;
class OldClick;
class SectionPoint;

namespace eventdb_test {

// A connection of its own to a database file.
class SqlFile {
public:
    explicit SqlFile(const std::filesystem::path& path);
    // Runs one statement; each row of a result as texts ("NULL" for null).
    std::vector<std::vector<std::string>> Run(const std::string& sql);
    // The one value of a query of one row and column.
    std::string Value(const std::string& sql);

private:
    OdbcConnection connection_;
};

// Installs the services the clicks in memory call during a test, returning
// the previous ones. Each test program defines it: the events' own services
// without windows (session_tests), the windows' services
// (identification_tests).
std::shared_ptr<OldClickServices> InstallClickServices();

// 12:00:00 on 2 March 2011 plus seconds, as a day-based date-time.
double At(double seconds);

class EventDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A click of the current section with this number, at seconds after
    // the section start, in memory (newest).
    OldClick* AddClick(std::int32_t number, double seconds);
    // A database event with this id, new, with the clicks labelled into it.
    TOfflineEvent* MakeEvent(std::uint32_t id, const std::vector<OldClick*>& clicks = {});
    // Opens the database at path (the test's "events.db" by default).
    bool Open(const std::string& name = "events.db");
    std::filesystem::path DatabasePath(const std::string& name = "events.db") const { return folder_ / name; }
    // "caption|text" of every box shown.
    std::vector<std::string> Shown() const;

    std::filesystem::path folder_;
    std::shared_ptr<plat::ScriptedAnswers> answers_ = std::make_shared<plat::ScriptedAnswers>();

private:
    std::shared_ptr<OldClickServices> clickServices_;
    ClickFileStream stream_;
};

} // namespace eventdb_test
