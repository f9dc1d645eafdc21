#include "session/EventDatabaseRows.h"

#include "model/ConfigurationName.h"
#include "model/FilePathParts.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "platform/core/Seams.h"
#include "platform/files/IniFile.h"
#include "platform/system/Programs.h"
#include "session/DatabaseClick.h"
#include "session/OfflineEvent.h"
#include "session/SessionListener.h"

#include <algorithm>
#include <filesystem>
#include <strings.h>
#include <sys/stat.h>

namespace {

std::unique_ptr<TOfflineDatabase> g_EventDatabase;
DatabaseReports* g_Reports = nullptr;

// Whether the driver is installed, asked once per run.
std::optional<bool> g_DriverInstalled;

bool DriverInstalled(const OdbcConnection& connection)
{
    if (!g_DriverInstalled)
        g_DriverInstalled = connection.HasDriver(EventDatabaseDriver);
    return *g_DriverInstalled;
}

std::string ConnectionText(const std::string& path)
{
    return std::string("DRIVER={") + EventDatabaseDriver + "};Database=" + path +
           ";Timeout=" + std::to_string(EventDatabaseLockWaitMs);
}

} // namespace

TOfflineDatabase::TOfflineDatabase(plat::WindowHandle owner, std::uint32_t, const std::string& path)
    : path_(path), connection_(LinkedOdbc()), owner_(owner)
{
    if (Open())
        CheckSchema();
}

TOfflineDatabase::~TOfflineDatabase() { Close(); }

bool TOfflineDatabase::Open()
{
    std::string why;
    if (Connect(why))
        return true;
    if (!why.empty())
        sessionListener().Message(owner_, path_ + ": " + why, "Unable to open database", plat::MB_OK);
    return false;
}

bool TOfflineDatabase::Connect(std::string& why)
{
    why.clear();
    if (connection_.Allocate(true) != OdbcConnection::Allocation::Done)
        return false;
    std::error_code error;
    const bool exists = std::filesystem::exists(path_, error);
    const bool driver = DriverInstalled(connection_);
    // Without the driver a missing file cannot be made: nothing to say.
    if (!driver && !exists) {
        connection_.Free();
        return false;
    }
    // A ';' would end the file name inside the connection text, and an
    // empty name would open a database that nobody keeps.
    why = path_.empty() ? "No file name was given."
                        : "The file name holds a ';', which the connection text cannot carry.";
    const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    if (!driver) {
        why = "The ODBC driver \"" + std::string(EventDatabaseDriver) + "\" is not installed.";
    } else if (!exists && !folder.empty() && !std::filesystem::is_directory(folder, error)) {
        why = "The folder " + folder.string() + " does not exist.";
    } else if (!path_.empty() && path_.find(';') == std::string::npos) {
        if (connection_.Connect(ConnectionText(path_))) {
            // A file that is not a database connects, but its catalogue
            // cannot be read; nor can a file whose last write failed until
            // what that write left is rolled back.
            OdbcStatement probe(connection_);
            if (probe.ExecuteDirect("SELECT COUNT(*) FROM sqlite_master")) {
                struct stat opened {};
                if (::stat(path_.c_str(), &opened) == 0) {
                    device_ = opened.st_dev;
                    inode_ = opened.st_ino;
                }
                return true;
            }
            why = OdbcErrorText(Odbc(), SQL_HANDLE_STMT, probe.Handle());
        } else {
            why = OdbcErrorText(Odbc(), SQL_HANDLE_DBC, connection_.Handle());
        }
    }
    connection_.Free();
    return false;
}

bool TOfflineDatabase::IsFileOpened() const
{
    struct stat now {};
    return ::stat(path_.c_str(), &now) == 0 && now.st_dev == device_ && now.st_ino == inode_;
}

void TOfflineDatabase::Close()
{
    // Statements go before the connection they belong to.
    eventInsert_.reset();
    clickInserts_.reset();
    waitingClicks_.clear();
    effortInsert_.reset();
    classificationInsert_.reset();
    clickUpdate_.reset();
    clickDelete_.reset();
    eventUpdate_.reset();
    if (transactionLeft_)
        EndLeftTransaction();
    transactionLeft_ = false;
    connection_.Free();
}

void TOfflineDatabase::Finish(OdbcTransaction& transaction, bool committed)
{
    if (!transaction.Finish())
        EndLeftTransaction();
    stale_ = !committed || transactionLeft_;
}

void TOfflineDatabase::EndLeftTransaction()
{
    // SQLite rolls a commit that failed back itself, while its driver still
    // waits for the end of the transaction, and refuses to roll back or to
    // disconnect until it sees one: a transaction begun and rolled back is
    // that end. When SQLite still holds the transaction (a rollback that
    // could not write the file), the rollback is tried again.
    OdbcStatement begin(connection_);
    begin.ExecuteDirect("BEGIN");
    transactionLeft_ = !(connection_.EndTransaction(false) && connection_.SetAutoCommit(true));
}

void TOfflineDatabase::Refresh()
{
    // A file that is gone would be made anew, empty: the connection stays,
    // and the flush that keeps labels sees the file gone. A connection
    // made to a file that could not be written may stay read-only after
    // the file can be: it is made anew to complete the tables.
    if ((!stale_ && schemaComplete_) || !IsFileOpened())
        return;
    Close();
    stale_ = !Connect(connectProblem_);
    if (stale_)
        return;
    connectProblem_.clear();
    if (!schemaComplete_)
        CheckSchema();
}

bool TOfflineDatabase::CheckSchema()
{
    DefineTables();
    rowTablesProblem_.clear();
    bool complete = true;
    for (const TableDefinition* table : {events_.get(), clicks_.get(), lookup_.get(), effort_.get()})
        complete = CheckTable(*table) && complete;
    hasGpsTable_ = TableExists(gps_->Name()) ? 1 : 0;
    if (hasGpsTable_)
        CheckTable(*gps_);
    sessionListener().CloseMessageInfo();
    schemaComplete_ = complete;
    return complete;
}

bool TOfflineDatabase::CheckTable(const TableDefinition& table)
{
    sessionListener().ShowMessageInfo(owner_, "Checking database table " + table.Name());
    // The first reason the flush cannot write its rows is kept to tell.
    std::string why;
    const auto fails = [&](const std::string& what) {
        if (rowTablesProblem_.empty() && (&table == events_.get() || &table == clicks_.get()))
            rowTablesProblem_ = what + ": " + why;
        return false;
    };
    if (!TableExists(table.Name()) && (!CreateTable(table, &why) || !TableExists(table.Name())))
        return fails("The table " + table.Name() + " cannot be made");
    for (std::uint32_t i = 0; i < table.ColumnCount(); ++i) {
        FoundColumn found = FindColumn(table.Name(), table.ColumnName(i));
        if (found.position < 0) {
            AddColumn(table, i, &why);
            found = FindColumn(table.Name(), table.ColumnName(i));
            if (found.position < 0)
                return fails("The column " + table.ColumnName(i) + " cannot be added to the table " + table.Name());
        }
        // The comments the event forms take are as long as this file holds.
        const std::uint32_t defined = CharTypeSize(table.ColumnType(i));
        if (defined > 0 && &table == events_.get() && table.ColumnName(i) == "Comment" && found.size > 0)
            EventCommentLimit = std::min(defined, static_cast<std::uint32_t>(found.size));
    }
    return true;
}

bool TOfflineDatabase::CreateTable(const TableDefinition& table, std::string* why)
{
    return Execute(table.BuildCreate(), why);
}

bool TOfflineDatabase::TableExists(const std::string& name)
{
    OdbcStatement statement(connection_);
    return statement.Tables(name) && statement.Fetch();
}

TOfflineDatabase::FoundColumn TOfflineDatabase::FindColumn(const std::string& table, const std::string& column)
{
    OdbcStatement statement(connection_);
    if (!statement.Columns(table))
        return {};
    for (int position = 1; statement.Fetch(); ++position)
        if (strcasecmp(statement.Text(4).c_str(), column.c_str()) == 0)
            return {position, statement.Integer(5), static_cast<std::int16_t>(statement.Integer(7))};
    return {};
}

bool TOfflineDatabase::AddColumn(const TableDefinition& table, std::uint32_t index, std::string* why)
{
    return Execute(table.BuildAddColumn(index), why);
}

bool TOfflineDatabase::Execute(const std::string& sql, std::string* why)
{
    OdbcStatement statement(connection_);
    if (statement.ExecuteDirect(sql))
        return true;
    if (why)
        *why = OdbcErrorText(Odbc(), SQL_HANDLE_STMT, statement.Handle());
    return false;
}

void DatabaseFlush::Apply() const
{
    for (const ClickDone& done : clicks) {
        done.click->SetDbStatus(done.status);
        done.click->SetModified(ModifiedSet2, false);
    }
    for (TOfflineEvent* event : events) {
        event->SetNew(false);
        event->SetModified(false);
    }
}

bool OpenEventDatabase(plat::WindowHandle owner, const std::optional<std::string>& path)
{
    std::string file;
    if (path)
        file = *path;
    else
        ReadDatabasePathFromIni(file);
    if (g_EventDatabase && g_EventDatabase->IsOpen() && g_EventDatabase->Path() == file) {
        g_EventDatabase->SetOwner(owner);
        return true;
    }
    CloseOfflineDatabase();
    g_EventDatabase = std::make_unique<TOfflineDatabase>(owner, 0, file);
    if (!g_EventDatabase->IsOpen()) {
        // The box said why; the events made from now on go to the click
        // file, and everything that shows the storage says so.
        UseClickFileStorage();
        return false;
    }
    g_EventDatabase->ReadSpeciesLookup();
    ReadDatabaseEvents();
    if (g_CurrentSection)
        CheckOrphanClicks();
    return true;
}

void CloseOfflineDatabase()
{
    if (!g_EventDatabase)
        return;
    // What memory holds and the file does not yet goes in before it closes,
    // or stays in the click file; what the click file cannot hold is lost,
    // and the user is told so.
    if (g_EventDatabase->IsOpen() && !FlushDatabaseKeepingLabels() && GetEventDatabase())
        TellUnwrittenEvents();
    DropEventDatabase();
}

void DropEventDatabase()
{
    if (!g_EventDatabase)
        return;
    g_EventDatabase.reset();
    sessionListener().EventsGone();
    // The GPS fixes stay: they are where the ship was whichever database
    // they came from, and the open click file's own fixes are among them.
    DeleteAllDatabaseClicks();
    DeleteAllOfflineEvents(EventKindDatabase);
    ForgetKeptLabels();
    for (OldClick* click = OldClick::Oldest(); click; click = click->Newer()) {
        click->SetModified(ModifiedSet2, false);
        click->SetDbStatus(0);
    }
    PumpWaitingMessages();
}

int IsDatabaseClosed()
{
    if (!g_EventDatabase)
        return 2;
    return g_EventDatabase->IsOpen() ? 0 : 1;
}

TOfflineDatabase* GetEventDatabase() { return g_EventDatabase.get(); }

TOfflineDatabase* RefreshedEventDatabase()
{
    if (IsDatabaseClosed() != 0)
        return nullptr;
    g_EventDatabase->Refresh();
    return g_EventDatabase->IsConnected() ? g_EventDatabase.get() : nullptr;
}

bool HasGpsTable() { return IsDatabaseClosed() == 0 && g_EventDatabase->HasGps(); }

void OpenDatabaseFile(plat::WindowHandle)
{
    std::string path;
    ReadDatabasePathFromIni(path);
    if (!path.empty())
        plat::shellOpen(path);
}

bool ReadDatabasePathFromIni(std::string& path)
{
    path.clear();
    const std::string local = LocalIniFilePath();
    if (!local.empty())
        path = plat::IniFile(local).readString(EventDatabaseIniSection, EventDatabaseIniSection);
    if (path.size() <= 4) {
        const plat::IniFile main(IniFileName());
        const std::vector<std::string> keys = main.keys(EventDatabaseIniSection);
        if (!keys.empty())
            path = main.readString(EventDatabaseIniSection, keys.front());
    }
    return path.size() > 4;
}

std::string LocalIniFilePath()
{
    const std::optional<std::string> folder = ClickFileDirectory();
    if (!g_ClickFile || !folder)
        return {};
    return (folder->empty() ? std::string(".") : *folder) + "/" + IniFileName();
}

void ReportSqlError(TOfflineDatabase* database, SQLHSTMT statement, const char* caption)
{
    const OdbcFunctions& odbc = database ? database->Odbc() : LinkedOdbc();
    const std::string text = statement != SQL_NULL_HSTMT || !database
                                 ? OdbcErrorText(odbc, SQL_HANDLE_STMT, statement)
                                 : OdbcErrorText(odbc, SQL_HANDLE_DBC, database->Connection().Handle());
    ReportDatabaseError(database, caption ? caption : "SQL Error", text);
}

void ReportDatabaseError(const TOfflineDatabase* database, const std::string& caption, const std::string& text)
{
    if (g_Reports)
        g_Reports->Add(caption, text);
    else
        sessionListener().Message(database ? database->Owner() : 0, text, caption, plat::MB_OK);
}

DatabaseReports::DatabaseReports() : outer_(g_Reports) { g_Reports = this; }

DatabaseReports::~DatabaseReports() { g_Reports = outer_; }

void DatabaseReports::Add(const std::string& caption, const std::string& text)
{
    if (texts_.empty())
        caption_ = caption;
    texts_.push_back(text);
}

std::string DatabaseReports::Text() const
{
    std::string text;
    for (const std::string& line : texts_)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

void PumpWaitingMessages() { sessionListener().KeepWindowsLive(); }
