// The event database when its file fails under the program: a disk that
// fills during the commit, rows committed without the program knowing, a
// file that stops taking writes while it is open and takes them again, and
// a table of faults injected between labelling and saving (read-only file
// or folder, file deleted or replaced, a lock held by another connection,
// a full disk, a clicks table of another schema), each healed or not, then
// saved twice and closed as at exit.
#include "tests/support/EventDatabaseTestSupport.h"
#include "tests/support/UnwritableSqliteFile.h"

#include "model/OldClick.h"
#include "model/OldClickServices.h"
#include "model/SettingsBlocks.h"

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <linux/fs.h>
#include <set>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace eventdb_test {
namespace {

using Faults = EventDatabaseTest;

// A save of the click file: the flush the program makes through its click
// services before clicks may leave memory.
void Save() { oldClickServices().FlushDatabase(); }

// While it lives, no file of the process grows past limit bytes: a write
// beyond it fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit now = old_;
        now.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &now);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

// The disk fills while the flush commits: the database rolls it back
// itself, and the flushes after it still run in transactions of their own
// and write each click once.
TEST_F(Faults, AFlushFailedAtCommitLeavesTheNextOneWritingEachClickOnce)
{
    ASSERT_TRUE(Open());
    TOfflineEvent* event = MakeEvent(1);
    std::vector<OldClick*> clicks;
    for (int number = 1; number <= 300; ++number) {
        clicks.push_back(AddClick(number, number * 0.1));
        clicks.back()->SetEvent(EventKindDatabase, event);
    }
    {
        FileSizeLimit full(std::filesystem::file_size(DatabasePath()) + 1024);
        EXPECT_FALSE(FlushDatabase());
    }
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find("disk I/O error"), std::string::npos) << Shown()[0];
    EXPECT_TRUE(clicks[0]->IsModified(ModifiedSet2));
    EXPECT_TRUE(event->IsNew());
    SqlFile file(DatabasePath());
    EXPECT_EQ(file.Value("SELECT COUNT(*) FROM OfflineVCClicks"), "0");

    answers_->clear();
    EXPECT_TRUE(FlushDatabase());
    EXPECT_TRUE(FlushDatabase());
    EXPECT_TRUE(Shown().empty()) << ::testing::PrintToString(Shown());
    EXPECT_FALSE(clicks[0]->IsModified(ModifiedSet2));
    EXPECT_EQ(file.Value("SELECT COUNT(*) FROM OfflineVCClicks"), "300");
    EXPECT_EQ(file.Value("SELECT COUNT(DISTINCT ClickNum) FROM OfflineVCClicks"), "300");
    EXPECT_EQ(file.Value("SELECT nClicks FROM OfflineVCEvents"), "300");
    EXPECT_EQ(file.Value("PRAGMA integrity_check"), "ok");
}

// A commit that went through although the program did not learn it: the
// clicks and the event are still unwritten in memory, and the next flush
// neither doubles their rows nor trips over the event's key.
TEST_F(Faults, RowsAlreadyCommittedAreNotWrittenTwice)
{
    ASSERT_TRUE(Open());
    OldClick* kept = AddClick(1, 1.0);
    OldClick* dropped = AddClick(2, 2.0);
    TOfflineEvent* event = MakeEvent(5, {kept, dropped});
    ASSERT_TRUE(FlushDatabase());
    for (OldClick* click : {kept, dropped}) {
        click->SetDbStatus(0);
        click->SetModified(ModifiedSet2, true);
    }
    event->SetNew(true);
    dropped->ClearEvent();
    dropped->SetDbStatus(0);
    kept->SetFlag(ClickFlagCreak, true);
    ASSERT_TRUE(FlushDatabase());
    EXPECT_TRUE(Shown().empty()) << ::testing::PrintToString(Shown());
    SqlFile file(DatabasePath());
    EXPECT_EQ(file.Run("SELECT ClickNum, EventId, Creak FROM OfflineVCClicks"),
              (std::vector<std::vector<std::string>>{{"1", "5", "1"}}));
    EXPECT_EQ(file.Run("SELECT Id, nClicks FROM OfflineVCEvents"), (std::vector<std::vector<std::string>>{{"5", "1"}}));
    EXPECT_EQ(kept->DbStatus(), static_cast<std::uint32_t>(-1));
    EXPECT_EQ(dropped->DbStatus(), 0u);
}

// The file stops taking writes while it is open (made immutable, its share
// read-only), with a new event and its labels waiting. The save that fails
// says so once, naming the file, and keeps the labels in the click file
// (a click labelled there already keeps its own); the event and its texts
// stay in memory. Healed, the next save writes the event with its texts
// and every labelled click once, and the click file's copy of the labels
// stays as it was. Left unwritable, closing says which events are lost,
// naming the file.
TEST_F(Faults, AFileThatStopsTakingWritesTakesTheEventAndItsClicksOnceItTakesThemAgain)
{
    for (const bool healed : {true, false}) {
        SCOPED_TRACE(healed ? "healed" : "left unwritable");
        std::filesystem::remove(DatabasePath());
        ASSERT_TRUE(Open());
        std::vector<OldClick*> clicks;
        for (int number = 1; number <= 3; ++number)
            clicks.push_back(AddClick(number, number));
        MakeEvent(1, clicks);
        // One click has a label of the click file's own, which it keeps.
        TOfflineEventInfo own;
        own.Id = 7;
        clicks[0]->SetEvent(EventKindFile, new TOfflineEvent(EventKindFile, own));
        answers_->clear();
        auto unwritable = std::make_unique<UnwritableSqliteFile>(DatabasePath());
        Save();
        ASSERT_EQ(Shown().size(), 1u) << ::testing::PrintToString(Shown());
        EXPECT_NE(Shown()[0].find("The event database " + DatabasePath().string() + " did not take the labels."),
                  std::string::npos)
            << Shown()[0];
        std::vector<std::uint32_t> keptIn;
        for (const OldClick* click : clicks) {
            ASSERT_NE(click->GetEvent(EventKindFile), nullptr);
            keptIn.push_back(click->GetEvent(EventKindFile)->Info().Id);
        }
        // Saved again while the file refuses: nothing new to say.
        Save();
        EXPECT_EQ(Shown().size(), 1u) << ::testing::PrintToString(Shown());
        const TOfflineEvent* event = FindOfflineEvent(EventKindDatabase, 1);
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->Info().Comment, "group of three");

        if (healed) {
            unwritable.reset();
            Save();
        }
        CloseOfflineDatabase();
        unwritable.reset();

        SqlFile file(DatabasePath());
        EXPECT_EQ(file.Value("PRAGMA integrity_check"), "ok");
        EXPECT_FALSE(std::filesystem::exists(DatabasePath().string() + "-journal"));
        if (healed) {
            EXPECT_EQ(Shown().size(), 1u) << ::testing::PrintToString(Shown());
            EXPECT_EQ(file.Run("SELECT Id, Species, Comment, MinNumber, BestNumber, MaxNumber, nClicks FROM "
                               "OfflineVCEvents"),
                      (std::vector<std::vector<std::string>>{{"1", "Pm", "group of three", "2", "3", "4", "3"}}));
            EXPECT_EQ(file.Run("SELECT ClickNum, EventId FROM OfflineVCClicks ORDER BY ClickNum"),
                      (std::vector<std::vector<std::string>>{{"1", "1"}, {"2", "1"}, {"3", "1"}}));
        } else {
            ASSERT_EQ(Shown().size(), 2u) << ::testing::PrintToString(Shown());
            EXPECT_EQ(Shown()[1], "Event database|" + DatabasePath().string() +
                                      "\nEvent 1 is not written to this event database: the species, comment and "
                                      "numbers of animals, which the click file cannot hold, are lost when it "
                                      "closes now.");
            EXPECT_EQ(file.Value("SELECT COUNT(*) FROM OfflineVCEvents"), "0");
            EXPECT_EQ(file.Value("SELECT COUNT(*) FROM OfflineVCClicks"), "0");
        }
        for (std::size_t i = 0; i < clicks.size(); ++i) {
            ASSERT_NE(clicks[i]->GetEvent(EventKindFile), nullptr);
            EXPECT_EQ(clicks[i]->GetEvent(EventKindFile)->Info().Id, keptIn[i]);
        }
        OldClick::DeleteAll();
        DeleteAllOfflineEvents(0);
        g_EventStorageParams.storage = 2;
        g_EventStorageParams.databaseEnabled = 1;
    }
}

// Read-only for everybody, root too: the permission bits, and for root the
// immutable flag. False when the flag cannot be set.
bool SetReadOnly(const std::filesystem::path& path, bool on)
{
    const bool folder = std::filesystem::is_directory(path);
    ::chmod(path.c_str(), on ? (folder ? 0555 : 0444) : (folder ? 0755 : 0644));
    if (::geteuid() != 0)
        return true;
    const int fd = ::open(path.c_str(), O_RDONLY | (folder ? O_DIRECTORY : 0));
    int flags = 0;
    bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0)
        ::close(fd);
    return done;
}

// The clicks table made again with one more column, which no row of the
// program fills and which takes no null.
bool OtherSchema(const std::filesystem::path& db)
{
    SqlFile file(db);
    std::string create = file.Value("SELECT sql FROM sqlite_master WHERE name = 'OfflineVCClicks'");
    create.insert(create.rfind(')'), ", \"Observer\" TEXT NOT NULL ");
    file.Run("ALTER TABLE OfflineVCClicks RENAME TO OldClicks");
    file.Run(create);
    file.Run("INSERT INTO OfflineVCClicks SELECT *, 'x' FROM OldClicks");
    file.Run("DROP TABLE OldClicks");
    return true;
}

class FaultTable : public EventDatabaseTest {
protected:
    void TearDown() override
    {
        SetReadOnly(DatabasePath("db/events.db"), false);
        SetReadOnly(DatabasePath("db"), false);
        EventDatabaseTest::TearDown();
    }
};

// Each fault between labelling and saving; then healed (when it can be),
// saved twice and closed as at exit. Afterwards the file is sound, every
// event counts exactly its rows, every label is in the database or the
// click file, and the failure was told in one box naming the file.
TEST_F(FaultTable, EveryLabelSurvivesEachFaultAndEachEventCountsItsRows)
{
    const std::filesystem::path db = DatabasePath("db/events.db");
    std::unique_ptr<FileSizeLimit> full;
    std::unique_ptr<SqlFile> locker;
    std::unique_ptr<UnwritableSqliteFile> unwritable;
    const struct Case {
        const char* name;
        bool beforeOpen;   // the fault is there when the database is opened
        std::function<bool()> inject;
        std::function<void()> heal;
    } cases[] = {
        {"read-only file", true, [&] { return SetReadOnly(db, true); }, [&] { SetReadOnly(db, false); }},
        {"read-only folder", false, [&] { return SetReadOnly(db.parent_path(), true); },
         [&] { SetReadOnly(db.parent_path(), false); }},
        {"file deleted", false, [&] { return std::filesystem::remove(db); }, [] {}},
        {"file replaced", false,
         [&] {
             std::filesystem::remove(db);
             SqlFile(db).Run("CREATE TABLE Other (x)");
             return true;
         },
         [] {}},
        {"lock held by another connection", false,
         [&] {
             locker = std::make_unique<SqlFile>(db);
             locker->Run("BEGIN EXCLUSIVE");
             return true;
         },
         [&] {
             locker->Run("COMMIT");
             locker.reset();
         },
        },
        {"file that stops taking writes", false,
         [&] {
             unwritable = std::make_unique<UnwritableSqliteFile>(db);
             return true;
         },
         [&] { unwritable.reset(); }},
        {"full disk", false,
         [&] {
             full = std::make_unique<FileSizeLimit>(std::filesystem::file_size(db) + 1024);
             return true;
         },
         [&] { full.reset(); }},
        {"clicks table of another schema, mended", false, [&] { return OtherSchema(db); },
         [&] { SqlFile(db).Run("ALTER TABLE OfflineVCClicks DROP COLUMN Observer"); }},
        {"clicks table of another schema, left", false, [&] { return OtherSchema(db); }, [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(db.parent_path());
        std::filesystem::remove(db);
        // One event already in the database, with two clicks.
        OldClick* first = AddClick(1, 1.0);
        OldClick* second = AddClick(2, 2.0);
        ASSERT_TRUE(Open("db/events.db"));
        MakeEvent(1, {first, second});
        ASSERT_TRUE(FlushDatabase());
        if (c.beforeOpen) {
            CloseOfflineDatabase();
            if (!c.inject()) {
                std::cout << "[ SKIPPED  ] " << c.name << ": cannot be made read-only here\n";
                SetReadOnly(db, false);
                OldClick::DeleteAll();
                continue;
            }
            ASSERT_TRUE(Open("db/events.db"));
        }
        // Forty clicks labelled: twenty more into the old event, twenty into
        // a new one.
        TOfflineEvent* old = FindOfflineEvent(EventKindDatabase, 1);
        ASSERT_NE(old, nullptr);
        TOfflineEvent* made = MakeEvent(2);
        std::set<std::int32_t> labelled{1, 2};
        for (int number = 3; number <= 42; ++number) {
            AddClick(number, number)->SetEvent(EventKindDatabase, number <= 22 ? old : made);
            labelled.insert(number);
        }
        answers_->clear();
        if (!c.beforeOpen) {
            ASSERT_TRUE(c.inject());
        }
        Save();
        c.heal();
        Save();
        Save();
        // Exit: the click file closes, then the database.
        std::set<std::int32_t> inClickFile;
        for (const OldClick* click = OldClick::Oldest(); click; click = click->Newer())
            if (click->GetEvent(EventKindFile))
                inClickFile.insert(click->Number());
        Save();
        OldClick::DeleteAll();
        CloseOfflineDatabase();

        const std::vector<std::string> shown = Shown();
        EXPECT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
        for (const std::string& box : shown)
            EXPECT_NE(box.find(db.string()), std::string::npos) << box;
        std::set<std::int32_t> inDatabase;
        if (std::filesystem::exists(db)) {
            SqlFile file(db);
            EXPECT_EQ(file.Value("PRAGMA integrity_check"), "ok");
            if (!file.Run("SELECT name FROM sqlite_master WHERE name = 'OfflineVCClicks'").empty()) {
                EXPECT_EQ(file.Value("SELECT COUNT(*) FROM OfflineVCEvents e WHERE nClicks <> (SELECT COUNT(*) "
                                     "FROM OfflineVCClicks c WHERE c.EventId = e.Id)"),
                          "0");
                EXPECT_EQ(file.Value("SELECT COUNT(*) FROM (SELECT ClickNum FROM OfflineVCClicks GROUP BY ClickNum "
                                     "HAVING COUNT(*) > 1)"),
                          "0");
                for (const auto& row : file.Run("SELECT ClickNum FROM OfflineVCClicks"))
                    inDatabase.insert(std::stoi(row[0]));
            }
        }
        for (std::int32_t number : labelled)
            EXPECT_TRUE(inDatabase.contains(number) || inClickFile.contains(number)) << "click " << number;
        std::cout << "[   CASE   ] " << c.name << ": " << labelled.size() << " labels, " << inDatabase.size()
                  << " in the database, " << inClickFile.size() << " in the click file, " << shown.size()
                  << " box\n";
        DeleteAllOfflineEvents(0);
        g_EventStorageParams.storage = 2;
        g_EventStorageParams.databaseEnabled = 1;
    }
}

} // namespace
} // namespace eventdb_test
