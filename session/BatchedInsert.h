// Rows of one table inserted several to a statement: INSERT ... VALUES
// (...), (...), ... Each statement is compiled once (KeptInsert), but
// every execution costs the driver a round of its own work: many rows to
// an execution share it. Rows wait in one parameter set, row after row,
// until a statement's worth is there or they are sent.
//
// Threads: GUI thread only.
#pragma once
#include "session/OdbcSession.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

class TableDefinition;

class BatchedInsert {
public:
    // At most rowsPerStatement rows to a statement, and never more
    // parameters than the oldest SQLite takes (999).
    BatchedInsert(OdbcConnection& connection, const TableDefinition& table, std::size_t rowsPerStatement);
    BatchedInsert(const BatchedInsert&) = delete;
    BatchedInsert& operator=(const BatchedInsert&) = delete;

    // Where the next row's values go: its parameter numbers are first + 1
    // (the table's first column without a counter) onwards.
    struct Row {
        OdbcParameters& parameters;
        std::size_t first;
    };
    Row Add();
    std::size_t Waiting() const { return waiting_; }
    std::size_t RowsPerStatement() const { return rowsPerStatement_; }
    bool Full() const { return waiting_ == rowsPerStatement_; }
    // Inserts the waiting rows in one statement: all of them or, when it
    // fails, none. They are no longer waiting either way.
    bool Send();
    // Forgets the waiting rows.
    void Drop() { waiting_ = 0; }
    // The statement that failed last, for its error text.
    SQLHSTMT FailedHandle() const { return failed_; }

private:
    BatchedInsert(OdbcConnection& connection, const TableDefinition& table, const std::vector<OdbcType>& row,
                  std::size_t rowsPerStatement);
    struct Statement;
    Statement& StatementFor(std::size_t rows);

    OdbcConnection& connection_;
    const TableDefinition& table_;
    const std::size_t columns_;
    const std::size_t rowsPerStatement_;
    OdbcParameters parameters_;
    std::size_t waiting_ = 0;
    // The statement of a full set of rows, kept; the last one of fewer rows.
    struct Statement {
        explicit Statement(OdbcConnection& connection) : statement(connection) {}
        OdbcStatement statement;
        std::size_t rows = 0;
        bool ready = false;
    };
    std::unique_ptr<Statement> full_, partial_;
    SQLHSTMT failed_ = SQL_NULL_HSTMT;
};
