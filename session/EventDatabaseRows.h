// What the row operations of the event database share: the statement and
// parameters of a kept insert, the batched insert of click rows, the parameter types of a table's columns,
// the key of the open click file's clicks, and date-times as the database
// stores them beside their text.
//
// Threads: GUI thread only.
#pragma once
#include "session/BatchedInsert.h"
#include "session/EventDatabase.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SectionPoint;

struct TOfflineDatabase::Prepared {
    Prepared(OdbcConnection& connection, std::vector<OdbcType> types)
        : statement(connection), parameters(std::move(types)) {}
    OdbcStatement statement;
    OdbcParameters parameters;
    bool ready = false;
};

// New click rows to an insert statement, as far as the database takes
// their parameters.
constexpr std::size_t ClickRowsPerInsert = 64;

// The insert of rows rows into a table, written so that the driver
// compiles it once for all its executions. The SQLite driver keeps the
// compiled statement of a query from one execution to the next, where it
// compiles any other statement anew each time, and it counts a statement
// that opens with WITH as a query: the insert opens with a WITH clause
// that nothing reads.
std::string KeptInsert(const TableDefinition& table, std::size_t rows = 1);

// The parameter type of each column from first to last; "COUNTER" columns,
// which the database fills, are left out when asked.
std::vector<OdbcType> ParameterTypes(const TableDefinition& table, std::uint32_t first = 0,
                                     std::uint32_t last = UINT32_MAX, bool withoutCounters = true);

// The file and section the clicks in memory belong to: the open click
// file's name without its folder, and the section that was current when
// they came (the current section while none is in memory).
struct ClickFileKey {
    std::string file;
    const SectionPoint* section = nullptr;
    // The click's time: the section's start plus its start sample.
    double ClickDate(const OldClick& click) const;
};
std::optional<ClickFileKey> ClicksInMemoryKey();

// "YYYY-MM-DD HH:NN:SS" of a day-based date-time.
std::string DateText(double days);

// Shows the progress pop-up of a database step over count items, and moves
// it; it closes when the object goes.
class DatabaseProgress {
public:
    DatabaseProgress(plat::WindowHandle owner, const std::string& text, int count);
    ~DatabaseProgress();
    DatabaseProgress(const DatabaseProgress&) = delete;
    DatabaseProgress& operator=(const DatabaseProgress&) = delete;
    void Step();

private:
    int done_ = 0;
    bool shown_ = false;
};
