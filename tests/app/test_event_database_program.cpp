// The event database in the running program: "Storage Options" making a new
// database through the form as a user fills it in (and refusing a new name
// in a folder that does not exist), labels going to that database and
// coming back onto the clicks when the click file is closed and opened
// again, a database that cannot be reached (or a text file chosen as one)
// leaving the events in the click file, with its message and the storage
// shown as the click file everywhere, labels the database loses while they
// wait in memory kept in the click file, and an event labelled through the
// forms reaching a file that refused writes once it takes them again.
#include "EventDatabaseProgram.h"
#include "tests/support/UnwritableSqliteFile.h"

#include "app/RunControl.h"
#include "platform/files/IniFile.h"
#include "platform/ui/GuiUiServices.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPixmap>
#include <QPointer>

#include <fstream>
#include <functional>
#include <optional>

namespace {

using namespace evdb;

// Answers the toolkit's own windows as a user does, each as soon as it is
// the active modal window: a file dialog by typing the name and accepting it
// (a dialog that shows again after refusing the name is cancelled), a message box by "Yes" where it has one, else its default
// button, and the form, each time it is active again once the window
// answered last has gone, by the next group of its buttons (once they are
// used up, a form that stays open is cancelled).
// Buttons are pressed after the poll returns, so that the windows they open
// run their own loops.
class ToolkitAnswers {
public:
    ToolkitAnswers(std::string fileName, std::vector<std::vector<QString>> formSteps)
        : fileName_(std::move(fileName)), formSteps_(std::move(formSteps))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    std::vector<std::string> boxes;   // "caption|text" of every message box
    int fileDialogs = 0;

private:
    static void Later(QAbstractButton* button)
    {
        if (button)
            QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
    }
    static void Press(QWidget* window, const QString& text)
    {
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
            if (button->text() == text)
                return Later(button);
        ADD_FAILURE() << "no button " << text.toStdString();
    }
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        const bool again = modal == last_;
        last_ = modal;
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            if (again)
                return;
            answered_ = files;
            if (++fileDialogs > 1) {
                QMetaObject::invokeMethod(files, &QDialog::reject, Qt::QueuedConnection);
                return;
            }
            files->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(fileName_));
            for (QAbstractButton* button : files->findChildren<QAbstractButton*>())
                if (button->property("default").toBool() && button->isVisible() && button->isEnabled())
                    return Later(button);
            // A dialog that holds its button back for the name is asked to
            // accept it all the same, as the Return key does.
            QMetaObject::invokeMethod(files, &QDialog::accept, Qt::QueuedConnection);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (again)
                return;
            answered_ = box;
            boxes.push_back(box->windowTitle().toStdString() + "|" + box->text().toStdString());
            QAbstractButton* chosen = box->button(QMessageBox::Yes);
            if (!chosen)
                chosen = box->defaultButton();
            if (!chosen && !box->buttons().isEmpty())
                chosen = box->buttons().front();
            Later(chosen);
        } else if (!answered_.isNull()) {
            last_ = nullptr;   // the form's turn comes once that window has gone
        } else if (!again) {
            waiting_ = 0;
            if (step_ < formSteps_.size())
                for (const QString& text : formSteps_[step_++])
                    Press(modal, text);
        } else if (step_ == formSteps_.size() && ++waiting_ == 400) {
            ADD_FAILURE() << "the form stayed open";
            Press(modal, "Cancel");
        }
    }

    std::string fileName_;
    std::vector<std::vector<QString>> formSteps_;
    std::size_t step_ = 0;
    int waiting_ = 0;
    QWidget* last_ = nullptr;
    QPointer<QWidget> answered_;
    QTimer timer_;
};

TEST_F(EventDatabaseProgram, StorageOptionsMakesANewDatabaseAndTheLabelsGoThereAndComeBack)
{
    Open(clickFile_);
    answers_->clear();
    const fs::path database = data_ / "events.db";
    EXPECT_EQ(ChooseNewDatabase(database), std::vector<std::string>{"Storage Options"});
    EXPECT_EQ(Shown(), std::vector<std::string>{"Select / Create Database File|" + database.string() +
                                                "\nThis file does not exist.\nDo you want to create it?"});
    ASSERT_TRUE(fs::exists(database));
    EXPECT_EQ(g_EventStorageParams.storage, 2u);
    EXPECT_EQ(g_EventStorageParams.databaseEnabled, 1);
    EXPECT_EQ(IsDatabaseClosed(), 0);
    EXPECT_EQ(Column(database, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
              (std::vector<std::string>{"Lookup", "OfflineVCClicks", "OfflineVCEvents", "VelmoraEffort"}));

    // Labelled in memory, written when the file closes.
    const std::vector<OldClick*> clicks = FirstClicks(4);
    ASSERT_EQ(clicks.size(), 4u);
    std::vector<std::string> numbers;
    for (const OldClick* click : {clicks[0], clicks[2]})
        numbers.push_back(std::to_string(click->Number()));
    Label(EventKindDatabase, 1, {clicks[0], clicks[2]});
    const std::size_t fileEvents = static_cast<std::size_t>(CountOfflineEvents(EventKindFile));
    Reopen();
    EXPECT_EQ(Column(database, "SELECT Id FROM OfflineVCEvents"), std::vector<std::string>{"1"});
    EXPECT_EQ(Column(database, "SELECT ClickNum FROM OfflineVCClicks WHERE EventId = 1 ORDER BY ClickNum"), numbers);
    EXPECT_EQ(Column(database, "SELECT DISTINCT File FROM OfflineVCClicks"),
              std::vector<std::string>{clickFile_.filename().string()});

    // The file names its database: storage is the database again, and the
    // labels are back on the same clicks.
    EXPECT_EQ(g_EventStorageParams.storage, 2u);
    EXPECT_EQ(IsDatabaseClosed(), 0);
    const TOfflineEvent* event = FindOfflineEvent(EventKindDatabase, 1);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->Info().Species, "Pm");
    const std::vector<OldClick*> back = FirstClicks(4);
    ASSERT_EQ(back.size(), 4u);
    const std::vector<const TOfflineEvent*> expected = {event, nullptr, event, nullptr};
    for (std::size_t i = 0; i < back.size(); ++i)
        EXPECT_EQ(back[i]->GetEvent(EventKindDatabase), expected[i]) << i;
    EXPECT_EQ(static_cast<std::size_t>(CountOfflineEvents(EventKindFile)), fileEvents);
    EXPECT_EQ(Shown().size(), 1u) << ::testing::PrintToString(Shown());   // nothing more was said
}

// The toolkit's own file dialog takes the name of a database that does not
// exist yet; the form asks, and the database is made with its tables.
TEST_F(EventDatabaseProgram, TheToolkitFileDialogTakesANewDatabaseName)
{
    Open(clickFile_);
    answers_->clear();
    const fs::path database = data_ / "new survey.db";
    ToolkitAnswers answers(database.string(), {{"Enable Database Storage", "Browse / Create New"},
                                               {"Store in Database", "Ok"}});
    plat::installUiServices(std::make_shared<plat::GuiUiServices>());
    Client().CmEventStorage();
    plat::installUiServices(answers_);

    EXPECT_EQ(answers.fileDialogs, 1) << "the dialog refused the new name";
    EXPECT_EQ(answers.boxes, std::vector<std::string>{"Select / Create Database File|" + database.string() +
                                                      "\nThis file does not exist.\nDo you want to create it?"});
    ASSERT_TRUE(fs::exists(database));
    EXPECT_EQ(g_EventStorageParams.storage, 2u);
    EXPECT_EQ(IsDatabaseClosed(), 0);
    EXPECT_EQ(Column(database, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
              (std::vector<std::string>{"Lookup", "OfflineVCClicks", "OfflineVCEvents", "VelmoraEffort"}));
}

// A run with database storage: the clicks it detected are whole at once as
// the display sees them (shown, selected without a mark, their waveforms
// there), and copying the click-file events to the database writes them at
// once and says how many; a copy with no click in such an event says that
// it wrote nothing.
TEST_F(EventDatabaseProgram, TheClicksOfARunAreWholeInDatabaseStorageAndCopyToTheDatabase)
{
    const fs::path database = data_ / "events.db";
    ChooseNewDatabase(database);
    ASSERT_EQ(IsDatabaseClosed(), 0);
    StartRun(*app_, e2e::PlanRecording(44100, 4 * 44100 + 777, 25, 5003), "run.wav");
    ASSERT_TRUE(RunUntil(*app_, [&] { return !Client().NewFile && !g_DetectionThread && app_->GetMode() == 1; },
                         std::chrono::seconds(60)));
    ASSERT_NE(g_ClickFile, nullptr);
    ASSERT_NE(g_CurrentSection, nullptr);
    ASSERT_EQ(g_EventStorageParams.storage, 2u);
    ASSERT_EQ(IsDatabaseClosed(), 0);

    const std::vector<OldClick*> clicks = FirstClicks(1000);
    ASSERT_GE(clicks.size(), 5u);
    EXPECT_EQ(clicks.size(), g_CurrentSection->clicks);
    for (OldClick* click : clicks) {
        SCOPED_TRACE(click->Number());
        EXPECT_FALSE(click->IsNotAClick());
        EXPECT_EQ(click->Header().StartSample, click->HeaderSet(1).StartSample);
        EXPECT_EQ(click->Header().Samples, click->HeaderSet(1).Samples);
        EXPECT_NE(click->GetWave(), nullptr);
    }
    ASSERT_NE(g_BearingDisplay, nullptr);
    g_BearingDisplay->CmReDraw();
    std::size_t selected = 0;
    for (OldClick* c = g_BearingDisplay->FirstMarkedClick(); c; c = g_BearingDisplay->NextMarkedClick(c))
        ++selected;
    EXPECT_EQ(selected, clicks.size()) << "without a mark every click shown is selected";

    const auto copy = [this] {
        answers_->clear();
        answers_->answerBox(plat::IDYES);
        Client().CmCopyEventsToDatabase();
        std::vector<std::string> shown = Shown();
        EXPECT_GE(shown.size(), 2u);
        return shown.empty() ? std::string() : shown.back();
    };
    // The on-line trains' events are events of the click file from the run
    // on: the first copy writes them; with the file's events gone a copy
    // writes nothing.
    const int trainEvents = CountOfflineEvents(EventKindFile);
    int trainClicks = 0;
    for (const TOfflineEvent* event = FirstOfflineEvent(EventKindFile); event; event = event->Next())
        trainClicks += static_cast<int>(event->Info().nClicks);
    ASSERT_GT(trainEvents, 0);
    EXPECT_EQ(copy(), "Event copy|" + std::to_string(trainEvents) + " events and " + std::to_string(trainClicks) +
                          " clicks were written to the database " + database.string());
    EXPECT_EQ(Column(database, "SELECT COUNT(*) FROM OfflineVCClicks"),
              std::vector<std::string>{std::to_string(trainClicks)});

    DeleteAllOfflineEvents(EventKindFile);
    EXPECT_EQ(copy(), "Event copy|No click in memory belongs to an event of the click file: nothing was written to "
                      "the database " + database.string());
    EXPECT_EQ(Column(database, "SELECT COUNT(*) FROM OfflineVCClicks"),
              std::vector<std::string>{std::to_string(trainClicks)});

    Label(EventKindFile, 7, {clicks[1], clicks[2]});
    Label(EventKindFile, 8, {clicks[4]});
    EXPECT_EQ(copy(), "Event copy|2 events and 3 clicks were written to the database " + database.string());
    std::vector<std::string> numbers;
    for (const OldClick* click : {clicks[1], clicks[2], clicks[4]})
        numbers.push_back(std::to_string(click->Number()));
    EXPECT_EQ(Column(database, "SELECT ClickNum FROM OfflineVCClicks ORDER BY ClickNum"), numbers);
    EXPECT_EQ(Column(database, "SELECT COUNT(*) FROM OfflineVCEvents"), std::vector<std::string>{"2"});
}

// The ini file beside the click file names a database that cannot be
// opened: the message, storage back to the click file, and a label made
// then is kept in the click file; the unreadable file is left as it was.
TEST_F(EventDatabaseProgram, AnUnreachableDatabaseFallsBackToTheClickFile)
{
    const struct {
        const char* name;
        fs::path database;
        const char* content;   // written first when not null
    } cases[] = {
        {"a folder that does not exist", data_ / "missing" / "deeper" / "events.db", nullptr},
    };
    const fs::path pristine = home_ / "pristine.clk";
    fs::copy_file(clickFile_, pristine);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::copy_file(pristine, clickFile_, fs::copy_options::overwrite_existing);
        if (c.content)
            std::ofstream(c.database) << c.content;
        plat::IniFile(data_ / IniFileName()).writeString("EVENTDATABASE", "EVENTDATABASE", c.database.string());
        g_EventStorageParams.storage = 2;
        g_EventStorageParams.databaseEnabled = 1;
        answers_->clear();

        Open(clickFile_);
        EXPECT_EQ(Shown(), std::vector<std::string>{"Unable to open database|" + c.database.string() +
                                                    ": The folder " + c.database.parent_path().string() +
                                                    " does not exist."});
        EXPECT_EQ(g_EventStorageParams.storage, 1u);
        EXPECT_EQ(g_EventStorageParams.databaseEnabled, 0);
        EXPECT_NE(IsDatabaseClosed(), 0);

        const std::vector<OldClick*> clicks = FirstClicks(2);
        ASSERT_EQ(clicks.size(), 2u);
        const std::int32_t labelled = clicks[1]->Number();
        const std::uint32_t id = 40;
        Label(EventKindFile, id, {clicks[1]});
        Reopen();
        const TOfflineEvent* event = FindOfflineEvent(EventKindFile, id);
        ASSERT_NE(event, nullptr);
        const std::vector<OldClick*> back = FirstClicks(2);
        ASSERT_EQ(back.size(), 2u);
        EXPECT_EQ(back[1]->Number(), labelled);
        EXPECT_EQ(back[1]->GetEvent(EventKindFile), event);
        EXPECT_EQ(back[0]->GetEvent(EventKindFile), nullptr);
        EXPECT_FALSE(fs::exists(data_ / "missing"));
        if (c.content) {
            EXPECT_EQ(textout::ReadText(c.database), c.content);
        }
        ASSERT_TRUE(Client().CloseClickFile());
        DeleteAllOfflineEvents(0);
    }
}

// A text file chosen in "Storage Options" while a database is open: the
// box says why it cannot be opened, the storage is the click file wherever
// it is shown, and a label made then is in the click file when it opens
// again.
TEST_F(EventDatabaseProgram, ATextFileChosenAsTheDatabaseLeavesTheClickFileAsTheStorageShown)
{
    Open(clickFile_);
    ChooseNewDatabase(data_ / "events.db");
    ASSERT_EQ(IsDatabaseClosed(), 0);
    EXPECT_EQ(StorageShown(), (std::vector<std::string>{"database", "database", "database"}));
    const fs::path text = data_ / "notes.db";
    std::ofstream(text) << "Survey notes, not a database: the observers' names and the weather of each day.\n";
    answers_->clear();
    ChooseExistingDatabase(text);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Unable to open database|" + text.string() +
                                                ": HY000  [SQLite]file is not a database (26)"});
    EXPECT_NE(IsDatabaseClosed(), 0);
    EXPECT_EQ(StorageShown(), (std::vector<std::string>{"file", "file", "file"}));

    const std::vector<OldClick*> clicks = FirstClicks(2);
    ASSERT_EQ(clicks.size(), 2u);
    const std::int32_t labelled = clicks[1]->Number();
    Label(ResolveEventKind(0), 7, {clicks[1]});
    Reopen();
    const TOfflineEvent* event = FindOfflineEvent(EventKindFile, 7);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(FirstClicks(2)[1]->Number(), labelled);
    EXPECT_EQ(FirstClicks(2)[1]->GetEvent(EventKindFile), event);
    EXPECT_EQ(textout::ReadText(text).rfind("Survey notes", 0), 0u);
}

// The database file fails while labels wait in memory; the click file is
// closed: one box names the database, the labels are in the click file
// when it opens again, and no event row counts clicks it has no rows for.
TEST_F(EventDatabaseProgram, LabelsTheDatabaseLosesAreInTheClickFileWhenItOpensAgain)
{
    const fs::path database = data_ / "events.db";
    const struct {
        const char* name;
        std::function<void()> fault;
        bool storageStays;   // database storage is still in use afterwards
    } cases[] = {
        {"file deleted", [&] { fs::remove(database); }, false},
        {"file replaced",
         [&] {
             fs::remove(database);
             std::ofstream(database) << "";
         },
         false},
        {"clicks table that refuses rows",
         [&] {
             Column(database, "CREATE TRIGGER refuse BEFORE INSERT ON OfflineVCClicks BEGIN SELECT RAISE(ABORT, "
                              "'NOT NULL constraint failed: OfflineVCClicks.Observer'); END");
         },
         true},
    };
    const fs::path pristine = home_ / "pristine.clk";
    fs::copy_file(clickFile_, pristine);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::copy_file(pristine, clickFile_, fs::copy_options::overwrite_existing);
        fs::remove(database);
        Open(clickFile_);
        ChooseNewDatabase(database);
        ASSERT_EQ(IsDatabaseClosed(), 0);
        // Clicks without a label in the click file, and one with one, which
        // it keeps.
        std::vector<OldClick*> clicks;
        std::vector<std::int32_t> numbers;
        OldClick* fileLabelled = nullptr;
        for (OldClick* click = OldClick::Oldest(); click; click = click->Newer()) {
            if (!click->GetEvent(EventKindFile)) {
                clicks.push_back(click);
                numbers.push_back(click->Number());
            } else if (!fileLabelled) {
                fileLabelled = click;
            }
        }
        ASSERT_FALSE(clicks.empty());
        ASSERT_NE(fileLabelled, nullptr);
        const std::uint32_t fileId = fileLabelled->GetEvent(EventKindFile)->Info().Id;
        const std::int32_t fileLabelledNumber = fileLabelled->Number();
        clicks.push_back(fileLabelled);
        Label(EventKindDatabase, 3, clicks);
        c.fault();
        answers_->clear();
        ASSERT_TRUE(Client().CloseClickFile());
        ASSERT_EQ(Shown().size(), 1u) << ::testing::PrintToString(Shown());
        EXPECT_NE(Shown()[0].find(database.string()), std::string::npos) << Shown()[0];
        EXPECT_NE(Shown()[0].find("The labels of " + std::to_string(numbers.size()) +
                                  " clicks are kept in the click file " + clickFile_.string() +
                                  ".\n1 clicks keep the label they have in the click file"),
                  std::string::npos)
            << Shown()[0];
        CloseOfflineDatabase();
        if (c.storageStays) {
            EXPECT_EQ(Column(database, "SELECT COUNT(*) FROM OfflineVCEvents e WHERE nClicks <> (SELECT COUNT(*) "
                                       "FROM OfflineVCClicks c WHERE c.EventId = e.Id)"),
                      std::vector<std::string>{"0"});
        }
        EXPECT_EQ(Shown().size(), 1u) << ::testing::PrintToString(Shown());

        g_EventStorageParams.storage = 1;
        g_EventStorageParams.databaseEnabled = 0;
        Open(clickFile_);
        std::vector<std::int32_t> inFile;
        for (const OldClick* click = OldClick::Oldest(); click; click = click->Newer()) {
            const TOfflineEvent* event = click->GetEvent(EventKindFile);
            if (event && std::find(numbers.begin(), numbers.end(), click->Number()) != numbers.end())
                inFile.push_back(click->Number());
            if (click->Number() == fileLabelledNumber) {
                EXPECT_EQ(event ? event->Info().Id : 0u, fileId);
            }
        }
        EXPECT_EQ(inFile, numbers);
        ASSERT_TRUE(Client().CloseClickFile());
        DeleteAllOfflineEvents(0);
    }
}

// A new database name in a folder that does not exist, chosen in the
// toolkit's own file dialog: the form says so at once, and nothing is
// made, listed or written into either ini file.
TEST_F(EventDatabaseProgram, ANewDatabaseNameInAMissingFolderIsRefusedWhenChosen)
{
    Open(clickFile_);
    answers_->clear();
    const fs::path database = data_ / "missing" / "survey.db";
    ToolkitAnswers answers(database.string(), {{"Enable Database Storage", "Browse / Create New"}, {"Cancel"}});
    plat::installUiServices(std::make_shared<plat::GuiUiServices>());
    Client().CmEventStorage();
    plat::installUiServices(answers_);

    EXPECT_EQ(answers.fileDialogs, 1);
    EXPECT_EQ(answers.boxes, std::vector<std::string>{"Select / Create Database File|" + database.string() +
                                                      "\nThe folder " + database.parent_path().string() +
                                                      " does not exist."});
    EXPECT_FALSE(fs::exists(database.parent_path()));
    EXPECT_TRUE(plat::IniFile(IniFileName()).keys("EVENTDATABASE").empty());
    EXPECT_EQ(plat::IniFile(data_ / IniFileName()).readString("EVENTDATABASE", "EVENTDATABASE"), "");
    EXPECT_NE(IsDatabaseClosed(), 0);
}

// Database storage chosen in "Storage Options"; clicks marked with the
// mouse and labelled through "Label Click(s)" into a new event whose
// comment is typed into "New Event". The file then stops taking writes
// (as when made immutable): File > Save says so, naming it, and keeps the
// labels in the click file. When it takes writes again, the next Save
// writes the event with its comment and every labelled click, the click
// file's copy of the labels stays, and closing the program writes nothing
// twice and leaves no journal behind. When it never does, another Save
// says again that it wrote nothing, and closing the program names the file
// and the event whose texts are lost.
class FileThatStopsTakingWrites : public EventDatabaseProgram, public ::testing::WithParamInterface<bool> {};

TEST_P(FileThatStopsTakingWrites, AnEventLabelledThroughTheFormsIsWrittenOnceOrToldLost)
{
    const bool healed = GetParam();
    plat::Frame& frame = *app_->MainFrame();
    Open(clickFile_);
    const fs::path database = data_ / "events.db";
    ChooseNewDatabase(database);
    ASSERT_EQ(IsDatabaseClosed(), 0);
    QWidget* window = ShowMainWindow();
    ASSERT_NE(window, nullptr);

    // The first three clicks marked, from above the first to below the third.
    const std::vector<OldClick*> first = FirstClicks(3);
    ASSERT_EQ(first.size(), 3u);
    const QString comment = "two whales close to the ship";
    const std::vector<OldClick*> marked = MarkAndLabelIntoNewEvent(*first.front(), *first.back(), comment);
    const TOfflineEvent* event = FirstOfflineEvent(EventKindDatabase);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->Info().Comment, comment.toStdString());
    std::vector<std::string> labelled;
    for (const OldClick* click : marked)
        labelled.push_back(std::to_string(click->Number()));
    ASSERT_GE(labelled.size(), 3u);
    const std::string id = std::to_string(event->Info().Id);

    answers_->clear();
    std::optional<UnwritableSqliteFile> unwritable(std::in_place, database);
    ASSERT_TRUE(frame.chooseCommand(CmFileSaveId));
    ASSERT_TRUE(RunUntil(*app_, [&] { return !Shown().empty(); }));
    if (healed)
        unwritable.reset();
    ASSERT_EQ(Shown().size(), 1u) << ::testing::PrintToString(Shown());
    EXPECT_NE(Shown()[0].find("The event database " + database.string() + " did not take the labels."),
              std::string::npos)
        << Shown()[0];
    std::vector<std::string> keptInClickFile;
    for (const OldClick* click = OldClick::Oldest(); click; click = click->Newer())
        if (click->GetEvent(EventKindDatabase) == event && click->GetEvent(EventKindFile))
            keptInClickFile.push_back(std::to_string(click->Number()));
    EXPECT_EQ(keptInClickFile, labelled);
    const auto keptLabels = [&] {
        std::vector<std::uint32_t> ids;
        for (const OldClick* click = OldClick::Oldest(); click; click = click->Newer())
            if (click->GetEvent(EventKindDatabase) == event)
                ids.push_back(click->GetEvent(EventKindFile) ? click->GetEvent(EventKindFile)->Info().Id : 0);
        return ids;
    };
    const std::vector<std::uint32_t> kept = keptLabels();

    ASSERT_TRUE(frame.chooseCommand(CmFileSaveId));
    ASSERT_TRUE(RunUntil(*app_, [&] { return healed ? !event->IsNew() : Shown().size() == 2; }));
    const std::vector<std::string> rows = {"SELECT Comment FROM OfflineVCEvents",
                                           "SELECT nClicks FROM OfflineVCEvents",
                                           "SELECT ClickNum FROM OfflineVCClicks WHERE EventId = " + id +
                                               " ORDER BY ClickNum",
                                           "SELECT COUNT(*) FROM OfflineVCClicks"};
    const std::vector<std::vector<std::string>> expected =
        healed ? std::vector<std::vector<std::string>>{{comment.toStdString()},
                                                       {std::to_string(labelled.size())},
                                                       labelled,
                                                       {std::to_string(labelled.size())}}
               : std::vector<std::vector<std::string>>{{}, {}, {}, {"0"}};
    // A file that refuses writes cannot be read either while the failed
    // write's journal waits to be rolled back.
    for (std::size_t i = 0; healed && i < rows.size(); ++i)
        EXPECT_EQ(Column(database, rows[i]), expected[i]) << rows[i];
    EXPECT_EQ(event->IsNew(), !healed);
    EXPECT_EQ(keptLabels(), kept) << "the click file's copy of the labels stays";
    // A Save that writes nothing says so again.
    ASSERT_EQ(Shown().size(), healed ? 1u : 2u) << ::testing::PrintToString(Shown());
    if (!healed) {
        EXPECT_NE(Shown()[1].find("The event database " + database.string() + " did not take the labels."),
                  std::string::npos)
            << Shown()[1];
    }

    ASSERT_TRUE(CloseProgram(*window));
    EXPECT_EQ(g_ClickFile, nullptr);
    EXPECT_EQ(IsDatabaseClosed(), 2);
    unwritable.reset();
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(Column(database, rows[i]), expected[i]) << rows[i];
    if (healed) {
        EXPECT_FALSE(fs::exists(database.string() + "-journal"));
        EXPECT_EQ(Shown().size(), 1u) << ::testing::PrintToString(Shown());
    } else {
        ASSERT_EQ(Shown().size(), 3u) << ::testing::PrintToString(Shown());
        EXPECT_EQ(Shown()[2], "Event database|" + database.string() + "\nEvent " + id +
                                  " is not written to this event database: the species, comment and numbers of "
                                  "animals, which the click file cannot hold, are lost when it closes now.");
    }
}

INSTANTIATE_TEST_SUITE_P(EventDatabaseProgram, FileThatStopsTakingWrites, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "TakesThemAgain" : "NeverTakesThemAgain";
                         });

// "Store in Database" on the tool bar opens the database the ini files
// name; with none that opens, the storage stays the click file wherever it
// is shown, and a label made then is in the click file.
TEST_F(EventDatabaseProgram, StoreInDatabaseWithoutAnOpenDatabaseOpensTheOneNamedOrStaysOnTheClickFile)
{
    g_EventStorageParams.storage = 1;
    g_EventStorageParams.databaseEnabled = 0;
    Open(clickFile_);
    answers_->clear();
    Client().handleMessage(plat::WM_COMMAND, 20, 0);
    ASSERT_EQ(Shown().size(), 1u) << ::testing::PrintToString(Shown());
    EXPECT_EQ(Shown()[0].rfind("Unable to open database|", 0), 0u) << Shown()[0];
    EXPECT_EQ(StorageShown(), (std::vector<std::string>{"file", "file", "file"}));
    EXPECT_EQ(ResolveEventKind(0), EventKindFile);

    const fs::path database = data_ / "named.db";
    plat::IniFile(data_ / IniFileName()).writeString("EVENTDATABASE", "EVENTDATABASE", database.string());
    answers_->clear();
    Client().handleMessage(plat::WM_COMMAND, 20, 0);
    EXPECT_TRUE(Shown().empty()) << ::testing::PrintToString(Shown());
    EXPECT_EQ(IsDatabaseClosed(), 0);
    EXPECT_EQ(GetEventDatabase()->Path(), database.string());
    EXPECT_EQ(StorageShown(), (std::vector<std::string>{"database", "database", "database"}));
}

} // namespace
