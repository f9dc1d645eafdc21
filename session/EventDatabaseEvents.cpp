// Event rows of the event database: new events inserted, changed ones
// updated and emptied ones deleted by "Id"; the events read back when the
// database opens, and the species pick list.
#include "session/EventDatabaseRows.h"

#include "session/DatabaseTexts.h"
#include "session/OfflineEvent.h"
#include "session/SpeciesLookup.h"

namespace {

// The 16 columns of an event from parameter number first on, in table order.
void SetEventValues(OdbcParameters& p, const TOfflineEventInfo& info)
{
    // The numbers are fixed at 1 to 16 and serve both the insert and the update, which puts the Id
    // of its condition at 17.
    p.SetInteger(1, static_cast<std::int32_t>(info.Id));
    p.SetSmallInt(2, static_cast<std::int16_t>(info.Colour));
    p.SetText(3, DateText(info.StartDate));
    p.SetDouble(4, info.StartDate);
    p.SetDouble(5, info.EndDate);
    // Derived from the info and only written. ReadEvents skips this column and the date text in
    // column 3, and takes the dates from the numbers in 4 and 5.
    p.SetDouble(6, info.Duration());
    p.SetText(7, info.Species);
    p.SetSmallInt(8, static_cast<std::int16_t>(info.nClicks));
    p.SetText(9, info.FirstFile);
    p.SetText(10, info.LastFile);
    // An empty comment is stored as one blank, which ReadEvents trims away again.
    p.SetText(11, info.Comment.empty() ? std::string(" ") : info.Comment);
    p.SetInteger(12, info.MinNumber);
    p.SetInteger(13, info.BestNumber);
    p.SetInteger(14, info.MaxNumber);
    p.SetInteger(15, info.linkEvent);
    p.SetInteger(16, info.linkConfidence);
}

// A new event without clicks does not count as emptied. It goes to UpdateEvent and gets a row like
// any other new event.
bool Emptied(const TOfflineEvent& event) { return event.Info().nClicks == 0 && !event.IsNew(); }

} // namespace

bool TOfflineDatabase::FlushDatabaseEvents(DatabaseFlush& flush)
{
    // Counts by the same three conditions the loop below acts on, so that the progress reaches
    // exactly its end. A condition added there belongs here too.
    int count = 0;
    for (const TOfflineEvent* event = FirstOfflineEvent(EventKindDatabase); event; event = event->Next())
        count += Emptied(*event) || event->IsNew() || event->IsModified() ? 1 : 0;
    if (count == 0)
        return true;
    DatabaseProgress progress(owner_, "Writing event information to database", count);
    for (TOfflineEvent* event = FirstOfflineEvent(EventKindDatabase); event; event = event->Next()) {
        bool done = true;
        if (Emptied(*event)) {
            // Only the row is deleted. The event object stays in the list, so the loop can still
            // step on from it. Click rows need no deleting here, because FlushDatabase runs
            // FlushDatabaseClicks first and that has already dealt with the changed clicks.
            done = DeleteEvent(*event, false);
            if (done)
                flush.events.push_back(event);
        } else if (event->IsNew() || event->IsModified()) {
            // A new event's row may be there already, from a flush whose
            // commit failed yet went through: it is updated, never doubled.
            done = UpdateEvent(*event, flush);
        } else {
            continue;
        }
        // Stops at the first failure, and FlushDatabase then does not commit.
        if (!done)
            return false;
        progress.Step();
    }
    return true;
}

// Inserts the event with a statement that Insert prepares once and keeps in eventInsert_.
// UpdateEvent comes here when its update touched no row, which is the normal way for a new event
// to get one.
bool TOfflineDatabase::WriteEvent(TOfflineEvent& event, DatabaseFlush& flush)
{
    Prepared& insert = Insert(eventInsert_, *events_);
    SetEventValues(insert.parameters, event.Info());
    if (!insert.ready || !insert.statement.Execute(&insert.parameters)) {
        ReportSqlError(this, insert.statement.Handle(), "WriteEvent Failure");
        return false;
    }
    flush.events.push_back(&event);
    return true;
}

bool TOfflineDatabase::UpdateEvent(TOfflineEvent& event, DatabaseFlush& flush)
{
    if (!eventUpdate_) {
        // The 16 column types, then one more integer for the Id in the condition.
        std::vector<OdbcType> types = ParameterTypes(*events_);
        types.push_back(OdbcType::Integer);
        eventUpdate_ = std::make_unique<Prepared>(connection_, std::move(types));
        eventUpdate_->ready = eventUpdate_->statement.Prepare(events_->BuildUpdate("WHERE \"Id\" = ?"));
    }
    OdbcParameters& p = eventUpdate_->parameters;
    SetEventValues(p, event.Info());
    // The same Id as in parameter 1, so the update finds the row by its Id and leaves that Id
    // unchanged.
    p.SetInteger(17, static_cast<std::int32_t>(event.Info().Id));
    if (!eventUpdate_->ready || !eventUpdate_->statement.Execute(&p)) {
        ReportSqlError(this, eventUpdate_->statement.Handle(), "WriteEvent Failure");
        return false;
    }
    // The row went (the database check deletes rows too): it comes back.
    if (eventUpdate_->statement.RowsAffected() == 0)
        return WriteEvent(event, flush);
    flush.events.push_back(&event);
    return true;
}

// Deletes the event's row and, if asked, the click rows that carry its Id. The clicks go first,
// and if that fails the event row is not touched, so no clicks are left pointing to a missing
// event. Memory is not changed; that is up to the caller.
bool TOfflineDatabase::DeleteEvent(TOfflineEvent& event, bool withClicks)
{
    OdbcParameters id({OdbcType::Integer});
    id.SetInteger(1, static_cast<std::int32_t>(event.Info().Id));
    const auto run = [&](const TableDefinition& table, const char* column) {
        OdbcStatement statement(connection_);
        return statement.ExecuteDirect("DELETE FROM " + QuotedName(table.Name()) + " WHERE " + column + " = ?", &id);
    };
    return (!withClicks || run(*clicks_, "EventId")) && run(*events_, "Id");
}

// Adds an event for each row, in order of start, to those already in memory. ReadDatabaseEvents
// empties the list beforehand, as otherwise a second read would double them.
bool TOfflineDatabase::ReadEvents()
{
    OdbcStatement statement(connection_);
    if (!statement.ExecuteDirect(events_->BuildSelect("order by StartDateNum")))
        return false;
    DatabaseProgress progress(owner_, "Reading Events fromdatabase", 2);
    while (statement.Fetch()) {
        // Each event is marked as not new once created, because it has a row. Left as new, it
        // would not count as emptied after losing its clicks, and its row would not be deleted.
        TOfflineEventInfo info;
        info.Id = static_cast<std::uint32_t>(statement.Integer(1));
        info.Colour = static_cast<std::uint16_t>(statement.Integer(2));
        info.StartDate = statement.Double(4);
        info.EndDate = statement.Double(5);
        info.Species = TrimBlanks(statement.Text(7));
        info.nClicks = static_cast<std::uint32_t>(statement.Integer(8));
        info.FirstFile = TrimBlanks(statement.Text(9));
        info.LastFile = TrimBlanks(statement.Text(10));
        info.Comment = TrimBlanks(statement.Text(11));
        info.MinNumber = statement.Integer(12);
        info.BestNumber = statement.Integer(13);
        info.MaxNumber = statement.Integer(14);
        info.linkEvent = statement.Integer(15);
        info.linkConfidence = statement.Integer(16);
        (new TOfflineEvent(EventKindDatabase, info))->SetNew(false);
        progress.Step();
    }
    return true;
}

bool TOfflineDatabase::ReadSpeciesLookup()
{
    OdbcStatement statement(connection_);
    if (!statement.ExecuteDirect("Select Code, Text from Lookup where Topic = 'OfflineVC' and Selectable = 'y' order "
                                 "by \"Order\""))
        return false;
    // The old list is freed only after the query has worked, so a failed query leaves it in place.
    // A query that finds no rows leaves the list empty and returns false.
    FreeSpeciesLookup();
    bool any = false;
    while (statement.Fetch()) {
        AddSpeciesLookup(TrimBlanks(statement.Text(1)), TrimBlanks(statement.Text(2)));
        any = true;
    }
    return any;
}

bool DbDeleteEvent(TOfflineEvent* event)
{
    TOfflineDatabase* database = RefreshedEventDatabase();
    // Removes the click rows along with the event, unlike the flush, which deletes the event row
    // alone.
    if (!event || !database || !database->DeleteEvent(*event, true))
        return false;
    // With both flags cleared, the next flush does not write the deleted row anew.
    event->SetModified(false);
    event->SetNew(false);
    return true;
}

bool ReadDatabaseEvents()
{
    TOfflineDatabase* database = RefreshedEventDatabase();
    if (!database)
        return false;
    // Happens only once a database is at hand, so without one the events in memory survive. If the
    // read then fails, they are already gone.
    DeleteAllOfflineEvents(EventKindDatabase);
    return database->ReadEvents();
}
