// Click rows of the event database: labelled clicks written, updated and
// deleted by their key (file, section, click number), and read back onto
// the clicks in memory or, for the map, as tracked clicks of other files
// and sections.
#include "session/EventDatabaseRows.h"

#include "model/ClickLevels.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/TimeFormat.h"
#include "model/TimeParse.h"
#include "model/TimeRoutines.h"
#include "platform/core/Seams.h"
#include "session/DatabaseClick.h"
#include "session/OfflineEvent.h"
#include "session/SessionListener.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace {

// The columns from "Date" to "Slow", which both the insert and the update
// write, from parameter number first on.
void SetMeasures(OdbcParameters& p, std::size_t first, OldClick& click, const ClickFileKey& key)
{
    // All values but the date come from header set 2, the set ReadClicks restores Type, Coda and
    // the flags into.
    const ClickHeader& header = click.HeaderSet(2);
    const double date = key.ClickDate(click);
    const std::array<bool, 5> flags{header.Tracked != 0, click.TestFlag(ClickFlagEcho), click.TestFlag(ClickFlagCreak),
                                    click.TestFlag(ClickFlagClang), click.TestFlag(ClickFlagSlow)};
    // The date is written twice. The text is what the map's "Date between" query in ReadClicks
    // compares, and the number is what it sorts by.
    p.SetText(first, DateText(date));
    p.SetDouble(first + 1, date);
    p.SetReal(first + 2, static_cast<float>(header.Bearing()));
    p.SetReal(first + 3, static_cast<float>(header.Correlation()));
    p.SetReal(first + 4, AmplitudeDb(click, 0));
    p.SetReal(first + 5, AmplitudeDb(click, 1));
    p.SetSmallInt(first + 6, header.Type);
    p.SetSmallInt(first + 7, static_cast<std::int16_t>(header.Coda));
    // A negative IPI is stored as 0.
    p.SetReal(first + 8, static_cast<float>(std::max(0.0, header.IpiMs())));
    // The flags end the block at first + 13, so a caller must leave 14 parameters free. The update
    // passes 2 and fills 2 to 15, and the insert passes its row offset + 5 and fills + 5 to + 18.
    for (std::size_t i = 0; i < flags.size(); ++i)
        p.SetBit(first + 9 + i, flags[i]);
}

// Yields 0 for a click without an event. WriteClick and UpdateClick turn such clicks away first,
// so that 0 does not reach a row through them.
std::int32_t EventIdOf(const OldClick& click)
{
    const TOfflineEvent* event = click.GetEvent(EventKindDatabase);
    return event ? static_cast<std::int32_t>(event->Info().Id) : 0;
}

// The key parameters of the update and the delete, from number first on.
void SetKey(OdbcParameters& p, std::size_t first, const OldClick& click, const ClickFileKey& key)
{
    // The order number, file, section has to match both the question marks of KeyCondition and the
    // types WithKey appends. A change to one needs the same change in the other two.
    p.SetInteger(first, click.Number());
    p.SetText(first + 1, key.file);
    p.SetSmallInt(first + 2, static_cast<std::int16_t>(key.section->number));
}

constexpr const char* KeyCondition = "WHERE ClickNum = ? AND File = ? and Section = ?";

// Takes the list by value, so callers can move theirs in. DeleteClick passes an empty list and
// gets the three key types alone.
std::vector<OdbcType> WithKey(std::vector<OdbcType> types)
{
    types.insert(types.end(), {OdbcType::Integer, OdbcType::Text, OdbcType::SmallInt});
    return types;
}

} // namespace

// Fetches the numbers of the whole section with one query, so FlushDatabaseClicks can look each
// click up in memory instead of asking the database click by click.
std::unordered_set<std::int32_t> TOfflineDatabase::ClickNumbersWithRows(const ClickFileKey& key)
{
    std::unordered_set<std::int32_t> numbers;
    OdbcParameters p({OdbcType::Text, OdbcType::SmallInt});
    p.SetText(1, key.file);
    p.SetSmallInt(2, static_cast<std::int16_t>(key.section->number));
    OdbcStatement statement(connection_);
    if (statement.ExecuteDirect("SELECT ClickNum FROM " + QuotedName(clicks_->Name()) + " WHERE File = ? AND "
                                "Section = ?", &p))
        while (statement.Fetch())
            numbers.insert(statement.Integer(1));
    return numbers;
}

// Works in two passes over the clicks. The first counts the modified ones and notes whether any
// has status 0, meaning no known row; the second writes them. With nothing modified it succeeds
// before a key is needed, so having no file open is then no failure.
bool TOfflineDatabase::FlushDatabaseClicks(DatabaseFlush& flush)
{
    int count = 0;
    bool unwritten = false;
    for (const OldClick* click = OldClick::Oldest(); click; click = click->Newer()) {
        count += click->IsModified(ModifiedSet2) ? 1 : 0;
        unwritten = unwritten || (click->IsModified(ModifiedSet2) && click->DbStatus() == 0);
    }
    if (count == 0)
        return true;
    // One key serves all clicks in memory, since they belong to a single section. Without it no
    // row could be addressed, so the flush fails before anything is written.
    const std::optional<ClickFileKey> key = ClicksInMemoryKey();
    if (!key)
        return false;
    // A click the program counts as unwritten may have its row already: a
    // flush whose commit failed may have been committed all the same. Such
    // a row is updated, so that a click never has two.
    const std::unordered_set<std::int32_t> rows = unwritten ? ClickNumbersWithRows(*key)
                                                            : std::unordered_set<std::int32_t>{};
    DatabaseProgress progress(owner_, "Writing new click information to database", count);
    flush.clicks.reserve(flush.clicks.size() + static_cast<std::size_t>(count));
    for (OldClick* click = OldClick::Oldest(); click; click = click->Newer()) {
        if (!click->IsModified(ModifiedSet2))
            continue;
        // The label and the row decide together. Labelled with a row is updated, labelled without
        // one is inserted, and unlabelled with a row is deleted. For example, a labelled click
        // with status 0 whose number 57 is in rows is updated rather than inserted.
        const bool labelled = click->GetEvent(EventKindDatabase) != nullptr;
        const bool hasRow = click->DbStatus() != 0 || rows.contains(click->Number());
        bool done = true;
        if (hasRow)
            done = labelled ? UpdateClick(*click, *key, flush) : DeleteClick(*click, *key, flush);
        else if (labelled)
            done = WriteClick(*click, *key, flush);
        else
            flush.clicks.push_back({click, 0});   // no row, and none wanted
        // Rows still waiting hold the values and click pointers of this failed flush. They are
        // discarded so that the next flush does not send them along with its own.
        if (!done) {
            DropWaitingClicks();
            return false;
        }
        progress.Step();
    }
    // The last batch is rarely full, so WriteClick has not sent it yet. Without this call its rows
    // would be missing and their clicks would have no entry in flush.
    return SendClicks(flush);
}

// Queues one row in the batched insert and sends the batch only when it is full. A true result can
// therefore mean that the row is merely waiting; its entry in flush.clicks is added by SendClicks
// once the batch has gone through.
bool TOfflineDatabase::WriteClick(OldClick& click, const ClickFileKey& key, DatabaseFlush& flush)
{
    if (!click.GetEvent(EventKindDatabase))
        return false;
    if (!clickInserts_)
        clickInserts_ = std::make_unique<BatchedInsert>(connection_, *clicks_, ClickRowsPerInsert);
    // The number returned as first is the one before the row's own parameters, so first + 1 is
    // column 1 of the table. If it is 20, EventId goes to parameter 21 and Triggers to 40.
    const auto [p, first] = clickInserts_->Add();
    p.SetInteger(first + 1, EventIdOf(click));
    p.SetText(first + 2, key.file);
    p.SetSmallInt(first + 3, static_cast<std::int16_t>(key.section->number));
    p.SetInteger(first + 4, click.Number());
    // Fills first + 5 to first + 18, which is why Channels follows at first + 19.
    SetMeasures(p, first + 5, click, key);
    const ClickHeader& header = click.HeaderSet(2);
    p.SetSmallInt(first + 19, header.Channels);
    p.SetSmallInt(first + 20, header.Triggers);
    // Kept in step with the batch, one pointer for each row added, so that SendClicks knows which
    // clicks the rows belong to.
    waitingClicks_.push_back(&click);
    return !clickInserts_->Full() || SendClicks(flush);
}

// Sends the waiting rows and records their clicks in flush. When no insert has been needed yet
// there is no batch object, and that counts as success. After a failure no click is recorded, yet
// the waiting list is emptied all the same. The value recorded with each click is the largest
// 32-bit number, which is non-zero because 0 stands for a click without a row.
bool TOfflineDatabase::SendClicks(DatabaseFlush& flush)
{
    const bool sent = !clickInserts_ || clickInserts_->Send();
    if (!sent)
        ReportSqlError(this, clickInserts_->FailedHandle(), "WriteClick Failure");
    else
        for (OldClick* click : waitingClicks_)
            flush.clicks.push_back({click, static_cast<std::uint32_t>(-1)});
    waitingClicks_.clear();
    return sent;
}

// Clears the batch and the pointer list together, because each pointer belongs to one row of the
// batch.
void TOfflineDatabase::DropWaitingClicks()
{
    if (clickInserts_)
        clickInserts_->Drop();
    waitingClicks_.clear();
}

// Rewrites the row found by the click's key, using a statement that is prepared on first use and
// then kept. Channels and Triggers are not among the columns set, so they stay as they were
// inserted.
bool TOfflineDatabase::UpdateClick(OldClick& click, const ClickFileKey& key, DatabaseFlush& flush)
{
    if (!click.GetEvent(EventKindDatabase))
        return false;
    if (!clickUpdate_) {
        std::vector<OdbcType> types{OdbcType::Integer};   // EventId, then "Date" to "Slow"
        // Columns are counted from 0 here and both ends are included, so 4 to 17 gives the 14
        // types from "Date" to "Slow". With EventId before them that makes 15 parameters, and the
        // key starts at 16.
        const std::vector<OdbcType> measures = ParameterTypes(*clicks_, 4, 17);
        types.insert(types.end(), measures.begin(), measures.end());
        clickUpdate_ = std::make_unique<Prepared>(connection_, WithKey(std::move(types)));
        clickUpdate_->ready = clickUpdate_->statement.Prepare(
            "UPDATE " + QuotedName(clicks_->Name()) +
            " SET EventId = ?, \"Date\" = ?, DateNum = ?,  Angle = ?, AngleCorrelation = ?, Amplitude = ?,     "
            "FilteredAmplitude = ?, Type = ?, Coda = ?, IPI = ?, Tracked = ?, Echo = ?,     Creak = ?, Clang = ?, "
            "Slow = ? " + KeyCondition);
    }
    OdbcParameters& p = clickUpdate_->parameters;
    p.SetInteger(1, EventIdOf(click));
    SetMeasures(p, 2, click, key);
    SetKey(p, 16, click, key);
    // The result of Prepare is kept in ready because the statement is built only once. If
    // preparing failed, this and later calls report the error without executing it.
    if (!clickUpdate_->ready || !clickUpdate_->statement.Execute(&p)) {
        ReportSqlError(this, clickUpdate_->statement.Handle(), "Update error");
        return false;
    }
    // A row that is no longer there (deleted with its event meanwhile) is
    // written anew.
    if (clickUpdate_->statement.RowsAffected() == 0)
        return WriteClick(click, key, flush);
    // A status the click already has is kept. A click with status 0 comes here when its row was
    // found by ClickNumbersWithRows, and it gets the same non-zero marker as an inserted one.
    flush.clicks.push_back({&click, click.DbStatus() != 0 ? click.DbStatus() : static_cast<std::uint32_t>(-1)});
    return true;
}

bool TOfflineDatabase::DeleteClick(OldClick& click, const ClickFileKey& key, DatabaseFlush& flush)
{
    // The rows waiting go first, so that rows are numbered as they were
    // when each went on its own.
    if (!SendClicks(flush))
        return false;
    if (!clickDelete_) {
        clickDelete_ = std::make_unique<Prepared>(connection_, WithKey({}));
        clickDelete_->ready =
            clickDelete_->statement.Prepare("DELETE FROM " + QuotedName(clicks_->Name()) + " " + KeyCondition);
    }
    // The key is the whole parameter list here, so it starts at 1.
    SetKey(clickDelete_->parameters, 1, click, key);
    if (!clickDelete_->ready || !clickDelete_->statement.Execute(&clickDelete_->parameters)) {
        ReportSqlError(this, clickDelete_->statement.Handle(), "Delete Row Error");
        return false;
    }
    // Status 0 tells later flushes that the click has no row, so labelling it again leads to an
    // insert.
    flush.clicks.push_back({&click, 0});
    return true;
}

// Reads in one of two ways. For the current section, rows are matched to clicks in memory, whose
// header and event are set; rows that find no partner are only counted. Otherwise, tracked clicks
// of other files and sections near in time become DatabaseClick objects, and the counts stay
// untouched.
bool TOfflineDatabase::ReadClicks(ClickReadCounts& counts, bool currentSection)
{
    const std::optional<ClickFileKey> key = ClicksInMemoryKey();
    if (!key)
        return false;
    // Narrowed to 16 bits just as SetKey and WriteClick do, so the value compared is the value
    // stored.
    const auto section = static_cast<std::int16_t>(key->section->number);
    std::optional<OdbcParameters> p;
    std::string condition;
    if (currentSection) {
        condition = "Where File = ? AND Section = ? order by ClickNum";
        p.emplace(std::vector<OdbcType>{OdbcType::Text, OdbcType::SmallInt});
        p->SetText(1, key->file);
        p->SetSmallInt(2, section);
    } else {
        // The section's time, widened by the map's extra minutes.
        const double margin = g_TrackingParams.extraMinutes * 60.0;
        const double rate = g_InputWaveFormat.samplesPerSec;
        // The length is cut to whole seconds. A duration of 1,000,000 at 48,000 samples per second
        // gives 20 rather than 20.83; with 5 extra minutes the window runs from 300 seconds before
        // the start to 320 after it. A rate of 0 gives length 0 and avoids the division.
        const double length = rate > 0.0 ? static_cast<double>(static_cast<std::uint64_t>(key->section->duration / rate))
                                         : 0.0;
        // The section's own rows are left out, as its clicks are already in memory. The four
        // parameters must follow the order of the question marks: two times, file, section.
        condition = "Where Date between ? AND ? AND (File <> ? OR Section <> ?) AND Tracked = True order by DateNum";
        p.emplace(std::vector<OdbcType>{OdbcType::Text, OdbcType::Text, OdbcType::Text, OdbcType::SmallInt});
        p->SetText(1, FormatDateTime(AddSeconds(key->section->start, -margin)));
        p->SetText(2, FormatDateTime(AddSeconds(key->section->start, length + margin)));
        p->SetText(3, key->file);
        p->SetSmallInt(4, section);
    }
    OdbcStatement statement(connection_);
    if (!statement.ExecuteDirect(clicks_->BuildSelect(condition), &*p))
        return false;
    DatabaseProgress progress(owner_, "Reading Click information from database", 2);
    // Rows arrive in ClickNum order, so each search is given the last click found as its starting
    // point. A row without a click leaves it where it was.
    OldClick* searchFrom = nullptr;
    // The number goes up for skipped rows too. If the second of three rows has no click, the third
    // row's click still gets 3. Counting starts at 1, since a status of 0 would mean no row.
    for (std::uint32_t row = 1; statement.Fetch(); ++row) {
        progress.Step();
        const std::int32_t eventId = statement.Integer(1);
        TOfflineEvent* event = FindOfflineEvent(EventKindDatabase, static_cast<std::uint16_t>(eventId));
        if (currentSection) {
            OldClick* click = OldClick::Find(statement.Integer(4), false, searchFrom);
            if (!click) {
                ++counts.withoutClick;
                continue;
            }
            searchFrom = click;
            // Checked before the header is touched, so a click whose event is unknown keeps what
            // it had in memory.
            if (!event) {
                ++counts.withoutEvent;
                continue;
            }
            ClickHeader& header = click->HeaderSet(2);
            header.Type = static_cast<std::uint8_t>(statement.Integer(11));
            header.Coda = static_cast<std::uint16_t>(statement.Integer(12));
            // The four flags are cleared first, so one that is off in the database also goes off
            // in memory. All other bits of the header's flags are kept. Columns 15 to 18 hold the
            // four in the order of the array below.
            std::uint16_t flags = header.Flags & ~(ClickFlagEcho | ClickFlagCreak | ClickFlagClang | ClickFlagSlow);
            const std::array<std::uint16_t, 4> bits{ClickFlagEcho, ClickFlagCreak, ClickFlagClang, ClickFlagSlow};
            for (std::size_t i = 0; i < bits.size(); ++i)
                if (statement.Integer(static_cast<SQLUSMALLINT>(15 + i)) != 0)
                    flags |= bits[i];
            header.Flags = flags;
            header.Tracked = statement.Integer(14) != 0 ? 1 : 0;
            click->SetEvent(EventKindDatabase, event, row);
            continue;
        }
        auto* tracked = new DatabaseClick;
        tracked->EventId = static_cast<std::uint32_t>(eventId);
        // May be null. Unlike in the current section, a row without a known event is still taken,
        // with its EventId.
        tracked->Event = event;
        tracked->File = statement.Text(2);
        tracked->Section = static_cast<std::uint32_t>(statement.Integer(3));
        tracked->Time = ParseDateTime(statement.Text(5));
        tracked->DateNum = statement.Double(6);
        tracked->Angle = statement.Double(7);
        tracked->Amplitude = statement.Double(9);
        tracked->FilteredAmplitude = statement.Double(10);
        tracked->Type = statement.Integer(11);
        tracked->Coda = statement.Integer(12) != 0;
        tracked->Tracked = statement.Integer(14) != 0;
        tracked->Echo = statement.Integer(15) != 0;
        tracked->Creak = statement.Integer(16) != 0;
        tracked->Clang = statement.Integer(17) != 0;
        tracked->Slow = statement.Integer(18) != 0;
    }
    return true;
}

bool TOfflineDatabase::ReadTrackedClicks()
{
    // The old ones go before the settings are looked at, so switching the extra clicks off leaves
    // none behind, and reading twice does not double them.
    DeleteAllDatabaseClicks();
    if (!(g_TrackingParams.extraMinutes > 0.0f) || !g_TrackingParams.extraClicks)
        return true;
    ClickReadCounts counts;
    return ReadClicks(counts, false);
}

// Besides counting, this performs the full read of the current section, so clicks in memory take
// their events, types and flags from the database. The question appears only if some row had a
// click but no event; rows without a click raise none. The result tells whether the read worked,
// whatever the user answers.
bool CheckOrphanClicks()
{
    TOfflineDatabase* database = RefreshedEventDatabase();
    if (!database || !g_CurrentSection)
        return false;
    ClickReadCounts counts;
    const bool read = database->ReadClicks(counts, true);
    if (counts.withoutEvent > 0 &&
        sessionListener().Message(database->Owner(),
                                  "Clicks exist in the database which do not match any event.\nYou should run the Database "
                                  "Repair utility to fix this problem.\nDo you want to do this now ?",
                                  "Database Warning", plat::MB_YESNO) == plat::IDYES)
        sessionListener().OpenCheckDatabaseForm(database->Owner());
    return read;
}

bool ReadTrackedClicksFromDatabase()
{
    TOfflineDatabase* database = RefreshedEventDatabase();
    return database && database->ReadTrackedClicks();
}
