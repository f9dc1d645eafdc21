// The event database when its file fails under the program: a disk that
// fills during the commit, rows committed without the program knowing.
#include "EventDatabaseTestSupport.h"

#include "model/OldClick.h"

#include <csignal>
#include <sys/resource.h>

namespace eventdb_test {
namespace {

using Faults = EventDatabaseTest;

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

} // namespace
} // namespace eventdb_test
