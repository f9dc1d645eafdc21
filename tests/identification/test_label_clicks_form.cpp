// The "Label Click(s)" dialog and the "Event Manager": the events listed
// for the time period (with clicks only, a blank link, the file's time span),
// the preselected event centred once Timer1 fires, the flag word, Enter
// after new minutes, labelling marked clicks into a new and an existing
// event through RunLabelClicksForm in both storages, and the manager's
// edit, delete, GoTo and pop-up menu with the refusals of click-file
// storage; pictures of both forms and of "New Event".
#include "tests/support/EventDatabaseTestSupport.h"
#include "tests/support/ModalSteps.h"

#include "app/DisplayWindows.h"
#include "app/FormLaunchers.h"
#include "app/MainMessages.h"
#include "display/ColourPalette.h"
#include "identification/LabelClicksForm.h"
#include "identification/NewEventForm.h"
#include "model/OldClick.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Clock.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MdiClient.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/WindowGrab.h"
#include "session/SpeciesLookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <chrono>
#include <thread>

namespace eventdb_test {
namespace {

using Form = TLabelClicks;

// A copy of a packed field, so that a check never binds a reference to it.
template <class T>
T Copy(T value)
{
    return value;
}

std::string Picture(const std::string& name) { return std::string(VELMORA_BUILD_DIR) + "/" + name; }

void RunEvents(std::chrono::milliseconds time = std::chrono::milliseconds(30))
{
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// The main window's part: the events it is asked to open (MainMsgOpenEvent).
class MainWindowLog : public plat::MessageWindow {
public:
    MainWindowLog() { create("Main window"); }
    plat::LResult handleMessage(std::uint32_t id, plat::WParam wParam, plat::LParam) override
    {
        if (id == MainMsgOpenEvent)
            opened.push_back(wParam);
        return 0;
    }
    std::vector<plat::WParam> opened;
};

// Pop-up menus answered by the chooser while it lives.
class ScopedChooser {
public:
    explicit ScopedChooser(plat::PopupMenu::Chooser chooser) : previous_(plat::PopupMenu::setChooser(std::move(chooser))) {}
    ~ScopedChooser() { plat::PopupMenu::setChooser(std::move(previous_)); }

private:
    plat::PopupMenu::Chooser previous_;
};

// A user's click (or double click) on the row of the tree whose "Id"
// column reads id.
void ClickRowOfId(QWidget& window, const std::string& id, bool twice = false)
{
    auto* tree = window.findChild<QTreeWidget*>();
    ASSERT_NE(tree, nullptr);
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        if (tree->topLevelItem(row)->text(2).toStdString() != id)
            continue;
        const QPoint at = tree->visualItemRect(tree->topLevelItem(row)).center();
        std::vector<QEvent::Type> types{QEvent::MouseButtonPress, QEvent::MouseButtonRelease};
        if (twice)
            types.insert(types.end(), {QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease});
        for (QEvent::Type type : types) {
            QMouseEvent event(type, at, tree->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(tree->viewport(), &event);
        }
        return;
    }
    ADD_FAILURE() << "no row of event " << id;
}

void SetTicked(QWidget& window, const std::string& text, bool on)
{
    for (QCheckBox* box : window.findChildren<QCheckBox*>())
        if (box->text().toStdString() == text && box->isChecked() != on)
            box->click();
}

// Shows the MDI client's area (the one top-level MDI area) at this size.
void ShowClientArea(int width, int height)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* area = qobject_cast<QMdiArea*>(widget)) {
            area->resize(width, height);
            area->show();
        }
}

void PressKey(QWidget& target, int key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&target, &press);
}

class LabelClicks : public EventDatabaseTest {
protected:
    void SetUp() override
    {
        EventDatabaseTest::SetUp();
        savedPalette_ = std::exchange(ColourPalette, DefaultColourPalette);
    }
    void TearDown() override
    {
        EventManagerClose();
        ColourPalette = savedPalette_;
        if (clock_)
            plat::installClock(previousClock_);
        EventDatabaseTest::TearDown();
    }
    // Timers run on a clock the test moves, until the test ends.
    plat::ManualClock& UseManualClock()
    {
        clock_ = std::make_shared<plat::ManualClock>(1000);
        previousClock_ = plat::installClock(clock_);
        return *clock_;
    }
    PaletteColours savedPalette_{};
    std::shared_ptr<plat::ManualClock> clock_;
    std::shared_ptr<plat::Clock> previousClock_;
    // An event of the storage kind with one click at seconds after the
    // section start (none for a negative time).
    TOfflineEvent* Event(std::uint32_t id, double seconds, std::uint32_t kind = EventKindDatabase)
    {
        TOfflineEventInfo info;
        info.Id = id;
        info.Colour = EventColourIndex(id);
        info.Species = "Pm";
        auto* event = new TOfflineEvent(kind, info);
        if (seconds >= 0)
            AddClick(static_cast<std::int32_t>(id), seconds)->SetEvent(kind, event);
        return event;
    }
    // The "Id" column of the rows, top to bottom.
    static std::vector<std::string> Ids(Form& form)
    {
        plat::ListView list(form, Form::event_list);
        std::vector<std::string> ids;
        for (int row = 0; row < list.count(); ++row)
            ids.push_back(list.itemText(row, 2));
        return ids;
    }
    static int RowOf(Form& form, const std::string& id)
    {
        const auto ids = Ids(form);
        const auto it = std::find(ids.begin(), ids.end(), id);
        return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
    }
    // A dozen events a minute apart, with species, comments and some links.
    void DozenEvents(std::uint32_t kind = EventKindDatabase)
    {
        const char* species[] = {"Pm", "Pp", "Oo", "Dd"};
        for (std::uint32_t id = 1; id <= 12; ++id) {
            TOfflineEvent* event = Event(id, 20.0 + 40.0 * id, kind);
            AddClick(static_cast<std::int32_t>(100 + id), 30.0 + 40.0 * id)->SetEvent(kind, event);
            TOfflineEventInfo& info = event->Info();
            info.Species = species[id % 4];
            info.Comment = id % 3 == 0 ? "mother and calf" : id % 3 == 1 ? "foraging" : "";
            info.linkEvent = id % 4 == 0 ? static_cast<std::int32_t>(id - 1) : 0;
        }
    }
};

// Only events with clicks are listed, those of the time period, sorted by
// start; the link shows blank when none. "This File Only" takes an event of
// other files whose time overlaps the open file.
TEST_F(LabelClicks, ListShowsTheEventsWithClicksOfThePeriod)
{
    TOfflineEvent* first = Event(1, 40);
    Event(2, -1);                                      // no clicks
    Event(3, 20)->Info().linkEvent = 1;
    TOfflineEvent* elsewhere = Event(4, 30);           // other file, a day later
    elsewhere->Info().FirstFile = elsewhere->Info().LastFile = "Other.clk";
    elsewhere->Info().StartDate += 1.0;
    elsewhere->Info().EndDate += 1.0;
    TOfflineEvent* overlapping = Event(5, 50);         // other file, same time
    overlapping->Info().FirstFile = overlapping->Info().LastFile = "Other.clk";
    const struct {
        std::uint32_t mode;
        std::vector<std::string> ids;
    } cases[] = {{0, {"3", "1", "5", "4"}}, {1, {"3", "1", "5"}}, {2, {"3", "1", "5"}}, {7, {"3", "1", "5", "4"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        g_EventStorageParams.labelRange = c.mode;
        TOfflineEvent* event = nullptr;
        Form form(0, nullptr, &event, false);
        form.FormCreate();
        EXPECT_EQ(Ids(form), c.ids);
    }
    g_EventStorageParams.labelRange = 0;
    TOfflineEvent* event = first;
    Form form(0, nullptr, &event, false);
    form.FormCreate();
    plat::ListView list(form, Form::event_list);
    EXPECT_EQ(list.itemText(RowOf(form, "1"), 3), " ");
    EXPECT_EQ(list.itemText(RowOf(form, "3"), 3), "1");
    EXPECT_EQ(list.itemText(RowOf(form, "1"), 0), "2011-03-02 12:00:40");
    EXPECT_EQ(list.itemText(RowOf(form, "1"), 5), "1");
    EXPECT_EQ(form.text(Form::store_where), "External database storage");
}

// The preselected event's row is selected and, once Timer1 fires, centred;
// unlabelled clicks check "Not part of any event".
TEST_F(LabelClicks, PreselectedEventIsCentredOnceTimer1Fires)
{
    for (std::uint32_t id = 1; id <= 30; ++id)
        Event(id, id * 10.0);
    plat::ManualClock& clock = UseManualClock();
    TOfflineEvent* event = FindOfflineEvent(0, 12);
    std::uint16_t flags = 0;
    Form form(0, &flags, &event, false);
    form.showModeless();
    RunEvents();
    plat::ListView list(form, Form::event_list);
    ASSERT_EQ(form.PreselectedRow(), RowOf(form, "12"));
    EXPECT_EQ(list.selectedIndex(), form.PreselectedRow());
    EXPECT_EQ(form.check(Form::any_event), 1);
    EXPECT_EQ(form.check(Form::null_event), 0);
    auto centred = [&] {
        const plat::Rect row = list.itemRect(form.PreselectedRow());
        return row.height() > 0 && std::abs((row.top + row.bottom) / 2 - list.clientHeight() / 2) <= row.height();
    };
    EXPECT_FALSE(centred()) << "before Timer1";
    clock.advance(100);
    RunEvents();
    EXPECT_TRUE(centred());
    form.closeDialog(plat::IDCANCEL);

    event = nullptr;
    Form unlabelled(0, &flags, &event, false);
    unlabelled.FormCreate();
    EXPECT_EQ(unlabelled.check(Form::null_event), 1);
    EXPECT_EQ(unlabelled.PreselectedRow(), -1);
    EXPECT_EQ(plat::ListView(unlabelled, Form::event_list).selectedIndex(), -1);
}

// The flag word's bits 1, 2, 4, 8 show as Echo(s), Creak, Clang and Slow,
// and "Ok" makes the word from the boxes; without a word nothing is read.
TEST_F(LabelClicks, FlagWordFromTheFourBoxes)
{
    const struct {
        std::uint16_t in;
        std::vector<int> ticks;   // boxes ticked after opening
        std::uint16_t out;
    } cases[] = {{0, {Form::isEcho, Form::isClang}, 5}, {10, {}, 10}, {15, {}, 15}, {6, {Form::isSlow}, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        std::uint16_t flags = c.in;
        TOfflineEvent* event = nullptr;
        Form form(0, &flags, &event, false);
        form.FormCreate();
        for (auto [id, bit] : {std::pair{Form::isEcho, 1}, {Form::isCreak, 2}, {Form::isClang, 4}, {Form::isSlow, 8}})
            EXPECT_EQ(form.check(id), (c.in & bit) ? 1 : 0) << id;
        for (int id : c.ticks)
            form.setCheck(id, 1);
        ASSERT_TRUE(form.ApplyChoice());
        EXPECT_EQ(flags, c.out);
    }
    TOfflineEvent* event = nullptr;
    Form form(0, nullptr, &event, false);
    form.FormCreate();
    form.setCheck(Form::isEcho, 1);
    EXPECT_TRUE(form.ApplyChoice());
}

// Enter after typing minutes applies them as "Within" and refills the
// list; the dialog stays open, and the second Enter closes it with "Ok".
TEST_F(LabelClicks, EnterAfterNewMinutesRefreshesThenCloses)
{
    Event(1, 10);
    TOfflineEvent* dayLater = Event(2, 20);
    dayLater->Info().StartDate += 1.0;
    dayLater->Info().EndDate += 1.0;
    bool openAfterFirst = false;
    std::uint32_t mode = 0;
    std::int32_t minutes = 0;
    std::pair<int, int> rows;   // before and after the first Enter
    ModalSteps steps({[&](QWidget& window) {
        auto* edit = window.findChild<QLineEdit*>();
        auto* tree = window.findChild<QTreeWidget*>();
        ASSERT_TRUE(edit && tree);
        rows.first = tree->topLevelItemCount();
        edit->selectAll();
        PressKey(*edit, Qt::Key_1, "1");
        PressKey(*edit, Qt::Key_5, "5");
        PressKey(*edit, Qt::Key_Return);
        openAfterFirst = window.isVisible();
        rows.second = tree->topLevelItemCount();
        mode = g_EventStorageParams.labelRange;
        minutes = g_EventStorageParams.rangeMinutes;
        PressKey(*edit, Qt::Key_Return);
    }});
    TOfflineEvent* event = nullptr;
    std::uint16_t flags = 0;
    EXPECT_TRUE(RunLabelClicksForm(0, event, &flags));
    EXPECT_TRUE(openAfterFirst);
    EXPECT_EQ(rows, std::make_pair(2, 1));
    EXPECT_EQ(mode, 3u);
    EXPECT_EQ(minutes, 15);
    EXPECT_EQ(steps.titles(), std::vector<std::string>{"Label Click(s)"});

    // Entering the minutes edit, or leaving it, applies them as "Within".
    g_EventStorageParams.labelRange = 0;
    {
        Form form(0, &flags, &event, false);
        form.showModeless();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->windowTitle() == "Label Click(s)")
                QApplication::setActiveWindow(widget);
        RunEvents();
        form.setText(Form::minutes_range, "25");
        form.setFocus(Form::minutes_range);
        RunEvents();
        EXPECT_EQ(Copy(g_EventStorageParams.labelRange), 3u);
        EXPECT_EQ(Copy(g_EventStorageParams.rangeMinutes), 25);
        form.setText(Form::minutes_range, "40");
        form.setFocus(Form::event_list);
        RunEvents();
        EXPECT_EQ(Copy(g_EventStorageParams.rangeMinutes), 40);
        form.closeDialog(plat::IDCANCEL);
    }

    // Minutes that are not a whole number are named; nothing is stored.
    answers_->clear();
    g_EventStorageParams.rangeMinutes = 60;
    Form form(0, &flags, &event, false);
    form.FormCreate();
    form.setText(Form::minutes_range, "1o");
    form.select_withinClick();
    EXPECT_FALSE(form.ApplyChoice());
    EXPECT_EQ(Copy(g_EventStorageParams.rangeMinutes), 60);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Error|'1o' is not a whole number", "Error|'1o' is not a whole number"}));
}

// Marked clicks go into a new event ("New Event" with its form) and into an
// existing one (a row clicked) through the launcher, with the flag word,
// and are labelled as the display does; in both storages.
TEST_F(LabelClicks, LabelsIntoNewAndExistingEventsInBothStorages)
{
    for (std::uint32_t kind : {EventKindFile, EventKindDatabase}) {
        SCOPED_TRACE(kind);
        g_EventStorageParams.storage = kind;
        if (kind == EventKindDatabase) {
            ASSERT_TRUE(Open());
        }
        AddSpeciesLookup("Pm", "Sperm whale");
        AddSpeciesLookup("Pp", "Harbour porpoise");
        Event(1, 10, kind);
        Event(2, 20, kind);
        std::vector<OldClick*> marked;
        for (int i = 0; i < 3; ++i)
            marked.push_back(AddClick(50 + i, 100.0 + i));
        auto label = [&](TOfflineEvent* event, std::uint16_t flags) {
            for (OldClick* click : marked) {
                click->SetEvent(kind, event);
                click->Header().Flags = flags;
            }
        };

        TOfflineEvent* event = nullptr;
        std::uint16_t flags = 0;
        ModalSteps newEvent({
            [](QWidget& window) {
                SetTicked(window, "Echo(s)", true);
                PressButton(window, "New Event");
            },
            [&](QWidget& window) {
                if (kind == EventKindDatabase) {
                    window.findChild<QPlainTextEdit*>()->setPlainText("new group");
                    auto* species = window.findChildren<QComboBox*>().at(0);
                    species->setCurrentIndex(1);
                }
                PressButton(window, "Ok");
            },
        });
        ASSERT_TRUE(RunLabelClicksForm(0, event, &flags));
        EXPECT_EQ(newEvent.titles(), (std::vector<std::string>{"Label Click(s)", "New Event"}));
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->Info().Id, 3u);
        EXPECT_EQ(event->Kind(), kind);
        EXPECT_EQ(flags, 1);
        label(event, flags);
        EXPECT_EQ(event->Info().nClicks, 3u);
        if (kind == EventKindFile) {
            EXPECT_EQ(Copy(marked[0]->Header().EventId), 3);
        } else {
            EXPECT_TRUE(FlushDatabase());
            SqlFile file(DatabasePath());
            EXPECT_EQ(file.Run("SELECT Id, Colour, Species, Comment, nClicks FROM OfflineVCEvents WHERE Id = 3"),
                      (std::vector<std::vector<std::string>>{{"3", "3", "Pp", "new group", "3"}}));
            EXPECT_EQ(file.Value("SELECT COUNT(*) FROM OfflineVCClicks WHERE EventId = 3 AND Echo <> 0"), "3");
        }

        // Opened on event 3, the operator clicks event 2's row and clears Echo(s).
        ModalSteps existing({[](QWidget& window) {
            ClickRowOfId(window, "2");
            SetTicked(window, "Echo(s)", false);
            PressButton(window, "Ok");
        }});
        ASSERT_TRUE(RunLabelClicksForm(0, event, &flags));
        ASSERT_EQ(event, FindOfflineEvent(kind, 2));
        EXPECT_EQ(flags, 0);
        label(event, flags);
        EXPECT_EQ(event->Info().nClicks, 4u);
        EXPECT_EQ(FindOfflineEvent(kind, 3)->Info().nClicks, 0u);
        if (kind == EventKindDatabase) {
            EXPECT_TRUE(FlushDatabase());
            SqlFile file(DatabasePath());
            EXPECT_EQ(file.Value("SELECT COUNT(*) FROM OfflineVCClicks WHERE EventId = 2"), "4");
            CloseOfflineDatabase();
        }
        OldClick::DeleteAll();
        DeleteAllOfflineEvents(0);
        FreeSpeciesLookup();
    }
}

// What the operator does in the dialog, opened on event 1, and what the
// launcher gives: a double click on a row is "Ok" with its event; "Not
// part of any event" after a row is none; "Cancel" is none and false.
TEST_F(LabelClicks, RowsNoEventAndCancel)
{
    TOfflineEvent* first = Event(1, 10);
    TOfflineEvent* second = Event(2, 20);
    const struct {
        const char* what;
        ModalSteps::Step step;
        bool ok;
        TOfflineEvent* chosen;
    } cases[] = {
        {"double click", [](QWidget& window) { ClickRowOfId(window, "2", true); }, true, second},
        {"no event",
         [](QWidget& window) {
             ClickRowOfId(window, "2");
             PressButton(window, "Not part of any event");
             PressButton(window, "Ok");
         },
         true, nullptr},
        {"ok", [](QWidget& window) { PressButton(window, "Ok"); }, true, first},
        {"cancel", [](QWidget& window) { PressButton(window, "Cancel"); }, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModalSteps steps({c.step});
        TOfflineEvent* event = first;
        std::uint16_t flags = 0;
        EXPECT_EQ(RunLabelClicksForm(0, event, &flags), c.ok);
        EXPECT_EQ(event, c.chosen);
    }
}

// "New Event" refuses when every number is taken: number 0 would label the
// clicks with no event. The dialog stays open and no form shows.
TEST_F(LabelClicks, NewEventRefusedWhenEveryNumberIsTaken)
{
    TOfflineEventInfo info;
    for (info.Id = 1; info.Id <= 65535; ++info.Id)
        new TOfflineEvent(EventKindDatabase, info);
    TOfflineEvent* event = nullptr;
    std::uint16_t flags = 0;
    Form form(0, &flags, &event, false);
    form.FormCreate();
    ModalSteps none({[](QWidget& window) { PressButton(window, "Cancel"); }});
    form.new_eventClick();
    RunEvents();
    EXPECT_TRUE(none.titles().empty());
    EXPECT_EQ(Shown(), std::vector<std::string>{
                           "New Event|Every event number from 1 to 65535 is in use: no new event can be made"});
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(CountOfflineEvents(EventKindDatabase), 65535);
}

// The manager lists the events, edits one (double click: the "New Event"
// form, whose changes reach the row, the event and its clicks), deletes
// one after the question, and asks the main window to open one.
TEST_F(LabelClicks, ManagerEditsDeletesAndOpensEvents)
{
    ASSERT_TRUE(Open());
    Event(1, 10);
    TOfflineEvent* second = Event(2, 20);
    OldClick* secondsClick = OldClick::FirstBackward();
    Event(3, 30);
    ASSERT_TRUE(FlushDatabase());
    MainWindowLog mainWindow;
    EventManagerShow(mainWindow.handle());
    Form* manager = EventManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->isOpen());
    EXPECT_EQ(manager->caption(), "Event Manager");
    EXPECT_EQ(Ids(*manager), (std::vector<std::string>{"1", "2", "3"}));
    plat::ListView list(*manager, Form::event_list);

    ModalSteps edit({[](QWidget& window) {
        window.findChild<QPlainTextEdit*>()->setPlainText("two adults");
        auto* colours = window.findChild<QTreeWidget*>();
        colours->setCurrentItem(colours->topLevelItem(9));
        PressButton(window, "Ok");
    }});
    list.doubleClickItem(1);
    EXPECT_EQ(edit.titles(), std::vector<std::string>{"New Event"});
    EXPECT_EQ(second->Info().Comment, "two adults");
    EXPECT_EQ(second->Info().Colour, 9);
    EXPECT_TRUE(second->IsModified());
    EXPECT_EQ(list.itemText(1, 6), "two adults");
    EXPECT_EQ(list.itemImage(1), 9);
    EXPECT_EQ(secondsClick->GetEvent(EventKindDatabase), second);

    // The pop-up menu: GoTo posts the event to the main window; Delete asks first.
    std::vector<std::vector<std::string>> offered;
    std::uint32_t choice = 0;
    ScopedChooser chooser([&](const std::vector<plat::PopupItem>& items) {
        std::vector<std::string> texts;
        for (const auto& item : items)
            texts.push_back(item.text);
        offered.push_back(texts);
        return choice;
    });
    choice = Form::menu_goto;
    list.rightClickItem(1);
    RunEvents();
    EXPECT_EQ(mainWindow.opened, std::vector<plat::WParam>{reinterpret_cast<plat::WParam>(second)});
    EXPECT_EQ(offered.at(0), (std::vector<std::string>{"Edit", "Delete", "GoTo"}));

    choice = Form::menu_delete;
    answers_->answerBox(plat::IDCANCEL);
    list.rightClickItem(1);
    EXPECT_EQ(list.count(), 3);
    answers_->answerBox(plat::IDOK);
    list.rightClickItem(1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Warning|Are you sure you want to delete event 2",
                                                 "Warning|Are you sure you want to delete event 2"}));
    EXPECT_EQ(answers_->shown().at(0).style & 0xF, static_cast<unsigned>(plat::MB_OKCANCEL));
    EXPECT_EQ(Ids(*manager), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(secondsClick->GetEvent(EventKindDatabase), nullptr);
    EXPECT_EQ(SqlFile(DatabasePath()).Value("SELECT COUNT(*) FROM OfflineVCEvents WHERE Id = 2"), "0");

    // Hidden, it collects refreshes; shown again, it fills the list.
    manager->click(Form::cancelbutton);
    EXPECT_FALSE(manager->isOpen());
    Event(4, 40);
    EventManagerRefresh(nullptr);
    EXPECT_TRUE(manager->RefreshPending());
    EventManagerShow(mainWindow.handle());
    EXPECT_EQ(EventManager(), manager);
    EXPECT_EQ(Ids(*manager), (std::vector<std::string>{"1", "3", "4"}));
    EventManagerClose();
    EXPECT_EQ(EventManager(), nullptr);
}

// The manager follows a change of the events at its next turn, keeping its
// selection. A row whose event went before it followed is refused for
// "Edit Event" and "Delete Event", naming the event, and the list is filled
// again; an event that goes while its form is open takes nothing of what
// was typed, and the user is told so, with the comment typed.
TEST_F(LabelClicks, ManagerFollowsChangesAndRefusesEventsThatWent)
{
    ASSERT_TRUE(Open());
    TOfflineEvent* first = Event(1, 10);
    TOfflineEvent* second = Event(2, 20);
    TOfflineEvent* third = Event(3, 30);
    ASSERT_TRUE(FlushDatabase());
    MainWindowLog mainWindow;
    EventManagerShow(mainWindow.handle());
    Form& manager = *EventManager();
    plat::ListView list(manager, Form::event_list);
    list.clickItem(RowOf(manager, "2"));
    Event(4, 40);
    EXPECT_EQ(Ids(manager), (std::vector<std::string>{"1", "2", "3"})) << "not before its turn";
    RunEvents();
    EXPECT_EQ(Ids(manager), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(list.selectedIndex(), RowOf(manager, "2"));

    // Events 2 and 1 lose their clicks; their rows are acted on before the manager follows.
    {
        ModalSteps none({[](QWidget& window) { PressButton(window, "Cancel"); }});
        DeleteOfflineEvent(second);
        manager.edit_buttonClick();
        DeleteOfflineEvent(first);
        list.clickItem(RowOf(manager, "1"));
        manager.delete_buttonClick();
        EXPECT_TRUE(none.titles().empty()) << "no form and no question";
    }
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Event Manager|Event 2 no longer exists: it cannot be edited",
                                                 "Event Manager|Event 1 no longer exists: it cannot be deleted"}));
    EXPECT_EQ(Ids(manager), (std::vector<std::string>{"3", "4"}));

    answers_->clear();
    ModalSteps edit({[third](QWidget& window) {
        window.findChild<QPlainTextEdit*>()->setPlainText("two adults");
        DeleteOfflineEvent(third);
        PressButton(window, "Ok");
    }});
    list.clickItem(RowOf(manager, "3"));
    manager.edit_buttonClick();
    EXPECT_EQ(edit.titles(), std::vector<std::string>{"New Event"});
    EXPECT_EQ(Shown(), std::vector<std::string>{"Event Manager|Event 3 no longer exists: what was typed for it "
                                                "was not kept (comment: two adults)"});
    EXPECT_EQ(third->Info().Comment, "");
    EXPECT_FALSE(third->IsModified());
    EXPECT_EQ(Ids(manager), (std::vector<std::string>{"4"}));
}

// The manager closed (the storage switched, say) while its "Edit Event"
// form is open: the form's work is done, and the manager goes afterwards.
TEST_F(LabelClicks, ManagerClosedWhileItsFormIsOpenGoesAfterwards)
{
    ASSERT_TRUE(Open());
    TOfflineEvent* event = Event(1, 10);
    MainWindowLog mainWindow;
    EventManagerShow(mainWindow.handle());
    plat::ListView list(*EventManager(), Form::event_list);
    ModalSteps edit({[](QWidget& window) {
        EventManagerClose();
        window.findChild<QPlainTextEdit*>()->setPlainText("one adult");
        PressButton(window, "Ok");
    }});
    list.doubleClickItem(0);
    EXPECT_EQ(edit.titles(), std::vector<std::string>{"New Event"});
    EXPECT_EQ(EventManager(), nullptr);
    EXPECT_EQ(event->Info().Comment, "one adult");
    EventManagerShow(mainWindow.handle());
    ASSERT_NE(EventManager(), nullptr);
    EXPECT_EQ(Ids(*EventManager()), std::vector<std::string>{"1"});
}

// The windows that draw events: the repaints they were asked for.
class RepaintLog : public DisplayWindowServices {
public:
    void BearingRedraw(bool alsoPane) override { bearing += alsoPane ? 1 : 0; }
    void MapUpdatePlot(bool, bool alsoGraph) override { map += alsoGraph ? 1 : 0; }
    int bearing = 0;
    int map = 0;
};

// An event edited or deleted in the manager is drawn anew at once, pane
// and legend, on the display and the map; a cancelled edit or delete asks
// for nothing.
TEST_F(LabelClicks, ManagerChangesRepaintTheDisplays)
{
    ASSERT_TRUE(Open());
    Event(1, 10);
    Event(2, 20);
    ASSERT_TRUE(FlushDatabase());
    auto log = std::make_shared<RepaintLog>();
    const auto previous = installDisplayWindowServices(log);
    MainWindowLog mainWindow;
    EventManagerShow(mainWindow.handle());
    plat::ListView list(*EventManager(), Form::event_list);
    {
        ModalSteps cancel({[](QWidget& window) { PressButton(window, "Cancel"); }});
        list.doubleClickItem(1);
    }
    EXPECT_EQ(log->bearing, 0);
    {
        ModalSteps edit({[](QWidget& window) {
            auto* colours = window.findChild<QTreeWidget*>();
            colours->setCurrentItem(colours->topLevelItem(9));
            PressButton(window, "Ok");
        }});
        list.doubleClickItem(1);
    }
    EXPECT_EQ(log->bearing, 1);
    EXPECT_EQ(log->map, 1);
    list.clickItem(0);
    answers_->answerBox(plat::IDCANCEL);
    EventManager()->delete_buttonClick();
    EXPECT_EQ(log->bearing, 1);
    answers_->answerBox(plat::IDOK);
    EventManager()->delete_buttonClick();
    EXPECT_EQ(log->bearing, 2);
    EXPECT_EQ(log->map, 2);
    EventManagerClose();
    installDisplayWindowServices(previous);
}

// "Edit Event" whose form met a number that is not whole, then "Cancel":
// the event, its row and its modified mark stay as they were.
TEST_F(LabelClicks, EditWithABadNumberThenCancelChangesNothing)
{
    ASSERT_TRUE(Open());
    TOfflineEvent* event = Event(1, 10);
    event->Info().Comment = "one adult";
    ASSERT_TRUE(FlushDatabase());
    ASSERT_FALSE(event->IsModified());
    MainWindowLog mainWindow;
    EventManagerShow(mainWindow.handle());
    plat::ListView list(*EventManager(), Form::event_list);
    ModalSteps edit({[](QWidget& window) {
        window.findChild<QPlainTextEdit*>()->setPlainText("changed");
        auto* colours = window.findChild<QTreeWidget*>();
        colours->setCurrentItem(colours->topLevelItem(20));
        window.findChildren<QLineEdit*>().at(2)->setText("two");   // "Best"
        PressButton(window, "Ok");
        PressButton(window, "Cancel");
    }});
    list.doubleClickItem(0);
    EXPECT_EQ(edit.titles(), std::vector<std::string>{"New Event"});
    EXPECT_EQ(Shown(), std::vector<std::string>{"Error|'two' is not a whole number"});
    EXPECT_EQ(event->Info().Comment, "one adult");
    EXPECT_EQ(event->Info().Colour, 1);
    EXPECT_EQ(event->Info().BestNumber, 0);
    EXPECT_FALSE(event->IsModified());
    EXPECT_EQ(list.itemText(0, 6), "one adult");
    EXPECT_EQ(list.itemImage(0), 1);
}

// With click-file storage, Edit, GoTo and the pop-up menu do nothing.
TEST_F(LabelClicks, ClickFileStorageRefusesEditGoToAndTheMenu)
{
    g_EventStorageParams.storage = 1;
    Event(1, 10, EventKindFile);
    MainWindowLog mainWindow;
    EventManagerShow(mainWindow.handle());
    Form& manager = *EventManager();
    EXPECT_EQ(manager.text(Form::store_where), "Internal .clk file storage");
    plat::ListView list(manager, Form::event_list);
    list.clickItem(0);
    int menus = 0;
    ScopedChooser chooser([&](const std::vector<plat::PopupItem>&) {
        ++menus;
        return 0u;
    });
    ModalSteps none({[](QWidget& window) { PressButton(window, "Cancel"); }});
    manager.edit_buttonClick();
    list.doubleClickItem(0);
    manager.GoToClick();
    list.rightClickItem(0);
    RunEvents();
    EXPECT_TRUE(none.titles().empty());
    EXPECT_TRUE(mainWindow.opened.empty());
    EXPECT_EQ(menus, 0);
}

// A label dialog closes a visible manager (which stays, hidden).
TEST_F(LabelClicks, LabelDialogClosesAVisibleManager)
{
    plat::MdiClient client;
    ShowClientArea(600, 400);
    EventManagerShow(client.handle());
    ASSERT_TRUE(EventManager()->isOpen());
    TOfflineEvent* event = nullptr;
    std::uint16_t flags = 0;
    Form label(0, &flags, &event, false);
    EXPECT_TRUE(label.staysOnTop());
    ASSERT_NE(EventManager(), nullptr);
    EXPECT_FALSE(EventManager()->isOpen());
    EventManagerClose();
}

TEST_F(LabelClicks, PictureOfLabelClicksWithADozenEvents)
{
    DozenEvents();
    plat::ManualClock& clock = UseManualClock();
    TOfflineEvent* event = FindOfflineEvent(0, 7);
    std::uint16_t flags = 1;
    Form form(0, &flags, &event, false);
    form.showModeless();
    RunEvents();
    clock.advance(100);
    RunEvents(std::chrono::milliseconds(80));
    EXPECT_TRUE(plat::grabWindowToPng(form.handle(), Picture("identification_label_clicks.png")));
    form.closeDialog(plat::IDCANCEL);
}

// The manager inside the main window's client, its pop-up menu open over
// the row of event 6: the client grabbed with the menu painted in place.
TEST_F(LabelClicks, PictureOfTheEventManagerWithItsMenu)
{
    DozenEvents();
    plat::MdiClient client;
    ShowClientArea(760, 420);
    EventManagerShow(client.handle());
    Form& manager = *EventManager();
    RunEvents();
    QImage picture;
    QTimer::singleShot(100, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QWidget* window = menu->parentWidget() ? menu->parentWidget()->window() : nullptr;
        if (window) {
            picture = window->grab().toImage();
            QPainter painter(&picture);
            painter.drawPixmap(window->mapFromGlobal(menu->pos()), menu->grab());
        }
        menu->close();
    });
    plat::ListView(manager, Form::event_list).rightClickItem(5);
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QString::fromStdString(Picture("identification_event_manager.png"))));
}

// "New Event" over a new record in click-file storage, and over an event
// being edited in database storage with the species of the database's
// "Lookup" table and other events to link to.
TEST_F(LabelClicks, PicturesOfNewEventInBothStorages)
{
    {
        SqlFile file(DatabasePath());
        file.Run("CREATE TABLE Lookup ( Topic CHAR(15), Code CHAR(5), Text CHAR(19), Selectable CHAR(1), Colour "
                 "CHAR(20), Symbol CHAR(20), \"Order\" SHORT )");
        file.Run("INSERT INTO Lookup VALUES ( 'OfflineVC', 'Pm', 'Sperm whale', 'y', '', '', 1 ), ( 'OfflineVC', "
                 "'Pp', 'Harbour porpoise', 'y', '', '', 2 ), ( 'OfflineVC', 'Oo', 'Killer whale', 'y', '', '', 3 ), "
                 "( 'OfflineVC', 'Dd', 'Common dolphin', 'y', '', '', 4 )");
    }
    ASSERT_TRUE(Open());
    ASSERT_EQ(SpeciesLookup().size(), 4u);
    DozenEvents();
    TOfflineEventInfo& edited = FindOfflineEvent(0, 8)->Info();
    edited.Species = "Oo";
    edited.Comment = "Adult female with calf, surfacing every 12 minutes";
    edited.MinNumber = 2;
    edited.BestNumber = 2;
    edited.MaxNumber = 3;
    edited.linkEvent = 7;
    edited.linkConfidence = 80;
    const struct {
        std::uint32_t storage;
        const char* picture;
    } cases[] = {{1, "identification_new_event_click_file.png"}, {2, "identification_new_event_database.png"}};
    for (const auto& c : cases) {
        g_EventStorageParams.storage = c.storage;
        TOfflineEventInfo fresh;
        fresh.Id = NextFreeEventId(0);
        fresh.Colour = EventColourIndex(fresh.Id);
        TNewEvent form(0, c.storage == 1 ? fresh : edited);
        form.showModeless();
        RunEvents(std::chrono::milliseconds(60));
        EXPECT_TRUE(plat::grabWindowToPng(form.handle(), Picture(c.picture)));
        form.closeDialog(plat::IDCANCEL);
    }
}

} // namespace
} // namespace eventdb_test
