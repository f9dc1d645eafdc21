// The flush: every click and event changed in memory since it was last
// written goes to the database in one transaction, and only once that is
// committed do they count as written.
#include "session/EventDatabaseRows.h"

#include "model/ClickList.h"
#include "model/FilePathParts.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/TimeFormat.h"
#include "model/TimeRoutines.h"
#include "session/SessionListener.h"

std::vector<OdbcType> ParameterTypes(const TableDefinition& table, std::uint32_t first, std::uint32_t last,
                                     bool withoutCounters)
{
    static constexpr std::pair<const char*, OdbcType> Types[] = {
        {"LONG", OdbcType::Integer}, {"SHORT", OdbcType::SmallInt}, {"SINGLE", OdbcType::Real},
        {"DOUBLE", OdbcType::Double}, {"BIT", OdbcType::Bit},       {"COUNTER", OdbcType::Integer},
    };
    std::vector<OdbcType> types;
    for (std::uint32_t i = first; i < table.ColumnCount() && i <= last; ++i) {
        const std::string& type = table.ColumnType(i);
        if (withoutCounters && type == "COUNTER")
            continue;
        OdbcType chosen = OdbcType::Text;   // CHAR(n), TIMESTAMP
        for (const auto& [text, odbcType] : Types)
            if (type == text)
                chosen = odbcType;
        types.push_back(chosen);
    }
    return types;
}

std::optional<ClickFileKey> ClicksInMemoryKey()
{
    if (!g_ClickFile || !g_CurrentSection)
        return std::nullopt;
    // The clicks in memory may leave it when the next section is already
    // current (a new run's, the one the display moves to): they belong to
    // the section that was current when they came. Clicks of a section
    // that is gone have no key.
    const std::uint32_t number = TheClickList().section;
    if (number == 0)
        return ClickFileKey{CurrentFileName(), g_CurrentSection};
    const SectionPoint* section = FindSection(number);
    if (!section)
        return std::nullopt;
    return ClickFileKey{CurrentFileName(), section};
}

double ClickFileKey::ClickDate(const OldClick& click) const
{
    const double start = SystemTimeToDays(section->start);
    const double rate = g_InputWaveFormat.samplesPerSec;
    return rate > 0.0 ? start + click.Header().StartSample / rate / 86400.0 : start;
}

std::string DateText(double days) { return FormatDateTime(DaysToSystemTime(days)); }

DatabaseProgress::DatabaseProgress(plat::WindowHandle owner, const std::string& text, int count)
    : shown_(count > 0)
{
    if (shown_)
        sessionListener().ShowProgress(owner, count, text);
}

DatabaseProgress::~DatabaseProgress()
{
    if (shown_)
        sessionListener().CloseProgress();
}

void DatabaseProgress::Step()
{
    if (shown_)
        sessionListener().SetProgress(++done_);
}

std::string KeptInsert(const TableDefinition& table, std::size_t rows)
{
    return "WITH Kept AS (SELECT 1) " + table.BuildInsert(rows);
}

TOfflineDatabase::Prepared& TOfflineDatabase::Insert(std::unique_ptr<Prepared>& slot, const TableDefinition& table)
{
    if (!slot) {
        slot = std::make_unique<Prepared>(connection_, ParameterTypes(table));
        slot->ready = slot->statement.Prepare(KeptInsert(table));
    }
    return *slot;
}

bool FlushDatabase()
{
    TOfflineDatabase* database = RefreshedEventDatabase();
    if (!database)
        return false;
    // Rows cannot go into tables that are not there: why they are not is
    // what the user needs to know.
    if (const std::string& problem = database->RowTablesProblem(); !problem.empty()) {
        ReportDatabaseError(database, "Event database", database->Path() + "\n" + problem);
        return false;
    }
    DatabaseFlush flush;
    OdbcTransaction transaction(database->Connection());
    const bool written = database->FlushDatabaseClicks(flush) && database->FlushDatabaseEvents(flush);
    if (!transaction.Started()) {
        // Each row went in on its own: those written stay written.
        flush.Apply();
        return written;
    }
    const bool committed = written && transaction.Commit();
    if (written && !committed)
        ReportSqlError(database, SQL_NULL_HSTMT);
    // What was committed is written, whatever happens to the connection
    // afterwards.
    if (committed)
        flush.Apply();
    database->Finish(transaction, committed);
    return committed;
}
