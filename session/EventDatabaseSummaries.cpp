// What the event database keeps besides events and clicks: the GPS rows
// another program logged (read for the map), and the effort and click
// classification rows that re-analysis writes for each section.
#include "session/EventDatabaseRows.h"

#include "model/GpsThing.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/TimeFormat.h"
#include "model/TimeParse.h"
#include "model/TimeRoutines.h"
#include "platform/core/Seams.h"
#include "session/SessionListener.h"

#include <algorithm>

namespace {

// The section's length in whole seconds.
double WholeSeconds(const SectionPoint& section)
{
    // The duration counts samples, so dividing by the rate gives seconds, and the integer cast
    // cuts the fraction: 1,000,000 samples at 48,000 a second are 20.83 seconds and come out as
    // 20. Without a sample rate the section counts as having no length.
    const double rate = g_InputWaveFormat.samplesPerSec;
    return rate > 0.0 ? static_cast<double>(static_cast<std::uint64_t>(section.duration / rate)) : 0.0;
}

// A total below 1 is taken as 1, so a summary of no clicks gives 0 percent rather than a division
// by zero; 3 of 8 gives 37.5.
float Percent(std::int32_t count, std::int32_t total)
{
    return static_cast<float>(count) / static_cast<float>(std::max(total, 1)) * 100.0f;
}

} // namespace

// Replaces the GPS fixes in memory by those logged around the section of the clicks. Without a GPS
// table or a section it returns false and leaves the old fixes alone; past that check they are
// gone, even when the query then fails.
bool TOfflineDatabase::LoadGpsData()
{
    const std::optional<ClickFileKey> key = ClicksInMemoryKey();
    if (!hasGpsTable_ || !key)
        return false;
    GPSTHING::DeleteAll();
    // The margin widens the period on both sides: with 10 extra minutes, a section from 12:00:00
    // to 12:20:00 reads the fixes from 11:50:00 to 12:30:00.
    const double margin = g_TrackingParams.extraMinutes * 60.0;
    OdbcParameters window({OdbcType::Text, OdbcType::Text});
    window.SetText(1, FormatDateTime(AddSeconds(key->section->start, -margin)));
    window.SetText(2, FormatDateTime(AddSeconds(key->section->start, WholeSeconds(*key->section) + margin)));
    DatabaseProgress progress(owner_, "Reading GPS information from database", 2);
    OdbcStatement statement(connection_);
    // The two times fill the question marks in order, and BETWEEN takes in both ends. Sorting by
    // PCTime makes the fixes come into memory in time order.
    if (!statement.ExecuteDirect(
            gps_->BuildSelect("Where PCTime between ? AND ? AND DataStatus = 'A' order by PCTime"), &window)) {
        sessionListener().Message(owner_, "The GPS data could not be read from the database.", "Can't execute SQL statement",
                                  plat::MB_ICONSTOP);
        return false;
    }
    // Every fix read is given this section, those from the margins before and after it too.
    SectionPoint* section = g_CurrentSection;
    while (statement.Fetch()) {
        GPSINFO fix{};
        // Columns are read by their position in GpsColumns, counted from 1 with Index as the
        // first. Positions 7 and 9, the heading and speed types, are passed over.
        GPSTHING::SetLatitude(fix, statement.Double(3));
        GPSTHING::SetLongitude(fix, statement.Double(4));
        fix.utc = statement.Integer(5);
        fix.course = static_cast<float>(statement.Double(6));
        fix.speed = static_cast<float>(statement.Double(8));
        fix.timeStamp = ParseDateTime(statement.Text(2));
        fix.valid = 1;
        new GPSTHING(fix, section);
        progress.Step();
    }
    return true;
}

// Writes one row for the start or the stop of the section, so a full record takes two calls.
// Parameters are numbered without the Index column, which the database fills: PCTime is 1, not 2.
bool TOfflineDatabase::WriteEffort(bool start)
{
    const std::optional<ClickFileKey> key = ClicksInMemoryKey();
    if (!key)
        return false;
    Prepared& insert = Insert(effortInsert_, *effort_);
    OdbcParameters& p = insert.parameters;
    const SectionPoint& section = *key->section;
    // The stop time is the start plus whole seconds: a section begun at 10:00:00 that lasts 90.7
    // seconds stops at 10:01:30. The start row carries 0 clicks, the stop row the section's count.
    p.SetText(1, FormatDateTime(start ? section.start : AddSeconds(section.start, WholeSeconds(section))));
    p.SetText(2, start ? "Start" : "Stop");
    p.SetText(3, key->file);
    p.SetSmallInt(4, static_cast<std::int16_t>(section.number));
    p.SetInteger(5, start ? 0 : static_cast<std::int32_t>(section.clicks));
    p.SetReal(6, g_ThresholdParams.onSd);
    // An insert that could not be prepared is not executed, but it is reported through the same
    // statement handle as a failed execution.
    if (!insert.ready || !insert.statement.Execute(&p)) {
        ReportSqlError(this, insert.statement.Handle(), "WriteEvent Failure");
        return false;
    }
    PumpWaitingMessages();
    return true;
}

// File name and section number together pick the rows, so the start and stop rows of the section
// go in one statement.
bool TOfflineDatabase::DeleteCurrentSectionEffort()
{
    const std::optional<ClickFileKey> key = ClicksInMemoryKey();
    if (!key)
        return false;
    OdbcParameters p({OdbcType::Text, OdbcType::SmallInt});
    p.SetText(1, key->file);
    p.SetSmallInt(2, static_cast<std::int16_t>(key->section->number));
    OdbcStatement statement(connection_);
    return statement.ExecuteDirect(
        "DELETE FROM " + QuotedName(effort_->Name()) + " WHERE FileName = ? AND FileSection = ?", &p);
}

bool TOfflineDatabase::WriteClassifications(std::int32_t total, std::int32_t unclassified,
                                            const std::vector<std::int32_t>& counts)
{
    const std::optional<ClickFileKey> key = ClicksInMemoryKey();
    if (!key)
        return false;
    // The first summary checks the table before preparing its insert, since the check replaces the
    // definition and drops the insert. Later calls reuse both, including the result that the table
    // is unusable, until RecheckClassificationTable drops the insert again.
    if (!classificationInsert_) {
        RecheckClassificationTable();
        Insert(classificationInsert_, *classification_);
    }
    // A table the click types cannot make was reported when it was defined.
    if (!classificationUsable_)
        return false;
    OdbcParameters& p = classificationInsert_->parameters;
    // Six parameters are fixed and each click type adds a count and a percentage. With three types
    // there are 12 parameters: counts at 7 to 9, percentages at 10 to 12.
    const std::size_t types = (p.Count() - 6) / 2;
    p.SetText(1, FormatDateTime(GetCurrentTime(0)));
    p.SetText(2, key->file);
    p.SetSmallInt(3, static_cast<std::int16_t>(key->section->number));
    p.SetInteger(4, total);
    p.SetInteger(5, unclassified);
    p.SetReal(6, Percent(unclassified, total));
    for (std::size_t i = 0; i < types; ++i) {
        // The table decides how many types are written: a type without a count gets 0, and counts
        // beyond the last type are left out.
        const std::int32_t count = i < counts.size() ? counts[i] : 0;
        p.SetInteger(7 + i, count);
        p.SetReal(7 + types + i, Percent(count, total));
    }
    if (!classificationInsert_->ready || !classificationInsert_->statement.Execute(&p)) {
        ReportSqlError(this, classificationInsert_->statement.Handle(), "Write Classifications Failure");
        return false;
    }
    return true;
}

bool LoadGpsFromDatabase()
{
    TOfflineDatabase* database = RefreshedEventDatabase();
    return database && database->LoadGpsData();
}

bool WriteEffortRecord(bool start)
{
    TOfflineDatabase* database = RefreshedEventDatabase();
    return database && database->WriteEffort(start);
}

bool DeleteSectionEffort()
{
    TOfflineDatabase* database = RefreshedEventDatabase();
    return database && database->DeleteCurrentSectionEffort();
}

bool RewriteSectionEffort()
{
    TOfflineDatabase* database = RefreshedEventDatabase();
    if (!database)
        return false;
    // The old rows go only when both new ones are written: a failed write
    // rolls the delete back and the section keeps its effort.
    OdbcTransaction transaction(database->Connection());
    // The chain stops at the first step that fails, so no stop row is tried after a failed start
    // row.
    const bool written =
        database->DeleteCurrentSectionEffort() && database->WriteEffort(true) && database->WriteEffort(false);
    // When no transaction could be started there is nothing to commit, and the success of the
    // three steps alone decides the result.
    const bool committed = written && (!transaction.Started() || transaction.Commit());
    database->Finish(transaction, committed);
    return committed;
}

// This leaves no prepared insert behind, so the next summary checks the table once more and
// prepares a new one.
bool RebuildClassificationTable()
{
    TOfflineDatabase* database = RefreshedEventDatabase();
    return database && database->RecheckClassificationTable();
}

bool WriteClassificationSummary(std::int32_t total, std::int32_t unclassified, const std::vector<std::int32_t>& counts)
{
    TOfflineDatabase* database = RefreshedEventDatabase();
    return database && database->WriteClassifications(total, unclassified, counts);
}
