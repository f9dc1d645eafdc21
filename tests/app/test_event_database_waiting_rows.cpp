// What the event database waits for, in the running program: labels made
// after a run reach the database before a new run, a walk to another
// section or the end of the program lets their clicks go (or stay in the
// click file when the database refuses them, as the user is told at once);
// a database file that was read-only when it was chosen gets its tables and
// every waiting row once it can be written; and the bearing/time display
// draws the events a copy to the database made as soon as it is done.
#include "EventDatabaseProgram.h"
#include "tests/support/UnwritableSqliteFile.h"

#include "app/CommandEnablers.h"
#include "app/RunControl.h"
#include "display/ColourPalette.h"
#include "identification/IdentificationStart.h"
#include "model/ClickTypeServices.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"

#include <QApplication>

#include <fstream>
#include <map>
#include <optional>
#include <set>

namespace {

using namespace evdb;

// The click numbers whose record carries an event number, per section of
// the click file, as the file holds them.
std::map<std::uint32_t, std::vector<std::int32_t>> LabelsInFile(const fs::path& clickFile)
{
    std::map<std::uint32_t, std::vector<std::int32_t>> labels;
    std::uint32_t section = 0;
    std::int32_t number = 0;
    for (const e2e::StoredRecord& record : e2e::ReadRecords(clickFile)) {
        if (record.header.KindOf() == RecordKind::Settings) {
            ++section;
            number = 0;
        } else if (record.header.KindOf() == RecordKind::Click) {
            ++number;
            if (record.header.StoredEventNumber() != 0)
                labels[section].push_back(number);
        }
    }
    return labels;
}

std::vector<std::int32_t> Numbers(const std::vector<OldClick*>& clicks)
{
    std::vector<std::int32_t> numbers;
    for (const OldClick* click : clicks)
        numbers.push_back(click->Number());
    return numbers;
}

std::vector<std::string> Texts(const std::vector<std::int32_t>& numbers)
{
    std::vector<std::string> texts;
    for (std::int32_t number : numbers)
        texts.push_back(std::to_string(number));
    return texts;
}

std::size_t BoxesWith(const std::vector<std::string>& shown, const std::string& text)
{
    return static_cast<std::size_t>(
        std::count_if(shown.begin(), shown.end(), [&](const std::string& box) { return box.find(text) != std::string::npos; }));
}

// The program with the event database's state installed for the menus'
// enablers, as its start installs it.
class WaitingRowsProgram : public EventDatabaseProgram {
protected:
    void SetUp() override
    {
        EventDatabaseProgram::SetUp();
        InstallIdentification();
    }
    void TearDown() override
    {
        EventDatabaseProgram::TearDown();
        installEventDatabaseState(nullptr);
        installClickTypeServices(nullptr);
    }
};

class LabelsWaitingForTheDatabase : public WaitingRowsProgram, public ::testing::WithParamInterface<bool> {
protected:
    // Waits until the run that makes the numbered section has ended and the
    // display has read it back.
    bool RunEnded(std::uint32_t sections)
    {
        return RunUntil(*app_, [&] {
            return SectionCount() == sections && !g_DetectionThread && app_->GetMode() == 1 && !Client().NewFile &&
                   g_BearingDisplay && g_BearingDisplay->LoadedSection() == static_cast<std::int32_t>(sections);
        });
    }
};

// Events stored in a new database; a run of a recording, whose first clicks
// are labelled through the forms into a new event; Detection > Start again,
// a second section of the same click file, whose first clicks are labelled
// into another event; Previous Section; File > Save; the program closed.
// The labels reach the database before their clicks leave memory, each
// under its own section, and nothing is said. When the database refuses
// writes from the second Start on, each step says at once that the labels
// are kept in the click file, and they are there when it is read.
TEST_P(LabelsWaitingForTheDatabase, EveryStepThatLetsTheClicksGoWritesThemFirst)
{
    const bool refused = GetParam();
    // The recording read directly, without the on-line trains, whose labels
    // the click file would keep before the user's.
    e2e::WriteWav(home_ / "run.wav", e2e::PlanRecording(44100, 4 * 44100 + 777, 25, 5003));
    e2e::UseDirectWavInput(home_ / "run.wav", (home_ / "clicks").string());
    g_AutoIdParams.runOnline = 0;
    ASSERT_EQ(Client().OpenWavFile(), 0);
    const fs::path database = data_ / "events.db";
    ChooseNewDatabase(database);
    ASSERT_EQ(IsDatabaseClosed(), 0);
    answers_->clear();
    Client().CmStart();
    ASSERT_TRUE(RunEnded(1)) << ::testing::PrintToString(Shown());
    ASSERT_EQ(g_EventStorageParams.storage, 2u);
    QWidget* window = ShowMainWindow();
    ASSERT_NE(window, nullptr);
    const fs::path clickFile = g_ClickFilePath;

    std::vector<OldClick*> first = FirstClicks(4);
    ASSERT_EQ(first.size(), 4u);
    const std::vector<std::int32_t> labelledFirst =
        Numbers(MarkAndLabelIntoNewEvent(*first[1], *first[3], "after the first run"));
    ASSERT_EQ(labelledFirst.size(), 3u);

    std::optional<UnwritableSqliteFile> unwritable;
    if (refused)
        unwritable.emplace(database);
    ASSERT_TRUE(Choose(CmStartId));
    ASSERT_TRUE(RunEnded(2)) << ::testing::PrintToString(Shown());
    const std::string kept = "The labels of 3 clicks are kept in the click file " + clickFile.string() + ".";
    EXPECT_EQ(BoxesWith(Shown(), kept), refused ? 1u : 0u) << ::testing::PrintToString(Shown());
    if (!refused) {
        EXPECT_EQ(Column(database, "SELECT ClickNum FROM OfflineVCClicks WHERE Section = 1 ORDER BY ClickNum"),
                  Texts(labelledFirst));
    }

    std::vector<OldClick*> second = FirstClicks(4);
    ASSERT_EQ(second.size(), 4u);
    const std::vector<std::int32_t> labelledSecond =
        Numbers(MarkAndLabelIntoNewEvent(*second[1], *second[3], "after the second run"));
    ASSERT_EQ(labelledSecond.size(), 3u);
    ASSERT_TRUE(Choose(CmPreviousSectionId));
    ASSERT_TRUE(RunUntil(*app_, [] { return g_BearingDisplay->LoadedSection() == 1; }));
    EXPECT_EQ(BoxesWith(Shown(), kept), refused ? 2u : 0u) << ::testing::PrintToString(Shown());
    ASSERT_TRUE(Choose(CmFileSaveId));
    ASSERT_TRUE(CloseProgram(*window));
    unwritable.reset();

    if (refused) {
        const std::map<std::uint32_t, std::vector<std::int32_t>> inFile = LabelsInFile(clickFile);
        EXPECT_EQ(inFile, (std::map<std::uint32_t, std::vector<std::int32_t>>{{1, labelledFirst}, {2, labelledSecond}}));
        EXPECT_EQ(Column(database, "SELECT COUNT(*) FROM OfflineVCClicks"), std::vector<std::string>{"0"});
        return;
    }
    EXPECT_TRUE(Shown().empty()) << ::testing::PrintToString(Shown());
    EXPECT_EQ(Column(database, "SELECT Comment FROM OfflineVCEvents ORDER BY Id"),
              (std::vector<std::string>{"after the first run", "after the second run"}));
    EXPECT_EQ(Column(database, "SELECT nClicks FROM OfflineVCEvents ORDER BY Id"),
              (std::vector<std::string>{"3", "3"}));
    for (const auto& [section, numbers] : {std::pair{1, labelledFirst}, std::pair{2, labelledSecond}})
        EXPECT_EQ(Column(database, "SELECT ClickNum FROM OfflineVCClicks WHERE Section = " +
                                       std::to_string(section) + " AND File = '" + clickFile.filename().string() +
                                       "' ORDER BY ClickNum"),
                  Texts(numbers))
            << section;
    EXPECT_EQ(Column(database, "SELECT COUNT(*) FROM OfflineVCClicks"), std::vector<std::string>{"6"});
}

INSTANTIATE_TEST_SUITE_P(EventDatabaseProgram, LabelsWaitingForTheDatabase, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "DatabaseRefusesThem" : "DatabaseTakesThem";
                         });

// What happens once the file system of the database is writable again.
enum class Then {
    SaveAndExit,     // File > Save, then the program closed
    Exit,            // the program closed without another save
    StaysReadOnly,   // File > Save and the program closed, still read-only
};

class DatabaseChosenReadOnly : public WaitingRowsProgram, public ::testing::WithParamInterface<Then> {};

// A new, empty database file on a file system that is read-only when it is
// chosen in "Storage Options": its tables cannot be made. Events > Copy from
// clk file to database says why and keeps the copy in memory; clicks are
// labelled through the forms into a new event; File > Save says the labels
// are kept in the click file. Once the file system is writable, a Save (or
// the end of the program) makes the tables and writes every event and click
// that waits, and nothing is said to be lost. While it stays read-only, a
// Save says again why it wrote nothing, and the end of the program tells
// which events are lost.
TEST_P(DatabaseChosenReadOnly, ItsTablesAndWaitingRowsAreWrittenOnceItIsWritable)
{
    const Then then = GetParam();
    Open(clickFile_);
    const fs::path database = data_ / "events.db";
    std::ofstream(database).close();
    std::optional<UnwritableSqliteFile> readOnly(std::in_place, database);
    answers_->clear();
    ChooseExistingDatabase(database, true);
    ASSERT_EQ(IsDatabaseClosed(), 0) << ::testing::PrintToString(Shown());
    ASSERT_EQ(g_EventStorageParams.storage, 2u);
    QWidget* window = ShowMainWindow();
    ASSERT_NE(window, nullptr);

    const std::string why = "attempt to write a readonly database";
    answers_->clear();
    answers_->answerBox(plat::IDYES);
    ASSERT_TRUE(Choose(CmCopyEventsToDatabaseId));
    ASSERT_FALSE(Shown().empty());
    EXPECT_NE(Shown().back().find("they are kept in memory and written with the next save"), std::string::npos)
        << Shown().back();
    EXPECT_EQ(BoxesWith(Shown(), why), 1u) << ::testing::PrintToString(Shown());
    ASSERT_GT(CountOfflineEvents(EventKindDatabase), 0);

    const std::vector<OldClick*> first = FirstClicks(3);
    ASSERT_EQ(first.size(), 3u);
    const QString comment = "seen from the bridge";
    ASSERT_EQ(MarkAndLabelIntoNewEvent(*first[0], *first[2], comment).size(), 3u);

    answers_->clear();
    ASSERT_TRUE(Choose(CmFileSaveId));
    ASSERT_EQ(Shown().size(), 1u) << ::testing::PrintToString(Shown());
    EXPECT_NE(Shown()[0].find(why), std::string::npos) << Shown()[0];
    EXPECT_NE(Shown()[0].find("in the click file " + clickFile_.string()), std::string::npos) << Shown()[0];

    // What waits: the labelled clicks in memory, and the events.
    std::size_t clicks = 0;
    for (const OldClick* click = OldClick::Oldest(); click; click = click->Newer())
        clicks += click->GetEvent(EventKindDatabase) ? 1 : 0;
    std::size_t events = 0;
    for (const TOfflineEvent* event = FirstOfflineEvent(EventKindDatabase); event; event = event->Next())
        events += event->Info().nClicks > 0 ? 1 : 0;

    if (then != Then::StaysReadOnly)
        readOnly.reset();
    answers_->clear();
    if (then != Then::Exit) {
        ASSERT_TRUE(Choose(CmFileSaveId));
    }
    if (then == Then::StaysReadOnly) {
        ASSERT_EQ(Shown().size(), 1u) << ::testing::PrintToString(Shown());
        EXPECT_NE(Shown()[0].find(why), std::string::npos) << Shown()[0];
    }
    ASSERT_TRUE(CloseProgram(*window));
    readOnly.reset();
    if (then == Then::StaysReadOnly) {
        ASSERT_EQ(Shown().size(), 2u) << ::testing::PrintToString(Shown());
        EXPECT_NE(Shown()[1].find("are lost when it closes now"), std::string::npos) << Shown()[1];
        EXPECT_EQ(fs::file_size(database), 0u);
        return;
    }
    EXPECT_TRUE(Shown().empty()) << ::testing::PrintToString(Shown());
    EXPECT_EQ(Column(database, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
              (std::vector<std::string>{"Lookup", "OfflineVCClicks", "OfflineVCEvents", "VelmoraEffort"}));
    EXPECT_EQ(Column(database, "SELECT COUNT(*) FROM OfflineVCClicks"), std::vector<std::string>{std::to_string(clicks)});
    EXPECT_EQ(Column(database, "SELECT COUNT(*) FROM OfflineVCEvents WHERE nClicks > 0"),
              std::vector<std::string>{std::to_string(events)});
    EXPECT_EQ(Column(database, "SELECT COUNT(*) FROM OfflineVCEvents e WHERE nClicks <> (SELECT COUNT(*) FROM "
                               "OfflineVCClicks c WHERE c.EventId = e.Id)"),
              std::vector<std::string>{"0"});
    EXPECT_EQ(Column(database, "SELECT COUNT(*) FROM OfflineVCEvents WHERE Comment = '" + comment.toStdString() + "'"),
              std::vector<std::string>{"1"});
}

INSTANTIATE_TEST_SUITE_P(EventDatabaseProgram, DatabaseChosenReadOnly,
                         ::testing::Values(Then::SaveAndExit, Then::Exit, Then::StaysReadOnly),
                         [](const ::testing::TestParamInfo<Then>& info) {
                             return info.param == Then::SaveAndExit ? std::string("SavedOnceWritable")
                                    : info.param == Then::Exit      ? std::string("ClosedOnceWritable")
                                                                    : std::string("StaysReadOnly");
                         });

// Every colour on the pane, with how many of its pixels show it.
std::map<plat::ColourRef, int> PaneColours()
{
    const BTPlot& plot = g_BearingDisplay->Plot();
    std::map<plat::ColourRef, int> colours;
    const plat::Rect client = plot.ClientRect();
    for (int y = client.top; y < client.bottom; ++y)
        for (int x = client.left; x < client.right; ++x)
            ++colours[plot.Pane()->bufferPixel(x, y)];
    return colours;
}

// The events of the click file copied to the database while events are
// stored there: the display draws the copied clicks in their new events'
// colours as soon as the copy is done, as Display > Re-Draw draws them.
TEST_F(WaitingRowsProgram, TheDisplayDrawsTheCopiedEventsAtOnce)
{
    Open(clickFile_);
    ChooseNewDatabase(data_ / "events.db");
    ASSERT_EQ(IsDatabaseClosed(), 0);
    ASSERT_NE(ShowMainWindow(), nullptr);
    // The display has followed the storage (a redraw the main window hands
    // on to it).
    ASSERT_TRUE(Settle() && Settle());
    BTPlot& plot = g_BearingDisplay->Plot();
    plot.Pane()->resetPaintStats();
    const std::map<plat::ColourRef, int> beforeCopy = PaneColours();

    answers_->clear();
    answers_->answerBox(plat::IDYES);
    ASSERT_TRUE(Choose(CmCopyEventsToDatabaseId));
    ASSERT_FALSE(Shown().empty());
    EXPECT_NE(Shown().back().find("clicks were written to the database"), std::string::npos) << Shown().back();
    ASSERT_TRUE(Settle());   // what the copy posted
    plot.Pane()->resetPaintStats();
    const std::map<plat::ColourRef, int> afterCopy = PaneColours();
    ASSERT_TRUE(Choose(CmReDraw));
    ASSERT_TRUE(Settle());   // the display's own command
    plot.Pane()->resetPaintStats();
    const std::map<plat::ColourRef, int> redrawn = PaneColours();
    EXPECT_NE(redrawn, beforeCopy) << "the copy changes no colour";
    EXPECT_EQ(afterCopy, redrawn);
}

} // namespace
