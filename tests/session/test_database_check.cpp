// The check and repair of the event database over seeded errors: an
// event's click count, times and files against its rows, orphan rows made
// into events again (with their clicks in memory), skipping that asks again,
// a stop in task 1 that leaves task 2 out, and a second run that finds
// nothing left to fix.
#include "tests/support/EventDatabaseTestSupport.h"

#include "model/OldClick.h"
#include "session/DatabaseCheck.h"

#include <cstdio>
#include <deque>
#include <functional>

namespace eventdb_test {
namespace {

// Answers the questions from a list (yes once it runs out) and keeps them.
class ScriptedHost : public DatabaseCheckHost {
public:
    enum Answer { Fix, Skip, Cancel };
    std::deque<Answer> answers;
    std::vector<std::string> asked;
    std::vector<int> tasks;
    bool editAnswer = true;
    std::function<void(TOfflineEventInfo&)> edit;
    bool stop = false;

    bool AskRepair(const std::string& text) override
    {
        asked.push_back(text);
        const Answer answer = answers.empty() ? Fix : answers.front();
        if (!answers.empty())
            answers.pop_front();
        stop = stop || answer == Cancel;
        return answer == Fix;
    }
    bool StopRequested() const override { return stop; }
    void ShowTask(int task) override { tasks.push_back(task); }
    void ShowEventProgress(int, bool) override {}
    void ShowClickProgress(int, int) override {}
    bool EditRestoredEvent(TOfflineEventInfo& info) override
    {
        if (edit)
            edit(info);
        return editAnswer;
    }
};

class Check : public EventDatabaseTest {
protected:
    void SetUp() override
    {
        EventDatabaseTest::SetUp();
        ASSERT_TRUE(Open());
        file_ = std::make_unique<SqlFile>(DatabasePath());
    }
    void TearDown() override
    {
        file_.reset();
        EventDatabaseTest::TearDown();
    }
    // Click rows of an event in a file and section, at seconds 1, 2, ...
    void SeedRows(int eventId, const std::string& file, int section, int first, int count)
    {
        for (int i = 0; i < count; ++i) {
            char date[32];
            std::snprintf(date, sizeof date, "%.12f", At(first + i));
            file_->Run("INSERT INTO OfflineVCClicks ( EventId, File, Section, ClickNum, DateNum ) VALUES ( " +
                       std::to_string(eventId) + ", '" + file + "', " + std::to_string(section) + ", " +
                       std::to_string(first + i) + ", " + date + " )");
        }
    }
    // A database event written to the file: not new, nothing changed.
    TOfflineEvent* StoredEvent(std::uint32_t id, std::uint32_t clicks, double start, double end,
                               const std::string& first, const std::string& last)
    {
        TOfflineEvent* event = MakeEvent(id);
        event->Info().nClicks = clicks;
        event->Info().StartDate = start;
        event->Info().EndDate = end;
        event->Info().FirstFile = first;
        event->Info().LastFile = last;
        EXPECT_TRUE(FlushDatabase());
        return event;
    }
    double Stored(const std::string& sql) { return std::stod(file_->Value(sql)); }
    std::unique_ptr<SqlFile> file_;
};

TEST_F(Check, AnEventIsCorrectedFromItsRowsAndWrittenBack)
{
    SeedRows(7, "a.clk", 1, 1, 12);
    const double start = Stored("SELECT MIN(DateNum) FROM OfflineVCClicks");
    const double end = Stored("SELECT MAX(DateNum) FROM OfflineVCClicks");
    TOfflineEvent* event = StoredEvent(7, 10, start + 1.0, end, "A.CLK", "b.clk");
    ScriptedHost host;
    RunDatabaseCheck(host, 2);
    ASSERT_EQ(host.asked.size(), 3u);
    EXPECT_EQ(host.asked[0], "Event 7 has 12 clicks, not 10");
    EXPECT_EQ(host.asked[1].rfind("Event 7 has start time 2011-03-02 12:00:01.000, not 2011-03-03 12:00:01", 0), 0u)
        << host.asked[1];
    EXPECT_EQ(host.asked[2], "Event 7 has end file b.clk, not a.clk");
    EXPECT_EQ(host.tasks, (std::vector<int>{1, 2, -1}));
    EXPECT_EQ(event->Info().nClicks, 12u);
    EXPECT_EQ(event->Info().StartDate, start);
    EXPECT_EQ(event->Info().LastFile, "a.clk");
    EXPECT_FALSE(event->IsModified());
    EXPECT_EQ(file_->Run("SELECT nClicks, LastFile FROM OfflineVCEvents WHERE Id = 7"),
              (std::vector<std::vector<std::string>>{{"12", "a.clk"}}));
    // Nothing is left to fix.
    ScriptedHost again;
    RunDatabaseCheck(again, 2);
    EXPECT_TRUE(again.asked.empty());
}

// Events labelled from clicks at odd sample positions and written, checked
// as they are right after, with the database still open and the events in
// memory, and again as a reopened database reads them: their times match
// their rows as the database keeps both, so nothing is offered.
TEST_F(Check, EventsJustLabelledMatchTheirRowsAsStored)
{
    const double seconds[] = {11.0841, 11.0843, 13.7512, 25.0003, 599.99991};
    std::vector<OldClick*> clicks;
    for (std::size_t i = 0; i < std::size(seconds); ++i)
        clicks.push_back(AddClick(static_cast<std::int32_t>(i + 1), seconds[i]));
    MakeEvent(1, {clicks[0], clicks[1]});
    MakeEvent(2, {clicks[2]});
    MakeEvent(3, {clicks[3], clicks[4]});
    ASSERT_TRUE(FlushDatabase());
    for (const char* when : {"in memory", "read back"}) {
        SCOPED_TRACE(when);
        ScriptedHost host;
        RunDatabaseCheck(host, 2);
        EXPECT_EQ(host.asked, std::vector<std::string>{});
        EXPECT_EQ(file_->Value("SELECT COUNT(*) FROM OfflineVCClicks"), "5");
        // Closed with the click file and opened again.
        CloseOfflineDatabase();
        OldClick::DeleteAll();
        ASSERT_TRUE(Open());
        ASSERT_EQ(CountOfflineEvents(EventKindDatabase), 3);
    }
    EXPECT_TRUE(Shown().empty()) << ::testing::PrintToString(Shown());
}

TEST_F(Check, SkippedFixesStayAndAnEventWithoutRowsOnlyCounts)
{
    StoredEvent(3, 4, At(10), At(20), "a.clk", "a.clk");
    ScriptedHost host;
    host.answers = {ScriptedHost::Skip};
    RunDatabaseCheck(host, 2);
    EXPECT_EQ(host.asked, std::vector<std::string>{"Event 3 has 0 clicks, not 4"});
    EXPECT_EQ(file_->Value("SELECT nClicks FROM OfflineVCEvents WHERE Id = 3"), "4");
}

TEST_F(Check, OrphanRowsBecomeAnEventAgain)
{
    // Rows 1-3 of event 9 are of the open file's current section, and
    // clicks 2 and 3 are in memory; rows 4-5 are of another file.
    OldClick* two = AddClick(2, 2.0);
    OldClick* three = AddClick(3, 3.0);
    SeedRows(9, "Survey ''north''.clk", 1, 1, 3);
    SeedRows(9, "b.clk", 1, 4, 2);
    ScriptedHost host;
    host.edit = [](TOfflineEventInfo& info) {
        EXPECT_EQ(info.Id, 9u);
        EXPECT_EQ(info.Colour, 9);
        EXPECT_EQ(info.Comment, "Clicks Recovered from Database");
        EXPECT_EQ(info.FirstFile, "Survey 'north'.clk");
        info.Species = "Gg";
    };
    RunDatabaseCheck(host, 2);
    EXPECT_EQ(host.asked, std::vector<std::string>{"Clicks have been found in the database which do not have an event"});
    TOfflineEvent* event = FindOfflineEvent(EventKindDatabase, 9);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(two->GetEvent(EventKindDatabase), event);
    EXPECT_EQ(three->GetEvent(EventKindDatabase), event);
    EXPECT_EQ(event->Info().nClicks, 5u);
    EXPECT_EQ(event->Info().LastFile, "b.clk");
    EXPECT_EQ(file_->Run("SELECT Species, nClicks FROM OfflineVCEvents WHERE Id = 9"),
              (std::vector<std::vector<std::string>>{{"Gg", "5"}}));
    // The restored event and its rows agree.
    ScriptedHost again;
    RunDatabaseCheck(again, 2);
    EXPECT_TRUE(again.asked.empty()) << again.asked.front();
}

TEST_F(Check, SkipOnAnOrphanAsksAgainForItsNextRow)
{
    SeedRows(4, "a.clk", 1, 1, 3);
    ScriptedHost host;
    host.answers = {ScriptedHost::Skip, ScriptedHost::Skip, ScriptedHost::Fix};
    host.editAnswer = false;
    FindDatabaseOrphanClicks(host, 2);
    EXPECT_EQ(host.asked.size(), 3u);
    EXPECT_EQ(FindOfflineEvent(EventKindDatabase, 4), nullptr);
}

TEST_F(Check, CancelInTaskOneLeavesTaskTwoOut)
{
    SeedRows(5, "a.clk", 1, 1, 2);
    SeedRows(6, "a.clk", 1, 3, 2);   // orphans, never asked about
    StoredEvent(5, 1, Stored("SELECT MIN(DateNum) FROM OfflineVCClicks"),
                Stored("SELECT MAX(DateNum) FROM OfflineVCClicks WHERE EventId = 5"), "a.clk", "a.clk");
    ScriptedHost host;
    host.answers = {ScriptedHost::Cancel};
    RunDatabaseCheck(host, 2);
    EXPECT_EQ(host.asked, std::vector<std::string>{"Event 5 has 2 clicks, not 1"});
    EXPECT_EQ(host.tasks, (std::vector<int>{1, -1}));
}

TEST_F(Check, TheFileScopeLooksAtTheOpenFileOnly)
{
    SeedRows(2, "elsewhere.clk", 1, 1, 2);
    SeedRows(3, "Survey ''north''.clk", 1, 3, 2);
    StoredEvent(2, 5, At(1), At(2), "elsewhere.clk", "elsewhere.clk");
    ScriptedHost host;
    host.editAnswer = false;
    RunDatabaseCheck(host, 1);
    EXPECT_EQ(host.asked, std::vector<std::string>{"Clicks have been found in the database which do not have an event"});
}

} // namespace
} // namespace eventdb_test
