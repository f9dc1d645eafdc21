// Events and labelled clicks in the event database, through unixODBC and
// the SQLite ODBC driver: flushes insert, update and delete by key (the
// click file's name has a quote in it), a failed row rolls the whole flush
// back and is written at the next one, texts come back whole, the labels
// come back onto the clicks when the database is opened again, tracked
// clicks of other files are read for the map inside their time window,
// the species pick list, and the database closed with changes in memory.
#include "tests/support/EventDatabaseTestSupport.h"

#include "model/FilePathParts.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "session/DatabaseClick.h"
#include "session/SpeciesLookup.h"

#include <functional>

namespace eventdb_test {
namespace {

using Rows = EventDatabaseTest;

// Values come back as texts, so event 3 is compared as "3"; sorting by ClickNum keeps the
// comparison independent of the order in which rows were stored.
std::vector<std::vector<std::string>> ClickRows(SqlFile& file)
{
    return file.Run("SELECT EventId, File, Section, ClickNum FROM OfflineVCClicks ORDER BY ClickNum");
}

// Takes one click through its row states: labelling it inserts a row, clearing the label deletes
// it, and labelling it again inserts it once more.
TEST_F(Rows, LabelFlushUnlabelFlushInsertsThenDeletesTheRow)
{
    ASSERT_TRUE(Open());
    OldClick* click = AddClick(7, 1.5);
    TOfflineEvent* event = MakeEvent(3, {click});
    ASSERT_TRUE(FlushDatabase());
    // DbStatus tells whether a click has a row: 0 for none, all bits set once this session has
    // inserted one, and a positive number after the row has been read from the database.
    EXPECT_EQ(click->DbStatus(), static_cast<std::uint32_t>(-1));
    EXPECT_FALSE(click->IsModified(ModifiedSet2));
    EXPECT_FALSE(event->IsNew());
    SqlFile file(DatabasePath());
    const std::string name = "Survey 'north'.clk";
    // The stored name has no folder and holds its quotes singly, so whatever doubling the
    // statement needs must not reach the data.
    EXPECT_EQ(ClickRows(file), (std::vector<std::vector<std::string>>{{"3", name, "1", "7"}}));
    EXPECT_EQ(file.Value("SELECT nClicks FROM OfflineVCEvents WHERE Id = 3"), "1");

    // Clearing the label must leave the click to be handled by the next flush, otherwise its row
    // would stay behind under event 3.
    click->ClearEvent();
    ASSERT_TRUE(FlushDatabase());
    EXPECT_EQ(click->DbStatus(), 0u);
    EXPECT_TRUE(ClickRows(file).empty());
    // The emptied event goes too, its clicks already gone.
    EXPECT_EQ(file.Value("SELECT COUNT(*) FROM OfflineVCEvents"), "0");

    // The event object outlives its row and is used again here. The flush has to insert both rows
    // anew, since an update would find neither.
    click->SetEvent(EventKindDatabase, event);
    ASSERT_TRUE(FlushDatabase());
    EXPECT_EQ(ClickRows(file).size(), 1u);
    EXPECT_EQ(file.Value("SELECT COUNT(*) FROM OfflineVCEvents"), "1");
    EXPECT_TRUE(Shown().empty());
}

TEST_F(Rows, ChangedClicksAreUpdatedAndOthersLeftAlone)
{
    ASSERT_TRUE(Open());
    OldClick* first = AddClick(1, 1.0);
    OldClick* second = AddClick(2, 2.0);
    MakeEvent(1, {first, second});
    TOfflineEvent* other = MakeEvent(2);
    ASSERT_TRUE(FlushDatabase());
    // Moving the click changes three rows: its own and those of both events, whose nClicks go from
    // 2 to 1 and up to 1, although no event field was set directly.
    second->SetEvent(EventKindDatabase, other);
    second->SetFlag(ClickFlagEcho, true);
    ASSERT_TRUE(FlushDatabase());
    SqlFile file(DatabasePath());
    EXPECT_EQ(file.Run("SELECT ClickNum, EventId, Echo FROM OfflineVCClicks ORDER BY ClickNum"),
              (std::vector<std::vector<std::string>>{{"1", "1", "0"}, {"2", "2", "1"}}));
    EXPECT_EQ(file.Run("SELECT Id, nClicks FROM OfflineVCEvents ORDER BY Id"),
              (std::vector<std::vector<std::string>>{{"1", "1"}, {"2", "1"}}));
    // A row deleted behind the program's back is written anew.
    file.Run("DELETE FROM OfflineVCClicks WHERE ClickNum = 2");
    // Changing the flag makes the click due for writing again. Its row is gone, so an update alone
    // would match nothing and the query below would find no value.
    second->SetFlag(ClickFlagEcho, false);
    ASSERT_TRUE(FlushDatabase());
    EXPECT_EQ(file.Value("SELECT Echo FROM OfflineVCClicks WHERE ClickNum = 2"), "0");
}

TEST_F(Rows, ValuesAsStored)
{
    ASSERT_TRUE(Open());
    OldClick* click = AddClick(5, 30.0);
    // A negative IPI is stored as 0, which the query below shows; the value in memory is set on
    // header set 2, the one that the database rows are written from.
    click->HeaderSet(2).IPI = -40;
    TOfflineEvent* event = MakeEvent(8, {click});
    // An empty comment is stored as a single blank.
    event->Info().Comment.clear();
    ASSERT_TRUE(FlushDatabase());
    SqlFile file(DatabasePath());
    // The click lies 30 seconds into a section that starts at 12:00:00, and as the event's first
    // click it gives the StartDate of 12:00:30.
    EXPECT_EQ(file.Run("SELECT Comment, Species, Colour, MinNumber, BestNumber, MaxNumber, StartDate FROM "
                       "OfflineVCEvents"),
              (std::vector<std::vector<std::string>>{{" ", "Pm", "8", "2", "3", "4", "2011-03-02 12:00:30"}}));
    // The two tables are joined without a condition, which yields one row because each holds one.
    // SQLite evaluates the comparison of DateNum with StartDateNum to 1 when they are equal, so
    // the last column shows that click and event got the same number.
    EXPECT_EQ(file.Run("SELECT IPI, Type, Channels, Triggers, \"Date\", DateNum = StartDateNum FROM OfflineVCClicks, "
                       "OfflineVCEvents"),
              (std::vector<std::vector<std::string>>{{"0", "2", "3", "1", "2011-03-02 12:00:30", "1"}}));
}

TEST_F(Rows, AFailedRowRollsTheFlushBackAndIsWrittenNextTime)
{
    ASSERT_TRUE(Open());
    std::vector<OldClick*> clicks;
    for (int number = 1; number <= 3; ++number)
        clicks.push_back(AddClick(number, number));
    TOfflineEvent* event = MakeEvent(1, clicks);
    SqlFile file(DatabasePath());
    // The trigger refuses click 3 alone. Clicks 1 and 2 would be accepted by themselves, so their
    // absence afterwards shows that the flush was undone as a whole.
    file.Run("CREATE TRIGGER refuse BEFORE INSERT ON OfflineVCClicks WHEN NEW.ClickNum = 3 BEGIN SELECT "
             "RAISE(ABORT, 'refused'); END");
    EXPECT_FALSE(FlushDatabase());
    ASSERT_EQ(Shown().size(), 1u);
    // A search limited to position 0 returns 0 just when the text starts with the caption; the bar
    // separates the caption from the message.
    EXPECT_EQ(Shown()[0].rfind("WriteClick Failure|", 0), 0u) << Shown()[0];
    EXPECT_NE(Shown()[0].find("refused"), std::string::npos) << Shown()[0];
    EXPECT_EQ(file.Value("SELECT COUNT(*) FROM OfflineVCClicks"), "0");
    // What memory says about the rows must move on only after the commit. Had clicks 1 and 2 been
    // marked as written, the next flush would skip them and their rows would be lost.
    for (const OldClick* click : clicks) {
        EXPECT_TRUE(click->IsModified(ModifiedSet2));
        EXPECT_EQ(click->DbStatus(), 0u);
    }
    EXPECT_TRUE(event->IsNew());

    file.Run("DROP TRIGGER refuse");
    // The same pending changes go out again without the clicks or the event being touched, giving
    // three click rows and one event row.
    ASSERT_TRUE(FlushDatabase());
    EXPECT_EQ(file.Value("SELECT COUNT(*) FROM OfflineVCClicks"), "3");
    EXPECT_EQ(file.Value("SELECT COUNT(*) FROM OfflineVCEvents"), "1");
}

// Twenty thousand clicks go in one transaction: a refusal of the last one
// leaves none written.
TEST_F(Rows, TwentyThousandClicksFlushInOneTransaction)
{
    ASSERT_TRUE(Open());
    TOfflineEvent* event = MakeEvent(1);
    // At 0.01 seconds apart the last click falls at 200 seconds, still inside the ten-minute
    // section.
    for (int number = 1; number <= 20000; ++number)
        AddClick(number, number * 0.01)->SetEvent(EventKindDatabase, event);
    SqlFile file(DatabasePath());
    file.Run("CREATE TRIGGER refuse BEFORE INSERT ON OfflineVCClicks WHEN NEW.ClickNum = 20000 BEGIN SELECT "
             "RAISE(ABORT, 'refused'); END");
    EXPECT_FALSE(FlushDatabase());
    EXPECT_EQ(file.Value("SELECT COUNT(*) FROM OfflineVCClicks"), "0");
    file.Run("DROP TRIGGER refuse");
    ASSERT_TRUE(FlushDatabase());
    EXPECT_EQ(file.Value("SELECT COUNT(*) FROM OfflineVCClicks"), "20000");
    EXPECT_EQ(file.Value("SELECT nClicks FROM OfflineVCEvents"), "20000");
}

// While it lives, counts the statements the event database executes.
class ExecuteCounter {
public:
    // The function table is shared by the whole process, so replacing its entry reaches the event
    // database without any change there. The const is cast away because the table is handed out
    // read-only.
    ExecuteCounter() : functions_(const_cast<OdbcFunctions&>(LinkedOdbc())), kept_(functions_.SQLExecute)
    {
        // The forward pointer has to be set before the entry is replaced, as the replacement calls
        // through it. Two counters must not live at once: the second would take the first one's
        // replacement as its target, and the call would then go round to itself without end.
        forward_ = kept_;
        count_ = 0;
        // The lambda captures nothing, since only then does it convert to a plain function
        // pointer; that is why the count and the target are static. Statements sent through
        // SQLExecDirect are not counted.
        functions_.SQLExecute = [](SQLHSTMT statement) {
            ++count_;
            return forward_(statement);
        };
    }
    // Puts the linked function back, so a counter must be destroyed before the next one is made.
    ~ExecuteCounter() { functions_.SQLExecute = kept_; }
    int Count() const { return count_; }

private:
    OdbcFunctions& functions_;
    // Kept per object for the destructor, while the static copy below serves the replacement
    // function.
    decltype(OdbcFunctions::SQLExecute) kept_;
    static inline decltype(OdbcFunctions::SQLExecute) forward_ = nullptr;
    static inline int count_ = 0;
};

// Two hundred clicks of varied measures: the odd ones labelled, then two of
// them unlabelled among the even ones labelled, flushed after each change
// or once per step. Both write the same rows, numbered alike, and the
// single flushes send several rows to a statement.
TEST_F(Rows, OneFlushWritesTheRowsThatAFlushPerClickWrites)
{
    // Plays the whole scenario on a database of the given name and returns its rows with their
    // rowids. The two runs differ just in when they flush, so any difference in the result comes
    // from the grouping.
    const auto write = [&](const std::string& name, bool eachAlone, std::vector<int>& executed) {
        Open(name);
        TOfflineEvent* event = MakeEvent(1);
        std::vector<OldClick*> clicks;
        for (int number = 1; number <= 200; ++number) {
            OldClick* click = clicks.emplace_back(AddClick(number, number * 0.37));
            ClickHeader& header = click->HeaderSet(2);
            // The measures depend on the number alone, so both runs make the same clicks, while
            // neighbouring rows differ and values slipping from one row to another would show.
            // Click 20, for example, gets type 6, coda 2, delay 0 and peak 360, with both Echo and
            // Slow set.
            header.Type = static_cast<std::uint8_t>(number % 7);
            header.Coda = static_cast<std::uint16_t>(number % 3);
            header.Delay = static_cast<std::int16_t>(number % 40 - 20);
            header.Peak1 = static_cast<std::uint16_t>(100 + number * 13);
            click->SetFlag(ClickFlagEcho, number % 4 == 0);
            click->SetFlag(ClickFlagSlow, number % 5 == 0);
        }
        const auto step = [&](const std::function<void(OldClick&)>& change) {
            // The counter lives for one step, so each step adds one figure to the list.
            ExecuteCounter counter;
            for (OldClick* click : clicks) {
                change(*click);
                if (eachAlone) {
                    EXPECT_TRUE(FlushDatabase());
                }
            }
            // When flushing click by click this finds nothing left to write; otherwise it is the
            // step's one flush.
            EXPECT_TRUE(FlushDatabase());
            executed.push_back(counter.Count());
        };
        step([&](OldClick& click) {
            if (click.Number() % 2 == 1)
                click.SetEvent(EventKindDatabase, event);
        });
        step([&](OldClick& click) {
            // Clicks 151 and 199 hold rowids 76 and 100 after the first step. SQLite numbers a new
            // row one above the highest rowid, so deleting 199 before inserting the even clicks
            // would start them at 100 instead of 101. The single flush therefore has to keep the
            // deletions in their place among the insertions.
            if (click.Number() == 151 || click.Number() == 199)
                click.ClearEvent();
            else if (click.Number() % 2 == 0)
                click.SetEvent(EventKindDatabase, event);
        });
        // The database is closed while the clicks still exist, as closing writes what is pending.
        // Clicks and events are then removed so that the second run starts from the same empty
        // memory.
        CloseOfflineDatabase();
        OldClick::DeleteAll();
        DeleteAllOfflineEvents(0);
        return SqlFile(DatabasePath(name)).Run("SELECT rowid, * FROM OfflineVCClicks ORDER BY rowid");
    };
    std::vector<int> alone, together;
    const auto each = write("each.db", true, alone);
    const auto once = write("once.db", false, together);
    // One hundred odd clicks, less the two unlabelled, plus one hundred even ones make 198 rows.
    EXPECT_EQ(each.size(), 198u);
    EXPECT_EQ(once, each);
    EXPECT_TRUE(Shown().empty()) << ::testing::PrintToString(Shown());
    // A hundred rows, then a hundred and two changes, in a few statements.
    ASSERT_EQ(together.size(), 2u);
    // Fewer than ten executions for a hundred rows can be met only by sending several rows in one
    // statement. The second step has more room, since it mixes deletions with insertions.
    EXPECT_LT(together[0], 10);
    EXPECT_LT(together[1], 12);
}

// Texts longer than their declared columns are written and read whole, so
// that file names match both ways.
TEST_F(Rows, TextsComeBackWhole)
{
    // The name comes to 66 characters, beyond the 50 that the File, FirstFile and LastFile columns
    // declare.
    g_ClickFilePath = (folder_ / (std::string(60, 'f') + "'s.clk")).string();
    // At 300 characters the comment passes the declared 255, and its last 45 are a different
    // letter, so a cut at the limit would lose every one of them.
    const std::string comment = std::string(255, 'c') + std::string(45, 'd');
    ASSERT_TRUE(Open());
    OldClick* click = AddClick(1, 1.0);
    TOfflineEvent* event = MakeEvent(6, {click});
    event->Info().Comment = comment;
    ASSERT_TRUE(FlushDatabase());
    CloseOfflineDatabase();
    // Closing takes the label off the click but leaves the click itself, ready to be matched again
    // at the next opening.
    EXPECT_EQ(click->GetEvent(EventKindDatabase), nullptr);
    ASSERT_TRUE(Open());
    // The event is looked up anew because opening a database builds its events afresh; the pointer
    // from before the close is not used again.
    const TOfflineEvent* read = FindOfflineEvent(EventKindDatabase, 6);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Info().Comment, comment);
    EXPECT_EQ(read->Info().FirstFile, CurrentFileName());
    EXPECT_EQ(read->Info().LastFile, CurrentFileName());
    // The label returns only if the stored file name equals the current one, so a name cut to 50
    // characters would leave the click unlabelled.
    EXPECT_EQ(click->GetEvent(EventKindDatabase), read);
}

TEST_F(Rows, LabelsComeBackOntoTheClicksOfTheirFileAndSection)
{
    ASSERT_TRUE(Open());
    OldClick* a = AddClick(10, 1.0);
    OldClick* b = AddClick(11, 2.0);
    OldClick* c = AddClick(12, 3.0);
    // Click 11 is left out on purpose: it lies between the labelled ones and must come back
    // without a label.
    MakeEvent(4, {a, c});
    a->SetFlag(ClickFlagCreak, true);
    c->SetMark(1);
    ASSERT_TRUE(FlushDatabase());
    SqlFile file(DatabasePath());
    // Rows of the same numbers in another file and another section.
    file.Run("INSERT INTO OfflineVCClicks ( EventId, File, Section, ClickNum ) VALUES ( 4, 'other.clk', 1, 11 ), ( 4, "
             "'Survey ''north''.clk', 2, 11 )");
    CloseOfflineDatabase();
    for (OldClick* click : {a, b, c}) {
        // Overwrites the changed header set with set 1, so the creak flag and the mark checked
        // below can only have come from the database.
        click->HeaderSet(2) = click->HeaderSet(1);
        EXPECT_EQ(click->GetEvent(EventKindDatabase), nullptr);
    }
    ASSERT_TRUE(Open());
    const TOfflineEvent* event = FindOfflineEvent(EventKindDatabase, 4);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(a->GetEvent(EventKindDatabase), event);
    // Rows numbered 11 exist for event 4, but under another file and another section. Matching by
    // number alone, or leaving out either of the other two keys, would label this click.
    EXPECT_EQ(b->GetEvent(EventKindDatabase), nullptr);
    EXPECT_EQ(c->GetEvent(EventKindDatabase), event);
    EXPECT_EQ(a->HeaderSet(2).EventId, 4);
    EXPECT_TRUE(a->HeaderSet(2).Flags & ClickFlagCreak);
    EXPECT_EQ(c->HeaderSet(2).Tracked, 1);
    // Clicks read from the database carry a positive status, here 1 and 2 for the first and second
    // row, unlike the all-ones value after an insert.
    EXPECT_EQ(a->DbStatus(), 1u);
    EXPECT_EQ(c->DbStatus(), 2u);
    // Reading a label must not count as a change, or the next flush would rewrite rows that are
    // already right.
    EXPECT_FALSE(a->IsModified(ModifiedSet2));
    // Four click rows now name event 4, yet the count stays at the two that were labelled through
    // the program.
    EXPECT_EQ(event->Info().nClicks, 2u);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(Rows, AClickRowWithoutItsEventAsksForTheRepair)
{
    ASSERT_TRUE(Open());
    OldClick* click = AddClick(3, 1.0);
    MakeEvent(5, {click});
    ASSERT_TRUE(FlushDatabase());
    // Removes the event behind the program's back and leaves its click row pointing at event 5,
    // which no longer exists.
    SqlFile(DatabasePath()).Run("DELETE FROM OfflineVCEvents");
    CloseOfflineDatabase();
    // The answer is queued before opening because the question comes up during it. Declining keeps
    // the repair from being started, and the opening still succeeds.
    answers_->answerBox(plat::IDNO);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Shown(), std::vector<std::string>{
                           "Database Warning|Clicks exist in the database which do not match any event.\nYou should "
                           "run the Database Repair utility to fix this problem.\nDo you want to do this now ?"});
}

TEST_F(Rows, DeletingAnEventDeletesItsRows)
{
    ASSERT_TRUE(Open());
    OldClick* click = AddClick(1, 1.0);
    TOfflineEvent* event = MakeEvent(2, {click});
    // A second event with a click of its own shows that the deletion stays within event 2.
    MakeEvent(3, {AddClick(2, 2.0)});
    ASSERT_TRUE(FlushDatabase());
    // The rows are gone right after this call, with no flush in between.
    DeleteOfflineEvent(event);
    SqlFile file(DatabasePath());
    EXPECT_EQ(file.Run("SELECT Id FROM OfflineVCEvents"), (std::vector<std::vector<std::string>>{{"3"}}));
    EXPECT_EQ(file.Run("SELECT EventId FROM OfflineVCClicks"), (std::vector<std::vector<std::string>>{{"3"}}));
    // Labelled again, the click that lost its row gets one again.
    click->SetEvent(EventKindDatabase, FindOfflineEvent(EventKindDatabase, 3));
    ASSERT_TRUE(FlushDatabase());
    // Click 2 kept its row and click 1 gets a new one. Had click 1 kept its old status, the flush
    // could have tried to update a row that was deleted.
    EXPECT_EQ(file.Value("SELECT COUNT(*) FROM OfflineVCClicks WHERE EventId = 3"), "2");
    // Opened again, the deleted event stays gone.
    CloseOfflineDatabase();
    ASSERT_TRUE(Open());
    EXPECT_EQ(FindOfflineEvent(EventKindDatabase, 2), nullptr);
    ASSERT_NE(FindOfflineEvent(EventKindDatabase, 3), nullptr);
    EXPECT_EQ(FindOfflineEvent(EventKindDatabase, 3)->Info().nClicks, 2u);
}

TEST_F(Rows, TrackedClicksOfOtherFilesAreReadInsideTheirWindow)
{
    ASSERT_TRUE(Open());
    SqlFile file(DatabasePath());
    // The section runs from 12:00:00 for ten minutes; two minutes either side.
    const struct {
        const char* file;
        int section, tracked;
        const char* date;
        // Whether the row should be read: it has to be tracked, dated from 11:58:00 to 12:12:00,
        // and not belong to the current file and section together.
        bool read;
    } rows[] = {
        {"a.clk", 1, 1, "2011-03-02 11:58:30", true},
        {"a.clk", 1, 1, "2011-03-02 11:57:59", false},
        {"a.clk", 1, 1, "2011-03-02 12:11:59", true},
        {"a.clk", 1, 1, "2011-03-02 12:12:01", false},
        {"a.clk", 1, 0, "2011-03-02 12:05:00", false},
        {"Survey 'north'.clk", 1, 1, "2011-03-02 12:05:00", false},
        {"Survey 'north'.clk", 2, 1, "2011-03-02 12:06:00", true},
    };
    int expected = 0;
    for (const auto& r : rows) {
        std::string name = r.file;
        // Doubles each quote for the SQL text. The search resumes two places on, past the pair
        // just made; one place on, it would find the inserted quote again and never finish.
        for (std::size_t at = name.find('\''); at != std::string::npos; at = name.find('\'', at + 2))
            name.insert(at, 1, '\'');
        // DateNum is 0 in all the rows, so the time window can only be judged by the Date column.
        file.Run(std::string("INSERT INTO OfflineVCClicks ( EventId, File, Section, ClickNum, \"Date\", DateNum, "
                             "Angle, Tracked ) VALUES ( 0, '") +
                 name + "', " + std::to_string(r.section) + ", 1, '" + r.date + "', 0, 45, " +
                 std::to_string(r.tracked) + " )");
        expected += r.read ? 1 : 0;
    }
    g_TrackingParams = TrackingParams{};
    // With the minutes left at their default the call succeeds but reads nothing, not even the row
    // at 12:06:00 that lies inside the section itself.
    g_TrackingParams.extraClicks = 1;
    ASSERT_TRUE(ReadTrackedClicksFromDatabase());
    EXPECT_EQ(CountDatabaseClicks(), 0);
    g_TrackingParams.extraMinutes = 2.0f;
    ASSERT_TRUE(ReadTrackedClicksFromDatabase());
    EXPECT_EQ(CountDatabaseClicks(), expected);
    // The first click in the list is the one from 11:58:30, thirty seconds inside the early edge
    // of the window.
    const DatabaseClick* first = FirstDatabaseClick();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->File, "a.clk");
    EXPECT_EQ(first->Angle, 45.0);
    EXPECT_EQ(first->Time.minute, 58);
    // The tracking settings are global, so they are put back to their defaults for the tests that
    // follow.
    g_TrackingParams = TrackingParams{};
}

TEST_F(Rows, SpeciesComeInTheirOrder)
{
    {
        // The pick list is filled and this connection closed before the program opens the file, so
        // it finds a Lookup table already there.
        SqlFile file(DatabasePath());
        file.Run("CREATE TABLE Lookup ( Topic CHAR(15), Code CHAR(5), Text CHAR(19), Selectable CHAR(1), Colour "
                 "CHAR(20), Symbol CHAR(20), \"Order\" SHORT )");
        file.Run("INSERT INTO Lookup VALUES ( 'OfflineVC', 'Pm  ', ' Sperm whale', 'y', '', '', 3 ), ( 'OfflineVC', "
                 "'Pp', 'Harbour porpoise', 'y', '', '', 1 ), ( 'OfflineVC', 'Oo', 'Killer whale', 'n', '', '', 2 ), "
                 "( 'Other', 'Dd', 'Common dolphin', 'y', '', '', 0 ), ( 'OfflineVC', 'pp', 'Again', 'y', '', '', 4 )");
    }
    ASSERT_TRUE(Open());
    // Order 1 comes before 3, and blanks around code and text are trimmed. Left out are the entry
    // marked n, the one of another topic, and pp, which repeats Pp in other letters and comes
    // later in the order.
    EXPECT_EQ(SpeciesLookup(), (std::vector<std::pair<std::string, std::string>>{{"Pp", "Harbour porpoise"},
                                                                                 {"Pm", "Sperm whale"}}));
}

// Closing, or choosing another database, writes what memory holds first.
TEST_F(Rows, ChangesReachTheOldDatabaseBeforeAnotherOpens)
{
    ASSERT_TRUE(Open());
    OldClick* click = AddClick(4, 1.0);
    MakeEvent(1, {click});
    // Nothing has been flushed yet, so the rows found in the first file below were written by this
    // change of database.
    ASSERT_TRUE(Open("other.db"));
    SqlFile old(DatabasePath());
    EXPECT_EQ(old.Value("SELECT COUNT(*) FROM OfflineVCClicks"), "1");
    EXPECT_EQ(old.Value("SELECT COUNT(*) FROM OfflineVCEvents"), "1");
    EXPECT_EQ(click->GetEvent(EventKindDatabase), nullptr);
    EXPECT_FALSE(click->IsModified(ModifiedSet2));
    // The status has to return to 0, because a row in the first file says nothing about the
    // second; otherwise labelling the click there could lead to an update of a row that does not
    // exist.
    EXPECT_EQ(click->DbStatus(), 0u);
    EXPECT_EQ(SqlFile(DatabasePath("other.db")).Value("SELECT COUNT(*) FROM OfflineVCClicks"), "0");
}

TEST_F(Rows, NothingIsDoneWithoutAnOpenDatabase)
{
    MakeEvent(1, {AddClick(1, 1.0)});
    // The state is 2 before any opening was tried, 0 while a database is open and 1 after an
    // opening failed.
    EXPECT_EQ(IsDatabaseClosed(), 2);
    EXPECT_FALSE(FlushDatabase());
    EXPECT_FALSE(CheckOrphanClicks());
    EXPECT_FALSE(ReadTrackedClicksFromDatabase());
    EXPECT_FALSE(WriteEffortRecord(true));
    // The refused flush leaves the click marked as changed, so the label is not mistaken for one
    // already written.
    EXPECT_TRUE(OldClick::Oldest()->IsModified(ModifiedSet2));
}

TEST_F(Rows, EffortRowsOfTheSection)
{
    ASSERT_TRUE(Open());
    // The count is set before both records are written, yet only the Stop row carries 321; the
    // Start row has 0. Their times are the section's beginning and end, ten minutes apart.
    g_CurrentSection->clicks = 321;
    ASSERT_TRUE(WriteEffortRecord(true));
    ASSERT_TRUE(WriteEffortRecord(false));
    SqlFile file(DatabasePath());
    EXPECT_EQ(file.Run("SELECT \"Index\", PCTime, Status, FileName, FileSection, TotalClicks FROM VelmoraEffort"),
              (std::vector<std::vector<std::string>>{
                  {"1", "2011-03-02 12:00:00", "Start", "Survey 'north'.clk", "1", "0"},
                  {"2", "2011-03-02 12:10:00", "Stop", "Survey 'north'.clk", "1", "321"}}));
    // Removes both rows of the section, the Start as well as the Stop.
    ASSERT_TRUE(DeleteSectionEffort());
    EXPECT_EQ(file.Value("SELECT COUNT(*) FROM VelmoraEffort"), "0");
}

// The section's effort is written again in one transaction: a write that
// fails leaves the old rows; one that succeeds replaces them.
TEST_F(Rows, RewrittenEffortKeepsTheOldRowsWhenAWriteFails)
{
    ASSERT_TRUE(Open());
    g_CurrentSection->clicks = 321;
    ASSERT_TRUE(WriteEffortRecord(true));
    ASSERT_TRUE(WriteEffortRecord(false));
    const std::string rows = "SELECT Status, FileSection, TotalClicks FROM VelmoraEffort ORDER BY \"Index\"";
    const std::vector<std::vector<std::string>> before{{"Start", "1", "0"}, {"Stop", "1", "321"}};
    {
        SqlFile file(DatabasePath());
        ASSERT_EQ(file.Run(rows), before);
        // Refusing the Stop row alone lets the Start row pass, so the rewrite fails partway and
        // has to bring back what it had removed.
        file.Run("CREATE TRIGGER refuse BEFORE INSERT ON VelmoraEffort WHEN NEW.Status = 'Stop' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    // A new count tells the rewritten rows from the old ones: 321 must remain after the failure
    // and 400 appear after the success.
    g_CurrentSection->clicks = 400;
    EXPECT_FALSE(RewriteSectionEffort());
    {
        SqlFile file(DatabasePath());
        EXPECT_EQ(file.Run(rows), before);
        file.Run("DROP TRIGGER refuse");
    }
    EXPECT_TRUE(RewriteSectionEffort());
    EXPECT_EQ(SqlFile(DatabasePath()).Run(rows),
              (std::vector<std::vector<std::string>>{{"Start", "1", "0"}, {"Stop", "1", "400"}}));
}

} // namespace
} // namespace eventdb_test
