// The texts of "Copy from clk file to database": the question, which says
// what the database's events lose when the copy replaces them, and the
// report, which counts what was written against what the click file's
// events hold and names what was left out and why.
//
// Threads: pure functions, any thread.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The database events that hold clicks in memory: the copy takes every one
// of those clicks from them.
struct DatabaseEventsTaken {
    // Events whose clicks the click file's events hold: copied from the file
    // before, they are replaced by new copies.
    int ofTheFile = 0;
    int ofTheFileWithComments = 0;
    // Events labelled in the database only: some of their clicks are in no
    // event of the click file, and leave them.
    int databaseOnly = 0;
    int databaseOnlyWithComments = 0;
    int databaseOnlyClicks = 0;
};

// The question, the program's two lines first; what would be replaced and
// lost follows when the database has anything to lose.
std::string CopyToDatabaseQuestion(const DatabaseEventsTaken& taken);

// One event of the click file: the clicks it holds and those copied.
struct FileEventCopied {
    std::uint32_t id = 0;
    int held = 0;
    int copied = 0;
};

// Why what the copy left out was left out.
enum class LeftOutReason {
    NotInMemory,      // its clicks are not in memory (another section)
    DetectionRuns,    // the running detection let them go from memory
    NoFreeNumber,     // the copy stopped: no database event number was free
};

// "N events and M clicks were written to the database <name>"; when the
// click file's events hold more, how much more, and which events (the
// first few) lost what, and why.
std::string CopyToDatabaseReport(const std::vector<FileEventCopied>& events, LeftOutReason reason,
                                 const std::string& database);
