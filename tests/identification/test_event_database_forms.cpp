// The event database's forms: "Storage Options" (the switch, a refused Ok
// that changes nothing, the recent list, no ini file written beside a click
// file that is not open), "Check Database" with its question over seeded
// errors, "Database Inconsistency Warning ..." and "Database Data
// Calibration", each grabbed to PNG with realistic data.
#include "tests/support/EventDatabaseTestSupport.h"

#include "identification/CalibrationUpdateForm.h"
#include "identification/CheckDatabaseForm.h"
#include "identification/StorageOptionsForm.h"
#include "model/ConfigurationName.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "platform/files/IniFile.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/WindowGrab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <fstream>

namespace eventdb_test {
namespace {

std::string Picture(const std::string& name) { return std::string(VELMORA_BUILD_DIR) + "/" + name; }

// Pending events are processed before the grab, so that a window just shown has had its layout and
// paint events.
void Grab(const plat::Dialog& form, const std::string& name)
{
    QApplication::processEvents();
    EXPECT_TRUE(plat::grabWindowToPng(form.handle(), Picture(name)));
}

// Presses the button of the given text in each modal window that shows,
// one text per window, keeping the windows' texts.
class Presser {
public:
    // Polling starts before any dialog exists. The click under test returns after its modal
    // windows have closed, so the presses must come from a timer that fires inside their event
    // loops.
    explicit Presser(std::deque<std::string> buttons) : buttons_(std::move(buttons))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(5);
    }
    // Optional hook, run with the modal window still on screen and its button not yet pressed, so
    // a test can read the window's title.
    std::function<void(QWidget*)> before;

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // A window stays active over several 5 ms ticks. Comparing it with the last one handled
        // keeps it from using up a second text.
        if (!modal || modal == last_ || buttons_.empty())
            return;
        // The window is marked as handled before the hook and the click, both of which run code
        // from outside this class.
        last_ = modal;
        if (before)
            before(modal);
        // The text is used up even when no button carries it, and the same window is not tried
        // again. The texts must therefore match the captions exactly and stand in the order in
        // which the windows appear.
        const std::string wanted = buttons_.front();
        buttons_.pop_front();
        for (QAbstractButton* button : modal->findChildren<QAbstractButton*>())
            if (button->text().toStdString() == wanted)
                return button->click();
    }
    std::deque<std::string> buttons_;
    QWidget* last_ = nullptr;
    QTimer timer_;
};

class Forms : public EventDatabaseTest {
protected:
    void SetUp() override
    {
        EventDatabaseTest::SetUp();
        // The settings block is a global, so values set by one test would reach the next. The
        // refusal cases also rely on these defaults: they expect storage 1 and a cleared switch to
        // be still there afterwards.
        g_EventStorageParams = EventStorageParams{};
        Main().removeSection("EVENTDATABASE");
    }
    // Writes the paths under the keys "0", "1" and so on, the lowest key being the most recent
    // database. Keys already in the section beyond the new ones stay, so a test that lists twice
    // must remove the section in between.
    void ListDatabases(const std::vector<std::string>& paths)
    {
        for (std::size_t i = 0; i < paths.size(); ++i)
            Main().writeString("EVENTDATABASE", std::to_string(i), paths[i]);
    }
    // The main ini file, in the settings folder of the test.
    static plat::IniFile Main() { return plat::IniFile(IniFileName()); }
};

using Form = TStorageOptionsForm;

// "Enable Database Storage" and "Store in Database" checked.
void ChooseDatabaseStorage(Form& form)
{
    form.setCheck(Form::enable_database, 1);
    // Setting a box and running its click handler are two steps here; a user's click would do
    // both.
    form.enable_databaseClick();
    // Both storage boxes are set explicitly, so that exactly one of them is checked when Apply
    // reads the choice.
    form.setCheck(Form::store_internal, 0);
    form.setCheck(Form::store_database, 1);
}

TEST_F(Forms, StorageWithTheSwitchClearedIsTheClickFile)
{
    g_EventStorageParams.storage = 2;
    g_EventStorageParams.databaseEnabled = 1;
    Form form(0);
    form.FormCreate();
    // Shows that FormCreate took over the seeded storage 2. Without this check, the click-file
    // choice expected below could simply be the form's starting state.
    EXPECT_TRUE(form.check(Form::store_database));
    form.setCheck(Form::enable_database, 0);
    form.enable_databaseClick();
    EXPECT_TRUE(form.check(Form::store_internal));
    EXPECT_FALSE(form.isEnabled(Form::store_database));
    EXPECT_FALSE(form.isEnabled(Form::databaselist));
    EXPECT_TRUE(form.Apply());
    EXPECT_EQ(g_EventStorageParams.storage, 1u);
    EXPECT_EQ(g_EventStorageParams.databaseEnabled, 0);
}

// A refused Ok changes neither the kind nor the switch.
TEST_F(Forms, ARefusalLeavesTheStorageAsItWas)
{
    // Each box is expected as "title|text". With no database listed, Apply refuses without showing
    // a box, hence the empty list in the first case.
    const struct {
        const char* name;
        std::vector<std::string> listed;
        std::vector<std::string> shown;
    } cases[] = {
        {"no database listed", {}, {}},
        {"one that cannot open",
         {"/nowhere/events.db"},
         {"Unable to open database|/nowhere/events.db: The folder /nowhere does not exist."}},
    };
    for (const auto& c : cases) {
        // Shown() gathers boxes across the loop, so it is emptied to hold just those of the
        // current case.
        answers_->clear();
        Main().removeSection("EVENTDATABASE");
        ListDatabases(c.listed);
        Form form(0);
        form.FormCreate();
        ChooseDatabaseStorage(form);
        EXPECT_FALSE(form.Apply()) << c.name;
        EXPECT_EQ(g_EventStorageParams.storage, 1u) << c.name;
        EXPECT_EQ(g_EventStorageParams.databaseEnabled, 0) << c.name;
        EXPECT_EQ(Shown(), c.shown) << c.name;
    }
}

TEST_F(Forms, ChoosingADatabaseOpensItAndKeepsTheRecentList)
{
    std::vector<std::string> listed;
    // Twelve databases are two more than the form's list holds, so the limit of ten is tested
    // together with the reordering.
    for (int i = 0; i < 12; ++i)
        listed.push_back(DatabasePath("db" + std::to_string(i) + ".db").string());
    ListDatabases(listed);
    std::ofstream(listed[2]).close();   // exists, so Browse asks nothing
    answers_->answerFile(listed[2]);
    Form form(0);
    form.FormCreate();
    form.setCheck(Form::enable_database, 1);
    form.enable_databaseClick();
    form.database_browseClick();
    // The browsed database was already third in the list. It moves to the top instead of being
    // added a second time, and the count stays at ten.
    EXPECT_EQ(form.itemText(Form::databaselist, 0), listed[2]);
    EXPECT_EQ(form.count(Form::databaselist), 10);
    form.setCheck(Form::store_internal, 0);
    form.setCheck(Form::store_database, 1);
    // The empty file was needed just for Browse. With it gone, Apply has to succeed by making the
    // database at that path itself.
    std::filesystem::remove(listed[2]);
    // A failed Apply ends the test here, because the checks below use the open database through
    // GetEventDatabase().
    ASSERT_TRUE(form.Apply());
    EXPECT_EQ(g_EventStorageParams.storage, 2u);
    EXPECT_EQ(g_EventStorageParams.databaseEnabled, 1);
    EXPECT_EQ(IsDatabaseClosed(), 0);
    EXPECT_EQ(GetEventDatabase()->Path(), listed[2]);
    ASSERT_EQ(answers_->fileRequests().size(), 1u);
    EXPECT_EQ(answers_->fileRequests()[0].title, "Select / Create Database File");
    // Entry 2 comes first, entries 0 and 1 move down by one, and 3 to 9 keep their places. Entries
    // 10 and 11 fall outside the ten.
    const std::vector<std::string> expected = {listed[2], listed[0], listed[1], listed[3], listed[4],
                                               listed[5], listed[6], listed[7], listed[8], listed[9]};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(Main().readString("EVENTDATABASE", std::to_string(i)), expected[i]) << i;
    // The ini file beside the open click file names the database.
    EXPECT_EQ(plat::IniFile(LocalIniFilePath()).readString("EVENTDATABASE", "EVENTDATABASE"), listed[2]);
    // The default "none" tells a missing key from one stored with an empty value.
    EXPECT_EQ(Main().readString("EVENTDATABASE", "EVENTDATABASE", "none"), "none");
}

// A section grown by hand to a hundred thousand keys lists the ten recent
// databases, at once.
TEST_F(Forms, AListGrownByHandShowsTheTenRecentDatabases)
{
    std::string section = "[EVENTDATABASE]\n";
    for (int i = 0; i < 100000; ++i)
        section += std::to_string(i) + "=" + DatabasePath("db" + std::to_string(i) + ".db").string() + "\n";
    // Opening the stream truncates the file, so this section becomes the whole content of the main
    // ini file, put there in a single write.
    std::ofstream(Main().path(), std::ios::binary) << section;
    Form form(0);
    form.FormCreate();
    ASSERT_EQ(form.count(Form::databaselist), 10);
    // Row 9 must hold key 9, which shows that the keys are taken in numeric order. Sorted as text
    // they would run 0, 1, 10, 100, 1000, 10000, 10001 and so on, putting db10004 in this row.
    EXPECT_EQ(form.itemText(Form::databaselist, 9), DatabasePath("db9.db").string());
}

TEST_F(Forms, WithNoClickFileOpenTheMainListGetsNoExtraKey)
{
    g_ClickFile = nullptr;
    ListDatabases({DatabasePath().string()});
    Form form(0);
    form.FormCreate();
    form.setCheck(Form::enable_database, 1);
    form.enable_databaseClick();
    ASSERT_TRUE(form.Apply());
    // Comparing the complete key list catches any additional key, whatever its name. The key
    // EVENTDATABASE belongs in the ini file beside a click file, and here there is none.
    EXPECT_EQ(Main().keys("EVENTDATABASE"), std::vector<std::string>{"0"});
}

TEST_F(Forms, BrowsingToANewFileAsksFirst)
{
    const std::string path = DatabasePath("new.db").string();
    // The same path serves both rounds. That the question comes again in the second round shows
    // that answering No did not create the file.
    for (int answer : {plat::IDNO, plat::IDYES}) {
        answers_->clear();
        answers_->answerFile(path);
        answers_->answerBox(answer);
        Form form(0);
        form.FormCreate();
        form.database_browseClick();
        EXPECT_EQ(form.count(Form::databaselist), answer == plat::IDYES ? 1 : 0);
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_EQ(Shown()[0], "Select / Create Database File|" + path +
                                  "\nThis file does not exist.\nDo you want to create it?");
    }
}

// A new name in a folder that does not exist is refused when it is chosen;
// a file that cannot open is refused at "Ok", its box naming the file, and
// stays out of the recent list of both ini files, also when another
// database is then chosen in the same form.
TEST_F(Forms, OnlyADatabaseThatOpensJoinsTheRecentList)
{
    const std::string good = DatabasePath("good.db").string();
    const std::string text = DatabasePath("notes.db").string();
    const std::string missing = DatabasePath("absent/new.db").string();
    // The file needs real text: SQLite accepts an empty file as a new database, whereas content
    // without its header gives error 26, "file is not a database".
    std::ofstream(text) << "Survey notes, not a database: the observers' names and the weather of each day.\n";
    ListDatabases({good});
    // Reads whatever keys the section has, not just the numbered ones, so a stray entry would show
    // up in the comparisons.
    const auto listed = [] {
        std::vector<std::string> entries;
        for (const std::string& key : Main().keys("EVENTDATABASE"))
            entries.push_back(Main().readString("EVENTDATABASE", key));
        return entries;
    };
    const auto local = [] { return plat::IniFile(LocalIniFilePath()).readString("EVENTDATABASE", "EVENTDATABASE"); };

    Form form(0);
    form.FormCreate();
    ChooseDatabaseStorage(form);
    answers_->answerFile(missing);
    form.database_browseClick();
    EXPECT_EQ(Shown(), std::vector<std::string>{"Select / Create Database File|" + missing + "\nThe folder " +
                                                DatabasePath("absent").string() + " does not exist."});
    EXPECT_EQ(form.count(Form::databaselist), 1);

    answers_->clear();
    answers_->answerFile(text);
    // The file exists, so Browse accepts it without a question and puts it in the form's list.
    // That it is no database comes out when Apply tries to open it.
    form.database_browseClick();
    EXPECT_EQ(form.itemText(Form::databaselist, 0), text);
    EXPECT_FALSE(form.Apply());
    EXPECT_EQ(Shown(), std::vector<std::string>{"Unable to open database|" + text +
                                                ": HY000  [SQLite]file is not a database (26)"});
    EXPECT_EQ(listed(), std::vector<std::string>{good});
    EXPECT_EQ(local(), "");

    // The refused file still stands in row 0 of the form, which puts the good database in row 1.
    form.setSelectedIndex(Form::databaselist, 1);
    ChooseDatabaseStorage(form);
    ASSERT_TRUE(form.Apply());
    EXPECT_EQ(GetEventDatabase()->Path(), good);
    EXPECT_EQ(listed(), std::vector<std::string>{good});
    EXPECT_EQ(local(), good);
    // Neither the refusal in Browse nor the later Apply may create the missing folder.
    EXPECT_FALSE(std::filesystem::exists(DatabasePath("absent")));
}

TEST_F(Forms, PictureOfStorageOptionsWithThreeDatabases)
{
    ListDatabases({"/data/survey2011/events_march.db", "/data/survey2011/events_april.db",
                   "/home/observer/porpoise_trials.db"});
    g_EventStorageParams.storage = 2;
    g_EventStorageParams.databaseEnabled = 1;
    Form form(0);
    form.showModeless();
    EXPECT_EQ(form.count(Form::databaselist), 3);
    EXPECT_TRUE(form.check(Form::store_database));
    Grab(form, "identification_storage_options.png");
    // Leaving by Cancel means that Apply is not called, so the listed paths are shown without
    // being opened.
    form.closeDialog(plat::IDCANCEL);
}

TEST_F(Forms, CalibrationScopeChoice)
{
    for (std::uint32_t scope : {1u, 2u, 3u}) {
        g_CalibrationUpdateScope.scope = scope;
        TCalibrationUpdate form(0);
        form.FormShow();
        EXPECT_EQ(form.ReadChoice(), scope);
    }
    // The loop leaves scope 3 behind. The 2 expected below can therefore come only from the click
    // on update_file being stored by Ok.
    TCalibrationUpdate form(0);
    form.showModeless();
    form.click(TCalibrationUpdate::update_file);
    Grab(form, "identification_database_calibration.png");
    form.click(plat::IDOK);
    EXPECT_EQ(g_CalibrationUpdateScope.scope, 2u);
    // SetUp does not reset this global, so the test puts the default back itself.
    g_CalibrationUpdateScope = CalibrationUpdateScope{};
}

TEST_F(Forms, PictureOfTheInconsistencyWarning)
{
    TDatabaseError question(0);
    question.SetMessage("Event 7 has 12 clicks, not 10");
    question.showModeless();
    Grab(question, "identification_database_inconsistency_warning.png");
    question.closeDialog(plat::IDCANCEL);
}

// Seeded errors, answered Repair, Skip, Repair All: the list shows a line
// for each, and after Repair All no question is asked; the event made
// again from orphan rows is shown in "New Event" and made on its Ok.
TEST_F(Forms, CheckDatabaseAfterARun)
{
    ASSERT_TRUE(Open());
    // The click rows are inserted with direct SQL, past the event model, which lets them disagree
    // with the events made below.
    SqlFile file(DatabasePath());
    // Each id gets as many clicks as its number: 3, 7 and 12. Click numbers start at id * 100,
    // giving 300 to 302, 700 to 706 and 1200 to 1211, so they do not collide. The doubled quotes
    // in the SQL store the name as Survey 'north'.clk.
    for (int id : {3, 7, 12})
        for (int n = 0; n < id; ++n)
            file.Run("INSERT INTO OfflineVCClicks ( EventId, File, Section, ClickNum, DateNum ) VALUES ( " +
                     std::to_string(id) + ", 'Survey ''north''.clk', 1, " + std::to_string(id * 100 + n) + ", " +
                     std::to_string(At(id * 60 + n)) + " )");
    // Events 3 and 7 claim 10 clicks but have 3 and 7, and their end dates miss their last clicks:
    // 185 against 182 seconds, and 425 against 426. Id 12 gets no event, which leaves its twelve
    // rows orphaned.
    for (int id : {3, 7}) {
        TOfflineEvent* event = MakeEvent(static_cast<std::uint32_t>(id));
        event->Info().nClicks = 10;
        event->Info().StartDate = At(id * 60);
        event->Info().EndDate = At(id * 60 + 5);
        event->Info().FirstFile = event->Info().LastFile = "Survey 'north'.clk";
    }
    // The events must be in the database file before the check starts, to be compared there with
    // the click rows.
    ASSERT_TRUE(FlushDatabase());
    g_DatabaseCheckOptions = DatabaseCheckOptions{};
    g_DatabaseCheckOptions.scope = 2;
    TCheckDataBase form(0);
    form.showModeless();
    std::vector<std::string> questions;
    // Three texts answer the warnings and the last one answers "New Event". The presser has to
    // exist before the start button is clicked.
    Presser presser({"Repair", "Skip", "Repair All", "Ok"});
    presser.before = [&](QWidget* modal) { questions.push_back(modal->windowTitle().toStdString()); };
    form.click(TCheckDataBase::button_start);
    EXPECT_EQ(questions, (std::vector<std::string>{"Database Inconsistency Warning ...", "Database Inconsistency Warning ...",
                                                   "Database Inconsistency Warning ...", "New Event"}));
    plat::ListView list(form, TCheckDataBase::error_list);
    // Rows 0 to 2 are read by index below, so too short a list ends the test here.
    ASSERT_GE(list.count(), 5);
    EXPECT_EQ(list.itemText(0, 0), "Fixed");
    EXPECT_EQ(list.itemText(0, 1), "Event 3 has 3 clicks, not 10");
    EXPECT_EQ(list.itemText(1, 0), "Skipped");
    EXPECT_EQ(list.itemText(2, 0), "Fixed");
    // Row 2 was answered Repair All, so the rows from 3 on were repaired without a question.
    for (int row = 3; row < list.count(); ++row)
        EXPECT_EQ(list.itemText(row, 0), "Fixed") << list.itemText(row, 1);
    EXPECT_EQ(list.itemText(list.count() - 1, 1), "Clicks have been found in the database which do not have an event");
    // Repair All also clears the form's prompt box.
    EXPECT_FALSE(form.check(TCheckDataBase::prompt));
    EXPECT_EQ(form.text(TCheckDataBase::n_tasks), "Idle");
    EXPECT_TRUE(form.isEnabled(TCheckDataBase::button_start));
    EXPECT_FALSE(form.isEnabled(TCheckDataBase::button_stop));
    ASSERT_NE(FindOfflineEvent(EventKindDatabase, 12), nullptr);
    // The count is read back from the file, which shows that the new event was saved with its
    // twelve clicks and not just made in memory.
    EXPECT_EQ(file.Value("SELECT nClicks FROM OfflineVCEvents WHERE Id = 12"), "12");
    Grab(form, "identification_check_database.png");
    form.closeDialog(plat::IDCANCEL);
    g_DatabaseCheckOptions = DatabaseCheckOptions{};
}

} // namespace
} // namespace eventdb_test
