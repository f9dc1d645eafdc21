/*
 * Click rows are read through ODBC into plain vectors and compared with the events in memory.
 * CheckEventClicks corrects one event from its rows, and CheckDatabaseEvents runs it over the
 * event list. FindDatabaseOrphanClicks goes the other way, from the rows to the events, and builds
 * a new event where an id has none. Both change memory alone and return a count, by which
 * RunDatabaseCheck decides whether to flush. Its first flush has to come before the comparison,
 * and the one after the first task before the second task reads the table.
 */
#include "session/DatabaseCheck.h"

#include "model/FilePathParts.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/PageValidation.h"
#include "model/SectionPoint.h"
#include "model/TimeFormat.h"
#include "model/TimeRoutines.h"
#include "session/DatabaseTexts.h"
#include "session/EventDatabaseRows.h"
#include "session/OfflineEvent.h"

#include <algorithm>
#include <vector>

DatabaseCheckOptions g_DatabaseCheckOptions;

namespace {

// One click row as the check reads it.
struct CheckRow {
    std::int32_t eventId = 0;
    std::int32_t clickNum = 0;
    std::string file;   // trimmed
    std::int32_t section = 0;
    double date = 0.0;
};

// The comparison and the messages use the same text, so two times offered for repair always look
// different to the operator.
std::string TimeText(double days) { return FormatDays(days, "yyyy-mm-dd hh:nn:ss.zzz"); }

// Times are compared to the millisecond the messages show. The SQLite driver
// hands a stored double back through SQLite's text of 15 significant digits,
// a few microseconds from the double written, so an event's times in memory
// never equal exactly those of its rows read back, though both were written
// from the same value.
bool SameTime(double a, double b) { return TimeText(a) == TimeText(b); }

bool SameFile(const std::string& a, const std::string& b) { return UpperText(a) == UpperText(b); }

// The rows of a query whose columns are chosen by the reader.
template <class Read>
std::vector<CheckRow> ReadRows(TOfflineDatabase& database, const std::string& sql, OdbcParameters* parameters,
                               Read read)
{
    // The rows are copied out in full and the statement ends with this function, so no cursor is
    // open while the caller asks the operator or lets messages through.
    std::vector<CheckRow> rows;
    OdbcStatement statement(database.Connection());
    if (!statement.ExecuteDirect(sql, parameters))
        return rows;
    while (statement.Fetch())
        rows.push_back(read(statement));
    return rows;
}

// The click in memory a row stands for: the open file's current section
// holds it.
OldClick* ClickOfRow(const CheckRow& row)
{
    // Find is given the click number alone, so file and section are compared first. Without that,
    // a row of another file with the same number would be taken for a click of the open section.
    if (!g_CurrentSection || !SameFile(row.file, CurrentFileName()) ||
        row.section != static_cast<std::int32_t>(g_CurrentSection->number))
        return nullptr;
    return OldClick::Find(row.clickNum, false);
}

// The row joins the event restored last: its click when in memory,
// otherwise the event is stretched to the row.
void TakeRowInto(TOfflineEvent& event, const CheckRow& row)
{
    if (OldClick* click = ClickOfRow(row)) {
        click->SetEvent(EventKindDatabase, &event);
        // Its row is there already: the flush brings it in line.
        click->SetDbStatus(static_cast<std::uint32_t>(-1));
    } else
        event.Info().ExtendTo(row.date, row.file);
}

} // namespace

// Each difference is offered on its own; a refused one leaves the event as it was and is not
// counted. The rows come ordered by DateNum, so the first and last of them give the event's start
// and end.
int CheckEventClicks(TOfflineDatabase& database, TOfflineEvent& event, DatabaseCheckHost& host)
{
    TOfflineEventInfo& info = event.Info();
    OdbcParameters id({OdbcType::Integer});
    id.SetInteger(1, static_cast<std::int32_t>(info.Id));
    const std::vector<CheckRow> rows =
        ReadRows(database,
                 "SELECT File, Section, DateNum FROM " + QuotedName(database.Clicks().Name()) +
                     " WHERE EventId = ? order by DateNum",
                 &id, [](OdbcStatement& s) {
                     // The two zeros fill eventId and clickNum, which this query does not select;
                     // the numbers in the calls are column positions in the SELECT.
                     return CheckRow{0, 0, TrimBlanks(s.Text(1)), s.Integer(2), s.Double(3)};
                 });
    const auto n = static_cast<std::uint32_t>(rows.size());
    const auto number = static_cast<int>(info.Id);
    int fixes = 0;
    // The text is built before fix runs, so it still shows the old value. Only an accepted fix
    // marks the event modified and adds to the result.
    const auto offer = [&](const std::string& text, auto fix) {
        if (!host.AskRepair(text))
            return;
        fix();
        event.SetModified(true);
        ++fixes;
    };
    // With 10 rows and a stored count of 12, event 7 gives "Event 7 has 10 clicks, not 12", and
    // accepting it stores 10.
    if (info.nClicks != n)
        offer(CFormat("Event %d has %u clicks, not %u", number, n, info.nClicks),
              [&] { info.nClicks = n; });
    // Without rows there is no first or last one to compare, and front() on an empty vector is
    // undefined.
    if (n == 0)
        return fixes;
    const CheckRow& first = rows.front();
    const CheckRow& last = rows.back();
    if (!SameTime(info.StartDate, first.date))
        offer(CFormat("Event %d has start time %s, not %s", number, TimeText(first.date).c_str(),
                      TimeText(info.StartDate).c_str()),
              [&] { info.StartDate = first.date; });
    if (!SameFile(info.FirstFile, first.file))
        offer(CFormat("Event %d has start file %s, not %s", number, info.FirstFile.c_str(), first.file.c_str()),
              [&] { info.FirstFile = first.file; });
    if (!SameTime(info.EndDate, last.date))
        offer(CFormat("Event %d has end time %s, not %s", number, TimeText(last.date).c_str(),
                      TimeText(info.EndDate).c_str()),
              [&] { info.EndDate = last.date; });
    if (!SameFile(info.LastFile, last.file))
        offer(CFormat("Event %d has end file %s, not %s", number, info.LastFile.c_str(), last.file.c_str()),
              [&] { info.LastFile = last.file; });
    return fixes;
}

int CheckDatabaseEvents(DatabaseCheckHost& host, std::uint32_t scope)
{
    TOfflineDatabase* database = RefreshedEventDatabase();
    if (!database)
        return 0;
    const std::string file = CurrentFileName();
    int checked = 0, fixes = 0;
    for (TOfflineEvent* event = FirstOfflineEvent(EventKindDatabase); event; event = event->Next()) {
        if (scope == 1 && !event->SpansFile(file))
            continue;
        // Events skipped by the scope do not count, so the progress shows how many were compared.
        host.ShowEventProgress(++checked, false);
        fixes += CheckEventClicks(*database, *event, host);
        // Messages go through before the stop is tested, so a press of Stop made during this event
        // ends the loop here.
        PumpWaitingMessages();
        if (host.StopRequested())
            break;
    }
    return fixes;
}

int FindDatabaseOrphanClicks(DatabaseCheckHost& host, std::uint32_t scope)
{
    TOfflineDatabase* database = RefreshedEventDatabase();
    if (!database)
        return 0;
    std::string sql = "SELECT EventId, ClickNum, File, Section, DateNum FROM " + QuotedName(database->Clicks().Name());
    OdbcParameters file({OdbcType::Text});
    file.SetText(1, CurrentFileName());
    // The file parameter is passed below only when this text holds the '?'. Both forms sort by
    // EventId, which the loop needs: rows of one id must be adjacent for restoredLast and
    // orphanLast to recognise them.
    sql += scope == 1 ? " WHERE File = ? order by EventId, DateNum" : " order by EventId, DateNum";
    const std::vector<CheckRow> rows =
        ReadRows(*database, sql, scope == 1 ? &file : nullptr, [](OdbcStatement& s) {
            return CheckRow{s.Integer(1), s.Integer(2), TrimBlanks(s.Text(3)), s.Integer(4), s.Double(5)};
        });
    const int n = static_cast<int>(rows.size());
    host.ShowClickProgress(0, n);
    // About a hundred progress steps, but never more than 500 rows apart: 30 rows give 1, 250 give
    // 2, 100000 give 500. The minimum of 1 keeps i % step from dividing by zero.
    const int step = std::min(500, std::max(n / 100, 1));
    TOfflineEvent* restoredLast = nullptr;
    // Empty until an orphan id has been dealt with, so that no id, not even 0, matches by accident
    // at the start.
    std::optional<std::int32_t> orphanLast;
    int restored = 0;
    for (int i = 0; i < n; ++i) {
        if (i % step == 0) {
            host.ShowClickProgress(i, -1);
            if (host.StopRequested())
                break;
        }
        const CheckRow& row = rows[static_cast<std::size_t>(i)];
        if (TOfflineEvent* event = FindOfflineEvent(EventKindDatabase, static_cast<std::uint16_t>(row.eventId))) {
            // Rows of an event that was there before this run need nothing; only those of the
            // event just made are added to it.
            if (event == restoredLast)
                TakeRowInto(*event, row);
            continue;
        }
        // This id has already been through the form. When the operator cancelled it, the remaining
        // rows of the id pass without another question.
        if (orphanLast == row.eventId)
            continue;
        if (!host.AskRepair("Clicks have been found in the database which do not have an event"))
            continue;   // a later row of the same id asks again
        TOfflineEventInfo info;
        info.Id = static_cast<std::uint32_t>(row.eventId);
        info.Colour = EventColourIndex(info.Id);
        // The first row of an id is its earliest, so the event begins as a single moment there and
        // later rows stretch it.
        info.StartDate = info.EndDate = row.date;
        info.FirstFile = info.LastFile = row.file;
        info.Comment = "Clicks Recovered from Database";
        restoredLast = nullptr;
        if (host.EditRestoredEvent(info)) {
            // The count starts from zero whatever the form left in it, and this first row then
            // joins by the same path as the later ones.
            info.nClicks = 0;
            restoredLast = new TOfflineEvent(EventKindDatabase, info);
            restoredLast->SetModified(true);
            TakeRowInto(*restoredLast, row);
        }
        orphanLast = row.eventId;
        ++restored;
    }
    host.ShowClickProgress(n, -1);
    return restored;
}

void RunDatabaseCheck(DatabaseCheckHost& host, std::uint32_t scope)
{
    host.ShowTask(1);
    // The database holds what memory holds before it is compared.
    FlushDatabase();
    // This flush comes before the stop is tested, so fixes accepted before a stop still reach the
    // database.
    if (CheckDatabaseEvents(host, scope) > 0)
        FlushDatabase();
    if (!host.StopRequested()) {
        host.ShowTask(2);
        if (FindDatabaseOrphanClicks(host, scope) > 0)
            FlushDatabase();
    }
    host.ShowTask(-1);
}
