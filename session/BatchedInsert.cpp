/*
 * Gathers rows in one shared parameter set and inserts them with a single statement. The caller
 * takes a place with Add, fills in its values, and calls Send when Full or at the end for the
 * remainder. Add does not test for room, so a full set must be sent or dropped before the next
 * row.
 */
#include "session/BatchedInsert.h"

#include "session/EventDatabaseRows.h"
#include "session/TableDefinition.h"

#include <algorithm>

namespace {

constexpr std::size_t MostParameters = 999;

std::vector<OdbcType> Repeated(const std::vector<OdbcType>& row, std::size_t times)
{
    std::vector<OdbcType> types;
    types.reserve(row.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        types.insert(types.end(), row.begin(), row.end());
    return types;
}

std::size_t RowsAllowed(std::size_t columns, std::size_t wanted)
{
    // With 12 columns 83 rows fit, so a wish for 100 gives 83 and a wish for 0 gives 1.
    const std::size_t most = MostParameters / std::max<std::size_t>(columns, 1);
    return std::clamp<std::size_t>(wanted, 1, std::max<std::size_t>(most, 1));
}

} // namespace

BatchedInsert::BatchedInsert(OdbcConnection& connection, const TableDefinition& table, std::size_t rowsPerStatement)
    : BatchedInsert(connection, table, ParameterTypes(table), rowsPerStatement)
{
}

// rowsPerStatement_ must stay declared before parameters_, whose size is computed from the limited
// value.
BatchedInsert::BatchedInsert(OdbcConnection& connection, const TableDefinition& table,
                             const std::vector<OdbcType>& row, std::size_t rowsPerStatement)
    : connection_(connection), table_(table), columns_(row.size()),
      rowsPerStatement_(RowsAllowed(row.size(), rowsPerStatement)), parameters_(Repeated(row, rowsPerStatement_))
{
}

BatchedInsert::Row BatchedInsert::Add()
{
    // With 5 columns the third row gets first = 10 and so fills parameters 11 to 15.
    return {parameters_, columns_ * waiting_++};
}

BatchedInsert::Statement& BatchedInsert::StatementFor(std::size_t rows)
{
    // Sends of 40, 40 and 7 rows at 40 to a statement prepare two statements; a remainder is
    // prepared again only when its row count changes.
    std::unique_ptr<Statement>& slot = rows == rowsPerStatement_ ? full_ : partial_;
    if (!slot || slot->rows != rows) {
        slot.reset();   // a statement goes before the next one is made
        slot = std::make_unique<Statement>(connection_);
        slot->rows = rows;
        slot->ready = slot->statement.Prepare(KeptInsert(table_, rows));
    }
    return *slot;
}

bool BatchedInsert::Send()
{
    const std::size_t rows = std::exchange(waiting_, 0);
    if (rows == 0)
        return true;
    Statement& s = StatementFor(rows);
    if (s.ready && s.statement.Execute(parameters_, rows * columns_))
        return true;
    // The slot still owns this handle, so the error text must be read before a later Send replaces
    // the statement.
    failed_ = s.statement.Handle();
    return false;
}
