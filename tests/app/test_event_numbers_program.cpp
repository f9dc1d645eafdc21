// Events in the running program as a new user meets them, with the built-in
// settings: a detection run in which the on-line trains number clicks,
// then clicks marked on the bearing/time display with the mouse and
// labelled through Events > "Label selected clicks..." and "New Event",
// the event manager, "Copy from clk file to database", File > Save, Close
// and Open, each through the menus and forms with the mouse and the
// keyboard. The clicks of each event are counted before and after the file
// is opened again.
#include "DisplayAppFixture.h"
#include "UserInput.h"

#include "app/CommandEnablers.h"
#include "app/RunControl.h"
#include "display/BearingTimeDisplay.h"
#include "display/PowerCorr.h"
#include "display/Zoom.h"
#include "identification/IdentificationStart.h"
#include "identification/LabelClicksForm.h"
#include "model/ClickTypeServices.h"
#include "model/CommandIds.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/private/WidgetRegistry.h"
#include "session/EventDatabase.h"
#include "session/OfflineEvent.h"
#include "tests/support/DesktopInput.h"
#include "tests/support/EffortTestSupport.h"
#include "tests/support/ModalSteps.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;
using namespace userinput;

constexpr std::uint32_t kRate = 44100;

// A train of ten clicks every 0.5 s at one bearing, which the on-line
// trains number, then 24 clicks of many bearings at uneven intervals from
// 6.5 s on, which no train takes: the user labels those.
e2e::Recording TrainThenScatter()
{
    e2e::Recording recording{kRate, 14 * kRate, {}};
    for (int k = 0; k < 10; ++k)
        recording.clicks.push_back({static_cast<std::uint32_t>((1.0 + 0.5 * k) * kRate), 68});
    static constexpr std::int32_t Delays[] = {-60, 35, -25, 50, -45, 15, 60, -10, 25, -35, 45, 0};
    for (int k = 0; k < 24; ++k)
        recording.clicks.push_back(
            {static_cast<std::uint32_t>((6.5 + 0.27 * k + 0.031 * (k % 5)) * kRate), Delays[k % 12]});
    return recording;
}

// Four trains of ten clicks, each at its own bearing, 12 s apart along a
// section of 50 s (more than twice the display's window), then 12 clicks
// of many bearings near its end, which no train takes.
e2e::Recording TrainsAlongTheSection()
{
    e2e::Recording recording{kRate, 50 * kRate, {}};
    static constexpr std::int32_t Bearings[] = {68, -40, 20, -70};
    for (int train = 0; train < 4; ++train)
        for (int k = 0; k < 10; ++k)
            recording.clicks.push_back({static_cast<std::uint32_t>((1.0 + 12.0 * train + 0.5 * k) * kRate), Bearings[train]});
    static constexpr std::int32_t Delays[] = {-60, 35, -25, 50, -45, 15, 60, -10, 25, -35, 45, 0};
    for (int k = 0; k < 12; ++k)
        recording.clicks.push_back(
            {static_cast<std::uint32_t>((43.5 + 0.27 * k + 0.031 * (k % 5)) * kRate), Delays[k]});
    return recording;
}

// Number -> clicks.
using Counts = std::map<std::uint32_t, int>;

// A row of the event manager: its "Id", "Clicks" and "Comment" columns.
struct Row {
    std::string id, clicks, comment;
    bool operator==(const Row&) const = default;
};
void PrintTo(const Row& row, std::ostream* out) { *out << row.id << ":" << row.clicks << ":" << row.comment; }

class EventsProgram : public DisplayAppFixture {
protected:
    void SetUp() override
    {
        DisplayAppFixture::SetUp();
        InstallIdentification();   // as the program's start does
        effort_test::ConfigureOdbc(home_ / "odbc");
        app_ = StartApp();
        app_->MainFrame()->show(plat::ShowCommand::Normal);
        answers_->clear();
    }
    void TearDown() override
    {
        EventManagerClose();
        if (app_ && g_ClickFile)
            Client().CloseClickFile();
        CloseOfflineDatabase();
        g_EventStorageParams = EventStorageParams{};
        app_.reset();
        DeleteAllOfflineEvents(0);
        installEventDatabaseState(nullptr);
        installClickTypeServices(nullptr);
        DisplayAppFixture::TearDown();
    }
    TSonadexMDIClient& Client() { return *app_->MDIClient(); }

    // The recording run through the detector with the built-in settings,
    // to the end of the file.
    void Run(const e2e::Recording& recording = TrainThenScatter())
    {
        StartRun(*app_, recording, "trains.wav");
        ASSERT_TRUE(RunUntil(*app_, [&] { return !Client().NewFile && !g_DetectionThread && app_->GetMode() == 1; },
                             std::chrono::seconds(90)));
        ASSERT_NE(g_BearingDisplay, nullptr);
        app_->processEvents();
        file_ = g_ClickFilePath;
    }
    // The events of the click file as it holds them: event number and
    // clicks, in the order of their first clicks.
    std::vector<std::pair<std::uint32_t, int>> EventsInFile() const
    {
        std::vector<std::pair<std::uint32_t, int>> events;
        for (const e2e::StoredRecord& record : e2e::ReadRecords(file_)) {
            const std::uint16_t id = record.header.StoredEventNumber();
            if (record.header.KindOf() != RecordKind::Click || id == 0)
                continue;
            auto held = std::find_if(events.begin(), events.end(), [id](const auto& e) { return e.first == id; });
            if (held == events.end())
                events.emplace_back(id, 1);
            else
                ++held->second;
        }
        return events;
    }
    // Events > "Copy from clk file to database ...", answered by the given
    // button; the boxes it showed.
    std::vector<std::string> CopyToDatabase(int answer)
    {
        answers_->clear();
        answers_->answerBox(answer);
        EXPECT_TRUE(ChooseMenuItem("&Events", CmCopyEventsToDatabaseId));
        const std::size_t boxes = answer == plat::IDYES ? 3 : 1;
        EXPECT_TRUE(toolkitloop::LoopUntil([&] { return Shown().size() == boxes; })) << ::testing::PrintToString(Shown());
        app_->processEvents();
        return Shown();
    }
    // The widget the desktop delivers the bearing/time pane's mouse events to.
    static QWidget& PaneTarget()
    {
        QWidget* pane = plat::widgetOf(g_BearingDisplay->Plot().Pane()->handle());
        auto* area = qobject_cast<QAbstractScrollArea*>(pane);
        return area ? *area->viewport() : *pane;
    }
    // A mark dragged over the pane's whole height from one time to another
    // (seconds from the section start).
    void MarkTimes(double from, double to)
    {
        BTPlot& plot = g_BearingDisplay->Plot();
        QWidget& target = PaneTarget();
        const double x0 = plot.SampleToX(static_cast<std::int64_t>(from * kRate));
        const double x1 = plot.SampleToX(static_cast<std::int64_t>(to * kRate));
        PostDrag(target, {x0, 2.0}, {x1, target.height() - 2.0});
        ASSERT_TRUE(toolkitloop::LoopUntil([&] { return !plot.leftButtonDown && plot.currentZoom->markActive; },
                                           std::chrono::seconds(20)));
    }
    // Events > "Label selected clicks..."; in "Label Click(s)" a click on
    // "New Event"; in "New Event" the comment typed (when one is given) and
    // a click on "Ok". The number the form offered.
    std::uint32_t LabelIntoNewEvent(const QString& comment = {})
    {
        std::string offered;
        ModalSteps steps({[](QWidget& window) { EXPECT_TRUE(PostButtonClick(window, "New Event")); },
                          [&](QWidget& window) {
                              for (QLineEdit* edit : window.findChildren<QLineEdit*>())
                                  if (edit->isReadOnly())
                                      offered = edit->text().toStdString();
                              if (!comment.isEmpty()) {
                                  auto* memo = window.findChild<QPlainTextEdit*>();
                                  PostClick(*memo->viewport());
                                  PostTyping(window, comment);
                              }
                              EXPECT_TRUE(PostButtonClick(window, "Ok"));
                          }});
        EXPECT_TRUE(ChooseMenuItem("&Events", CmLabelSelected));
        EXPECT_TRUE(toolkitloop::LoopUntil([&] { return steps.done() && !QApplication::activeModalWidget(); }));
        EXPECT_EQ(steps.titles(), (std::vector<std::string>{"Label Click(s)", "New Event"}));
        return static_cast<std::uint32_t>(std::stoul(offered.empty() ? "0" : offered));
    }
    // File > Save, File > Close, File > Open of the same file; whileClosed
    // runs between.
    void SaveCloseOpen(const std::function<void()>& whileClosed = {})
    {
        ASSERT_TRUE(ChooseMenuItem("&File", CmFileSaveId));
        ASSERT_TRUE(ChooseMenuItem("&File", CmFileCloseId));
        ASSERT_TRUE(toolkitloop::LoopUntil([] { return g_ClickFile == nullptr; }));
        if (whileClosed)
            whileClosed();
        answers_->answerFile(file_);
        ASSERT_TRUE(ChooseMenuItem("&File", CmFileOpenId));
        ASSERT_TRUE(RunUntil(*app_, [] { return g_BearingDisplay && g_BearingDisplay->LoadedSection() == 1; }));
        app_->processEvents();
    }
    // Clicks in memory per event of the kind.
    static Counts ClicksOf(std::uint32_t kind)
    {
        Counts counts;
        for (OldClick* click = OldClick::Oldest(); click; click = click->Newer())
            if (const TOfflineEvent* event = click->GetEvent(static_cast<int>(kind)))
                ++counts[event->Info().Id];
        return counts;
    }
    // The event numbers the clicks in memory carry in the click file's
    // headers, and their clicks.
    static Counts NumbersCarried()
    {
        Counts counts;
        for (OldClick* click = OldClick::Oldest(); click; click = click->Newer())
            if (const std::uint16_t id = click->HeaderSet(1).EventId)
                ++counts[id];
        return counts;
    }
    // Events > "Events Manager ...".
    void ShowManager()
    {
        ASSERT_TRUE(ChooseMenuItem("&Events", CmEventsManagerId));
        ASSERT_TRUE(toolkitloop::LoopUntil([] { return EventManager() && EventManager()->isOpen(); }));
    }
    // The manager's rows once it has followed what waited, sorted by Id;
    // the comments left out unless asked for (a click-file event keeps the
    // form's notice as its comment only until the file is loaded again).
    std::vector<Row> ManagerRows(bool withComments = false)
    {
        app_->processEvents();
        std::vector<Row> rows;
        plat::ListView list(*EventManager(), TLabelClicks::event_list);
        for (int row = 0; row < list.count(); ++row)
            rows.push_back({list.itemText(row, 2), list.itemText(row, 5), withComments ? list.itemText(row, 6) : ""});
        std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return std::stoi(a.id) < std::stoi(b.id); });
        return rows;
    }
    // The manager's rows as the counts give them (comments as given).
    static std::vector<Row> RowsOf(const Counts& counts, const std::map<std::uint32_t, std::string>& comments = {})
    {
        std::vector<Row> rows;
        for (auto [id, clicks] : counts) {
            const auto comment = comments.find(id);
            rows.push_back({std::to_string(id), std::to_string(clicks),
                            comment == comments.end() ? std::string() : comment->second});
        }
        return rows;
    }
    // A click on the manager's row of the event.
    void ClickManagerRow(std::uint32_t id)
    {
        auto* tree = plat::widgetOf(EventManager()->handle())->findChild<QTreeWidget*>();
        ASSERT_NE(tree, nullptr);
        for (int row = 0; row < tree->topLevelItemCount(); ++row)
            if (tree->topLevelItem(row)->text(2).toStdString() == std::to_string(id)) {
                PostClick(*tree->viewport(), QRectF(tree->visualItemRect(tree->topLevelItem(row))).center());
                ASSERT_TRUE(toolkitloop::LoopUntil([&] { return tree->currentItem() == tree->topLevelItem(row); }));
                return;
            }
        FAIL() << "no row of event " << id;
    }
    // "Storage Options" from the Events menu: database storage switched on,
    // a new database made with "Browse / Create New", "Store in Database", Ok.
    void ChooseNewDatabase(const fs::path& database)
    {
        answers_->answerFile(database.string());
        answers_->answerBox(plat::IDYES);
        ModalSteps steps({[](QWidget& form) {
            for (const char* button : {"Enable Database Storage", "Browse / Create New", "Store in Database", "Ok"})
                EXPECT_TRUE(PostButtonClick(form, button)) << button;
        }});
        ASSERT_TRUE(ChooseMenuItem("&Events", CmEventStorageId));
        ASSERT_TRUE(toolkitloop::LoopUntil([&] { return steps.done() && !QApplication::activeModalWidget(); }));
        ASSERT_EQ(g_EventStorageParams.storage, 2u);
        ASSERT_EQ(IsDatabaseClosed(), 0);
    }

    std::unique_ptr<TSonadexApp> app_;
    std::string file_;
};

// The trains' events are in the event list as they are written; a new
// event takes a number that no click of the file carries; after Save,
// Close and Open every event holds the clicks it held, and the manager
// lists them so throughout.
TEST_F(EventsProgram, NewEventsTakeNumbersNoClickCarriesAndKeepTheirClicksOverAReopen)
{
    Run();
    const Counts trains = NumbersCarried();
    ASSERT_FALSE(trains.empty()) << "the trains numbered clicks";
    EXPECT_EQ(ClicksOf(EventKindFile), trains) << "each train is an event with its clicks";
    ShowManager();
    EXPECT_EQ(ManagerRows(), RowsOf(trains));

    MarkTimes(6.3, 9.7);
    const std::uint32_t first = LabelIntoNewEvent();
    MarkTimes(9.8, 13.5);
    const std::uint32_t second = LabelIntoNewEvent();
    for (std::uint32_t offered : {first, second}) {
        SCOPED_TRACE(offered);
        EXPECT_NE(offered, 0u);
        EXPECT_EQ(trains.count(offered), 0u) << "a number the trains gave";
    }
    EXPECT_NE(first, second);
    const Counts before = ClicksOf(EventKindFile);
    ASSERT_EQ(before.size(), trains.size() + 2);
    EXPECT_EQ(before.at(first) + before.at(second), 23) << "the clicks marked, none of the trains'";
    EXPECT_EQ(NumbersCarried(), before);
    ShowManager();   // the label dialog closed it
    EXPECT_EQ(ManagerRows(), RowsOf(before));

    SaveCloseOpen([this] { EXPECT_EQ(ManagerRows(), std::vector<Row>{}) << "no file, no event of the file"; });
    EXPECT_EQ(ClicksOf(EventKindFile), before);
    EXPECT_EQ(ManagerRows(), RowsOf(before));
}

// With database storage the manager lists the database's events with their
// comments; "Copy from clk file to database" moves the clicks into new
// database events and the manager lists those at once, the emptied ones no
// more; a comment typed into one of them through "Edit Event" is in the
// database after Save, Close and Open, where every event holds the clicks
// it held; back in click-file storage the manager lists the file's events.
TEST_F(EventsProgram, TheManagerFollowsACopyToTheDatabaseAndAReopen)
{
    Run();
    const Counts trains = NumbersCarried();
    ASSERT_EQ(trains.size(), 1u);
    MarkTimes(6.3, 9.7);
    const std::uint32_t inFile = LabelIntoNewEvent();
    const Counts fileEvents = ClicksOf(EventKindFile);
    const fs::path database = home_ / "events.db";
    ChooseNewDatabase(database);
    MarkTimes(9.8, 13.5);
    const std::uint32_t pod = LabelIntoNewEvent("pod of three");
    MarkTimes(6.3, 8.0);
    const std::uint32_t calf = LabelIntoNewEvent("calf");
    for (std::uint32_t id : {pod, calf})
        EXPECT_TRUE(id != inFile && !trains.count(id)) << id << " is a number of the click file";
    const Counts labelled = ClicksOf(EventKindDatabase);
    ShowManager();
    EXPECT_EQ(ManagerRows(true), RowsOf(labelled, {{pod, "pod of three"}, {calf, "calf"}}));

    answers_->clear();
    answers_->answerBox(plat::IDYES);
    ASSERT_TRUE(ChooseMenuItem("&Events", CmCopyEventsToDatabaseId));
    ASSERT_TRUE(toolkitloop::LoopUntil([this] { return Shown().size() == 3; })) << ::testing::PrintToString(Shown());
    const Counts copied = ClicksOf(EventKindDatabase);
    ASSERT_EQ(copied.size(), 2u) << "the trains' event and the click file's own";
    EXPECT_EQ(copied.count(pod) + copied.count(calf), 0u);
    int clicks = 0;
    for (auto [id, n] : copied)
        clicks += n;
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().back(), "Event copy|2 events and " + std::to_string(clicks) +
                                  " clicks were written to the database " + database.string());
    EXPECT_EQ(ManagerRows(true), RowsOf(copied)) << "the manager follows the copy";

    // "Edit Event" on a copied event: a comment typed in its form.
    const std::uint32_t edited = copied.begin()->first;
    ClickManagerRow(edited);
    ModalSteps edit({[](QWidget& form) {
        auto* memo = form.findChild<QPlainTextEdit*>();
        PostClick(*memo->viewport());
        PostTyping(form, "two adults");
        EXPECT_TRUE(PostButtonClick(form, "Ok"));
    }});
    ASSERT_TRUE(PostButtonClick(*plat::widgetOf(EventManager()->handle()), "Edit Event"));
    ASSERT_TRUE(toolkitloop::LoopUntil([&] { return edit.done() && !QApplication::activeModalWidget(); }));
    const std::vector<Row> rows = RowsOf(copied, {{edited, "two adults"}});
    EXPECT_EQ(ManagerRows(true), rows);

    SaveCloseOpen();
    EXPECT_EQ(ClicksOf(EventKindDatabase), copied);
    EXPECT_EQ(ManagerRows(true), rows);
    std::vector<std::vector<std::string>> stored;
    for (const Row& row : rows)
        stored.push_back({row.id, row.clicks, row.comment.empty() ? " " : row.comment});
    EXPECT_EQ(effort_test::EffortFile(database).Rows("SELECT Id, nClicks, Comment FROM OfflineVCEvents ORDER BY Id"),
              stored);
    std::vector<std::vector<std::string>> clickRows;
    for (const Row& row : rows)
        clickRows.push_back({row.id, row.clicks});
    EXPECT_EQ(effort_test::EffortFile(database).Rows(
                  "SELECT EventId, COUNT(*) FROM OfflineVCClicks GROUP BY EventId ORDER BY EventId"),
              clickRows);

    // Back to the click file in "Storage Options": the manager shows its events.
    ModalSteps storage({[](QWidget& form) {
        for (const char* button : {"Store in .clk file", "Ok"})
            EXPECT_TRUE(PostButtonClick(form, button)) << button;
    }});
    ASSERT_TRUE(ChooseMenuItem("&Events", CmEventStorageId));
    ASSERT_TRUE(toolkitloop::LoopUntil([&] { return storage.done() && !QApplication::activeModalWidget(); }));
    ASSERT_EQ(g_EventStorageParams.storage, 1u);
    ShowManager();
    EXPECT_EQ(ManagerRows(), RowsOf(fileEvents));
    EXPECT_EQ(ClicksOf(EventKindFile), fileEvents);
}

// A run twice as long as the display's window, in which the on-line trains
// number clicks from its start to its end; then, in a new database,
// "Copy from clk file to database": the database holds every event of the
// click file with all its clicks (as new events numbered in the order of
// their first clicks), and the copy says what it wrote.
TEST_F(EventsProgram, ACopyAfterALongRunHoldsEveryEventAndClickOfTheFile)
{
    Run(TrainsAlongTheSection());
    const auto held = EventsInFile();
    ASSERT_EQ(held.size(), 4u) << "one event for each train";
    // The spectrum window's references, founded on the section as it is
    // loaded: each event's colour has the event's first click.
    ASSERT_NE(g_PowerCorrWindow, nullptr);
    std::set<int> colours;
    for (const e2e::StoredRecord& record : e2e::ReadRecords(file_)) {
        const int colour = record.header.EventColour;
        const ReferenceSlot* slot = g_PowerCorrWindow->Slot(colour);
        if (record.header.KindOf() != RecordKind::Click || record.header.StoredEventNumber() == 0 || !slot ||
            !colours.insert(colour).second)
            continue;
        EXPECT_FALSE(slot->Empty()) << "colour " << colour;
        EXPECT_EQ(slot->eventNumber, record.header.StoredEventNumber()) << "colour " << colour;
    }
    EXPECT_EQ(colours.size(), held.size());
    const fs::path database = home_ / "copy.db";
    ChooseNewDatabase(database);
    const std::vector<std::string> boxes = CopyToDatabase(plat::IDYES);

    std::vector<std::vector<std::string>> events;
    int clicks = 0;
    for (const auto& [id, n] : held) {
        events.push_back({std::to_string(n)});
        clicks += n;
    }
    const effort_test::EffortFile stored(database);
    EXPECT_EQ(stored.Rows("SELECT nClicks FROM OfflineVCEvents ORDER BY Id"), events);
    EXPECT_EQ(stored.Rows("SELECT COUNT(*) FROM OfflineVCClicks GROUP BY EventId ORDER BY EventId"), events);
    EXPECT_EQ(boxes.back(), "Event copy|4 events and " + std::to_string(clicks) +
                                " clicks were written to the database " + database.string());
}

// After a first copy to the database, clicks of no train labelled into a
// database event and a comment given to one of the copied events: a second
// copy's question says what the database would lose, and "No" leaves the
// database as it was.
TEST_F(EventsProgram, ASecondCopySaysWhatTheDatabaseWouldLose)
{
    Run(TrainsAlongTheSection());
    const fs::path database = home_ / "copy.db";
    ChooseNewDatabase(database);
    CopyToDatabase(plat::IDYES);
    const std::uint32_t commented = ClicksOf(EventKindDatabase).begin()->first;
    // Back to the display, with a click on its title bar, to mark clicks there.
    ASSERT_TRUE(desktop::ClickTitleBar(
        *static_cast<QMdiSubWindow*>(plat::widgetOf(DisplayWindow(DisplayKind::BearingTime)->handle()))));
    MarkTimes(43.3, 47.0);
    const std::uint32_t calf = LabelIntoNewEvent("calf");
    const int calfClicks = ClicksOf(EventKindDatabase).at(calf);
    ASSERT_GT(calfClicks, 0);
    ShowManager();
    ClickManagerRow(commented);
    ModalSteps edit({[](QWidget& form) {
        PostClick(*form.findChild<QPlainTextEdit*>()->viewport());
        PostTyping(form, "two adults");
        EXPECT_TRUE(PostButtonClick(form, "Ok"));
    }});
    ASSERT_TRUE(PostButtonClick(*plat::widgetOf(EventManager()->handle()), "Edit Event"));
    ASSERT_TRUE(toolkitloop::LoopUntil([&] { return edit.done() && !QApplication::activeModalWidget(); }));
    ASSERT_TRUE(ChooseMenuItem("&File", CmFileSaveId));
    const effort_test::EffortFile stored(database);
    const auto before = stored.Rows("SELECT EventId, ClickNum FROM OfflineVCClicks ORDER BY ClickNum");

    const std::vector<std::string> boxes = CopyToDatabase(plat::IDNO);
    EXPECT_EQ(boxes, std::vector<std::string>{
                         "Warning|Are you sure you want to copy all event data from the file to the database\n"
                         "This will override existing database information\n\nIn the database:\n"
                         "4 events of this file (1 with a comment) will be replaced by new ones\n"
                         "1 event labelled in the database only (1 with a comment) will lose its " +
                         std::to_string(calfClicks) + " clicks"});
    EXPECT_EQ(stored.Rows("SELECT EventId, ClickNum FROM OfflineVCClicks ORDER BY ClickNum"), before);
    EXPECT_EQ(ClicksOf(EventKindDatabase).at(calf), calfClicks);
}

// Event Manager > "Delete Event" of the event whose clicks are the spectrum
// window's current reference: the window names that event no more.
TEST_F(EventsProgram, DeletingTheReferenceEventTakesTheReferenceAway)
{
    Run();
    MarkTimes(6.3, 13.5);
    const std::uint32_t labelled = LabelIntoNewEvent();
    // Loading the section founds the window's references, the newest event's last.
    SaveCloseOpen();
    ASSERT_NE(g_PowerCorrWindow, nullptr);
    ASSERT_EQ(g_PowerCorrWindow->ReferenceEventNumber(), labelled);

    ShowManager();
    ClickManagerRow(labelled);
    answers_->clear();
    answers_->answerBox(plat::IDOK);
    ASSERT_TRUE(PostButtonClick(*plat::widgetOf(EventManager()->handle()), "Delete Event"));
    ASSERT_TRUE(toolkitloop::LoopUntil([&] { return ClicksOf(EventKindFile).count(labelled) == 0; }));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Warning|Are you sure you want to delete event " +
                                                std::to_string(labelled)});
    app_->processEvents();
    EXPECT_EQ(g_PowerCorrWindow->ReferenceEventNumber(), 0u);
    for (int colour = 1; colour <= kReferenceSlots; ++colour) {
        if (const ReferenceSlot* slot = g_PowerCorrWindow->Slot(colour); slot && !slot->Empty()) {
            EXPECT_NE(slot->eventNumber, labelled) << "slot " << colour;
        }
    }
}

} // namespace
