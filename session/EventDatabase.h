// The event database: where events and their labelled clicks are kept when
// events are stored in a database (EventStorageParams storage 2). One
// SQLite file reached through unixODBC and the SQLite ODBC driver
// ("SQLite3") holds the tables "OfflineVCEvents", "OfflineVCClicks",
// "Lookup" and "VelmoraEffort", made when missing and completed with the
// columns older files lack; "GpsData" is only read, and
// "VelmoraClickClassification" is made for the click types of the run when
// re-analysis first writes to it.
//
// One database object exists at a time (GetEventDatabase()); it lives from
// OpenEventDatabase to the next open of another file or CloseEventDatabase,
// and stays there, not connected, after a failed open. Every operation
// takes it through RefreshedEventDatabase() and does nothing unless the
// database is open. After a write that failed, the connection is made again
// before the next use: until the file takes writes again the database stays
// in use, its events (with their texts) in memory, and every flush tries
// again.
//
// Clicks are matched to their rows by the click file's name (without its
// folder), the section number and the click number; events by "Id". Rows
// are updated and deleted by those keys, every value bound as a parameter,
// so any file name works. A flush is one transaction: when a row fails it
// is rolled back and every click and event keeps its changed state, so the
// next flush writes it again.
//
// Threads: GUI thread only.
#pragma once
#include "platform/core/Message.h"
#include "session/OdbcSession.h"
#include "session/TableDefinition.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

class BatchedInsert;
class OldClick;
class TOfflineEvent;
struct ClickFileKey;

// The ODBC driver of the event database, and how long a statement waits
// for a file that another program has locked, in milliseconds.
inline constexpr char EventDatabaseDriver[] = "SQLite3";
inline constexpr int EventDatabaseLockWaitMs = 3000;
// The ini section that names the databases: in the main ini file the ten
// most recent (keys "0" to "9"), in the one beside the click files the
// database in use (key of the section's own name).
inline constexpr char EventDatabaseIniSection[] = "EVENTDATABASE";

// The changes a flush makes to clicks and events in memory, kept until its
// transaction is committed.
struct DatabaseFlush {
    struct ClickDone {
        OldClick* click;
        std::uint32_t status;   // its database status afterwards
    };
    std::vector<ClickDone> clicks;
    std::vector<TOfflineEvent*> events;   // new and modified flags cleared
    void Apply() const;
};

// What a read of the current section's click rows found besides the clicks
// it labelled.
struct ClickReadCounts {
    int withoutClick = 0;   // rows whose click is not in memory
    int withoutEvent = 0;   // clicks in memory whose row names no event
};

class TOfflineDatabase {
public:
    // Connects to the file (made when missing) and checks its tables.
    TOfflineDatabase(plat::WindowHandle owner, std::uint32_t spare, const std::string& path);
    ~TOfflineDatabase();
    TOfflineDatabase(const TOfflineDatabase&) = delete;
    TOfflineDatabase& operator=(const TOfflineDatabase&) = delete;

    const std::string& Path() const { return path_; }
    plat::WindowHandle Owner() const { return owner_; }
    void SetOwner(plat::WindowHandle owner) { owner_ = owner; }
    bool HasGps() const { return hasGpsTable_ != 0; }
    // In use: connected, or to be connected again after a failed write.
    bool IsOpen() const { return connection_.IsConnected() || stale_; }
    bool IsConnected() const { return connection_.IsConnected(); }
    // Whether the path still names the file that was opened: false once it
    // was deleted, or replaced by another file.
    bool IsFileOpened() const;
    OdbcConnection& Connection() { return connection_; }
    const OdbcFunctions& Odbc() const { return connection_.Functions(); }

    // Connection and schema (EventDatabase.cpp, EventDatabaseTables.cpp).
    // Open tells the user why a file cannot be opened.
    bool Open();
    void Close();
    // Rolls back what the transaction did not commit. After a transaction
    // that was not committed, or whose end the driver refused, the
    // connection and its kept statements are made again before the next
    // use (Refresh), which rolls back what the failure left in the file: a
    // file that was read-only, locked or full is written once that is
    // mended. While the connection cannot be made, it is tried again at
    // each use, without a word. Tables that could not be made (a file
    // that was read-only when it was opened) are made at the next use
    // that finds the file writable, on a connection made anew.
    void Finish(OdbcTransaction& transaction, bool committed);
    void Refresh();
    // True when every table the program writes is there with its columns.
    bool CheckSchema();
    // Why the events or the clicks table is not there as the program writes
    // it, with the database's reason; empty when both are.
    const std::string& RowTablesProblem() const { return rowTablesProblem_; }
    // Why the last connection made anew failed; empty when it did not.
    const std::string& ConnectProblem() const { return connectProblem_; }
    void DefineTables();
    // Defines the classification table for the click types of the run;
    // false when their names cannot be its columns.
    bool DefineClassificationTable();
    bool RecheckClassificationTable();
    bool CheckTable(const TableDefinition& table);
    // Each gives the database's reason in *why when it fails.
    bool CreateTable(const TableDefinition& table, std::string* why = nullptr);
    bool TableExists(const std::string& name);
    struct FoundColumn {
        int position = -1;   // 1-based among the table's columns; -1 when missing
        int typeCode = 0;
        int size = 0;
    };
    FoundColumn FindColumn(const std::string& table, const std::string& column);
    bool AddColumn(const TableDefinition& table, std::uint32_t index, std::string* why = nullptr);

    const TableDefinition& Events() const { return *events_; }
    const TableDefinition& Clicks() const { return *clicks_; }
    const TableDefinition& Lookup() const { return *lookup_; }
    const TableDefinition& Gps() const { return *gps_; }
    const TableDefinition& Effort() const { return *effort_; }
    const TableDefinition* Classification() const { return classification_.get(); }

    // Clicks (EventDatabaseClicks.cpp). Each adds what it changed to the
    // flush; the row operations take the key of the clicks in memory, which
    // the flush works out once.
    bool FlushDatabaseClicks(DatabaseFlush& flush);
    // The click numbers that have rows for the file and section.
    std::unordered_set<std::int32_t> ClickNumbersWithRows(const ClickFileKey& key);
    // A new row waits to go with the next ones, several to a statement;
    // SendClicks inserts those waiting. Each adds the clicks it wrote.
    bool WriteClick(OldClick& click, const ClickFileKey& key, DatabaseFlush& flush);
    bool SendClicks(DatabaseFlush& flush);
    // Forgets the rows waiting, unwritten, when a flush fails.
    void DropWaitingClicks();
    bool UpdateClick(OldClick& click, const ClickFileKey& key, DatabaseFlush& flush);
    bool DeleteClick(OldClick& click, const ClickFileKey& key, DatabaseFlush& flush);
    // The current section's rows (current true) or, for the map, the
    // tracked rows of other files and sections around it.
    bool ReadClicks(ClickReadCounts& counts, bool currentSection);
    bool ReadTrackedClicks();

    // Events (EventDatabaseEvents.cpp).
    bool FlushDatabaseEvents(DatabaseFlush& flush);
    bool WriteEvent(TOfflineEvent& event, DatabaseFlush& flush);
    bool UpdateEvent(TOfflineEvent& event, DatabaseFlush& flush);
    bool DeleteEvent(TOfflineEvent& event, bool withClicks);
    bool ReadEvents();
    bool ReadSpeciesLookup();

    // GPS, effort and classification rows (EventDatabaseSummaries.cpp).
    bool LoadGpsData();
    bool WriteEffort(bool start);
    bool DeleteCurrentSectionEffort();
    bool WriteClassifications(std::int32_t total, std::int32_t unclassified, const std::vector<std::int32_t>& counts);

private:
    struct Prepared;
    // The statement and parameters kept for one insert, made on first use.
    Prepared& Insert(std::unique_ptr<Prepared>& slot, const TableDefinition& table);

    std::uint8_t hasGpsTable_ = 0;
    std::string path_;
    // The file opened, by device and inode.
    std::uint64_t device_ = 0, inode_ = 0;
    bool stale_ = false;   // made again before the next use
    bool schemaComplete_ = false;
    std::string rowTablesProblem_;
    std::string connectProblem_;
    bool transactionLeft_ = false;   // the driver has not seen the end of the last transaction
    void EndLeftTransaction();
    // Executes a statement of the schema; the database's reason in *why
    // when it fails.
    bool Execute(const std::string& sql, std::string* why);
    // Connects to the file; why it cannot, when it cannot.
    bool Connect(std::string& why);
    OdbcConnection connection_;
    plat::WindowHandle owner_ = 0;
    std::unique_ptr<TableDefinition> events_, clicks_, lookup_, gps_, effort_, classification_;
    bool classificationUsable_ = false;
    std::unique_ptr<Prepared> eventInsert_, effortInsert_, classificationInsert_;
    std::unique_ptr<BatchedInsert> clickInserts_;
    std::vector<OldClick*> waitingClicks_;   // their rows wait in clickInserts_
    // Kept too, since a flush or a calibration update runs them row by row.
    std::unique_ptr<Prepared> clickUpdate_, clickDelete_, eventUpdate_;
};

// The global database (EventDatabase.cpp).
// Opens the database of path, or with none the one the ini files name;
// true when a database is open afterwards. The same path already open is
// left as it is.
bool OpenEventDatabase(plat::WindowHandle owner, const std::optional<std::string>& path = std::nullopt);
// Flushes what memory holds into an open database, then closes it: the
// database events go, and no click in memory keeps a database row. The
// main window calls it when the program closes.
void CloseOfflineDatabase();
// Closes the database without writing to it (CloseOfflineDatabase without
// its flush).
void DropEventDatabase();
// 0 open (also while it waits to be connected again after a failed
// write), 1 there but not connected, 2 none.
int IsDatabaseClosed();
TOfflineDatabase* GetEventDatabase();
// The open database ready for use (connected again first when the last
// transaction was not committed); null when none is open, or when it
// cannot be connected now.
TOfflineDatabase* RefreshedEventDatabase();
bool HasGpsTable();
// Opens the database file with the desktop's "open" action.
void OpenDatabaseFile(plat::WindowHandle owner);
// The database the ini files name: the one beside the click files, else
// the first of the main ini file's list; true when longer than 4 characters.
bool ReadDatabasePathFromIni(std::string& path);
// The ini file beside the open click file; empty with no click file open.
std::string LocalIniFilePath();
// Shows the handle's ODBC error in a box (caption "SQL Error" when none),
// or hands it to the DatabaseReports that is collecting.
void ReportSqlError(TOfflineDatabase* database, SQLHSTMT statement, const char* caption = nullptr);
// The same for a text of the program's own.
void ReportDatabaseError(const TOfflineDatabase* database, const std::string& caption, const std::string& text);
// While one lives, the errors ReportSqlError is given are collected here
// instead of shown, so that one failure is told in one box.
class DatabaseReports {
public:
    DatabaseReports();
    ~DatabaseReports();
    DatabaseReports(const DatabaseReports&) = delete;
    DatabaseReports& operator=(const DatabaseReports&) = delete;
    void Add(const std::string& caption, const std::string& text);
    bool Empty() const { return texts_.empty(); }
    // The first caption, and every text, one a line.
    const std::string& Caption() const { return caption_; }
    std::string Text() const;

private:
    DatabaseReports* outer_;
    std::string caption_;
    std::vector<std::string> texts_;
};
// Lets the GUI thread's waiting messages be handled.
void PumpWaitingMessages();

// Rows (EventDatabaseFlush.cpp and the files above): each does nothing and
// gives false unless the database is open. A flush into a database whose
// events or clicks table cannot be made reports why and writes nothing.
bool FlushDatabase();
// Labels that cannot reach the database kept in the click file
// (EventDatabaseKeep.cpp). The flush made before the clicks in memory may
// leave it: when the database does not take them, or none is open, or its
// file was deleted or replaced, the labels without a row are copied into
// events of the click file (every label, and storage goes to the click file,
// when the file is gone), and the user is told once, naming both files.
bool FlushDatabaseKeepingLabels();
// The user saves: when anything waits to be written, the next flush that
// fails says so and why, even when it said so before.
void TellNextFlushFailure();
// Copies the database labels of the clicks in memory (those without a row
// unless every label is asked) into click-file events. A click the click
// file labels already keeps that label.
struct KeptLabels {
    int copied = 0;   // labels copied into the click file
    int held = 0;     // clicks that keep the click file's own label
    bool Any() const { return copied > 0 || held > 0; }
};
KeptLabels KeepLabelsInClickFile(bool everyLabel);
// Tells the user, naming the file, which database events have not been
// written (their texts go with the database when it closes).
void TellUnwrittenEvents();
// The database events go: labels kept later make click-file events anew.
void ForgetKeptLabels();
// A click leaving memory whose label has no row: its event stops counting it.
void ForgetUnwrittenLabel(const OldClick& click);
// Events go to the click file from now on: the storage switch, the tool bar
// and the event forms say so.
void UseClickFileStorage();
bool DbDeleteEvent(TOfflineEvent* event);
bool ReadDatabaseEvents();
bool CheckOrphanClicks();
bool LoadGpsFromDatabase();
bool ReadTrackedClicksFromDatabase();
bool WriteEffortRecord(bool start);
bool DeleteSectionEffort();
// The section's "VelmoraEffort" rows replaced by a "Start" and a "Stop" row,
// in one transaction: on any failure the old rows stay.
bool RewriteSectionEffort();
bool RebuildClassificationTable();
bool WriteClassificationSummary(std::int32_t total, std::int32_t unclassified, const std::vector<std::int32_t>& counts);
