// The frame built from a small menu and tool-bar table: command routing
// through the active child, the client, the frame and the application;
// enablers greying items and buttons; accelerators; hints; text gadgets;
// the Window list; and a grab of the whole frame to a PNG.
#include "GuiTestSupport.h"

#include "platform/ui/Application.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MdiChild.h"
#include "platform/ui/MdiClient.h"
#include "platform/ui/PressKeys.h"
#include "platform/ui/StandardCommands.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/WindowGrab.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <vector>

using namespace plat;

namespace {

// Each id stands for one case of the routing. CmNobody has no handler at all, CmGreyedByEnabler
// has handlers in the child and the client but a client enabler that refuses it, and CmToolOnly
// stands in the tool-bar table but not in the menu.
enum : std::uint32_t {
    CmChildOnly = 101, CmClientOnly = 102, CmFrameOnly = 103, CmAppOnly = 104, CmChildAndClient = 105,
    CmNobody = 106, CmGreyedByEnabler = 107, CmChecked = 108, CmToolOnly = 19,
};
// The first two gadgets sit in the tool bar and the last two in the status bar. The tests reach
// all four through the frame by id alone, so the ids differ across the bars.
enum : std::uint32_t { GadgetDevice = 5518, GadgetSection = 5519, GadgetGps = 1, GadgetNmea = 3 };

// A flat table that nests by position: a Popup entry opens a level and the next unmatched End
// closes it, so "&More" lies inside "&File" and Exit follows it in "&File" again. The tests find
// popups by these exact texts, ampersand included.
const MenuEntry kMenu[] = {
    {MenuEntry::Popup, 0, "&File", "File operations"},
    {MenuEntry::Item, CmChildOnly, "C&hild", "Handled by the child"},
    {MenuEntry::Item, CmClientOnly, "C&lient", "Handled by the client"},
    {MenuEntry::Separator},
    {MenuEntry::Popup, 0, "&More"},
    {MenuEntry::Item, CmFrameOnly, "&Frame"},
    {MenuEntry::Item, CmAppOnly, "&Application"},
    {MenuEntry::End},
    {MenuEntry::Item, CmExit, "E&xit\tAlt+F4"},
    {MenuEntry::End},
    {MenuEntry::Popup, 0, "&Tests"},
    {MenuEntry::Item, CmChildAndClient, "&Both"},
    {MenuEntry::Item, CmNobody, "&Nobody"},
    {MenuEntry::Item, CmGreyedByEnabler, "&Greyed"},
    {MenuEntry::Item, CmChecked, "Chec&ked", "", MenuEntry::Greyed},
    {MenuEntry::End},
    {MenuEntry::Popup, 0, "&Window", "", MenuEntry::WindowList},
    {MenuEntry::Item, CmCascadeChildren, "&Cascade", "Cascades open windows"},
    {MenuEntry::Item, CmTileChildren, "&Tile"},
    {MenuEntry::End},
};

// Three of the buttons repeat commands of the menu, so their state and hints can be checked
// against the menu items; CmToolOnly has no menu item to take either from.
const ToolBarEntry kTools[] = {
    {ToolBarEntry::Button, CmChildOnly, 0, "Ch"},
    {ToolBarEntry::Button, CmClientOnly, 0, "Cl"},
    {ToolBarEntry::Separator, 0, 6},
    {ToolBarEntry::Button, CmGreyedByEnabler, 0, "G"},
    {ToolBarEntry::Button, CmToolOnly, 0, "19"},
    {ToolBarEntry::Separator, 0, 12},
    {ToolBarEntry::TextGadget, GadgetDevice, 16},
    {ToolBarEntry::Separator, 0, 6},
    {ToolBarEntry::TextGadget, GadgetSection, 3},
};

// Records who ran which command, in order, as "who:id": the child handling CmChildOnly adds
// "child:101". Comparing the whole log shows a wrong handler as well as a second one.
struct Ran {
    std::vector<std::string> log;
    void add(const std::string& who, std::uint32_t id) { log.push_back(who + ":" + std::to_string(id)); }
};

// A child that logs the commands it handles and can refuse to close. Its handlers write to the log
// passed in by reference, which the fixture shares with the client, frame and application
// handlers.
class TestChild : public MdiChild {
public:
    TestChild(MdiClient& client, const std::string& title, Ran& ran, bool refuse = false)
        : MdiChild(client, title), refuse_(refuse)
    {
        onCommand(CmChildOnly, [&ran](std::uint32_t id) { ran.add("child", id); });
        onCommand(CmChildAndClient, [&ran](std::uint32_t id) { ran.add("child", id); });
        onCommand(CmGreyedByEnabler, [&ran](std::uint32_t id) { ran.add("child", id); });
    }
    // Asked when the child is to close; with refuse set, close() returns false and the child stays
    // in the client's list.
    bool canClose() override { return !refuse_; }

private:
    bool refuse_;
};

class FrameTest : public ::testing::Test {
protected:
    // Builds from the inside out, because the client is moved into the frame and the frame into
    // the application. Handlers are put on the client before it is moved away.
    FrameTest() : app_(0, nullptr, "Frame Test")
    {
        auto client = std::make_unique<MdiClient>();
        client->onCommand(CmClientOnly, [this](std::uint32_t id) { ran_.add("client", id); });
        // The child handles this id too. Without a child the client's handler makes the command
        // enabled; with one active, the child's handler runs instead.
        client->onCommand(CmChildAndClient, [this](std::uint32_t id) { ran_.add("client", id); });
        client->onCommand(CmGreyedByEnabler, [this](std::uint32_t id) { ran_.add("client", id); });
        // Set on the client, not on the child, to show that an enabler further along the route
        // overrules a nearer handler.
        client->onEnable(CmGreyedByEnabler, [](CommandEnabler& e) { e.enable(false); });
        client->onCommand(CmToolOnly, [this](std::uint32_t id) { ran_.add("client", id); });
        // CmChecked has no handler, so this enabler alone makes it enabled. It reads checked_ at
        // each call, so a test can flip the member and ask again.
        client->onEnable(CmChecked, [this](CommandEnabler& e) { e.setCheck(checked_); });
        auto frame = std::make_unique<Frame>("Frame Test", std::move(client));
        frame->onCommand(CmFrameOnly, [this](std::uint32_t id) { ran_.add("frame", id); });
        frame->setMenu(kMenu);
        // Only CmToolOnly gets a text here; the empty string stands for no hint.
        frame->setHintLookup([](std::uint32_t id) { return id == CmToolOnly ? "Store clicks in the file" : ""; });
        frame->addToolBar("Tools", kTools, 10);
        frame->statusBar().addTextGadget(GadgetGps, 15);
        frame->statusBar().addTextGadget(GadgetNmea, 16);
        frame->statusBar().setMessage("Idle");
        app_.onCommand(CmAppOnly, [this](std::uint32_t id) { ran_.add("app", id); });
        // Taken before the move below, which leaves the local pointer empty; the application owns
        // the frame from then on.
        frame_ = frame.get();
        app_.setMainWindow(std::move(frame));
        frame_->show(ShowCommand::Normal);
    }

    // Activates the new child explicitly, so the child added last is the one that commands reach
    // first.
    TestChild& addChild(const std::string& title, bool refuse = false)
    {
        auto& child = frame_->client().createChild<TestChild>(title, ran_, refuse);
        frame_->client().activate(child);
        return child;
    }

    // Looks only at the top level of the menu bar and compares the full text, so "&File" is found
    // while the nested "&More" gives nullptr.
    QMenu* popup(const char* title)
    {
        for (QAction* action : widgetOf()->findChildren<QMenuBar*>().front()->actions())
            if (action->text() == title)
                return action->menu();
        return nullptr;
    }

    // The cast is unchecked and relies on the frame's widget being a QMainWindow.
    QMainWindow* widgetOf() { return static_cast<QMainWindow*>(guitest::widgetOf(frame_->handle())); }
    // Uses the first tool bar found, which suffices as the fixture adds a single one. The result
    // is null when the action found for the id is not on that bar, so a command in both tables
    // must share one action between its item and its button.
    QWidget* button(std::uint32_t id)
    {
        return widgetOf()->findChild<QToolBar*>()->widgetForAction(guitest::findAction(frame_->handle(), id));
    }

    Application app_;
    // Not owned; points into the application's main window.
    Frame* frame_ = nullptr;
    Ran ran_;
    // Read by the CmChecked enabler at each pass.
    bool checked_ = true;
};

TEST_F(FrameTest, MenuCommandsTakeTheRouteAndTheFirstHandlerWins)
{
    // The active child starts the route, so 105 must end at the child although the client handles
    // it as well.
    addChild("Child");
    struct Case {
        std::uint32_t id;
        const char* expected;
    };
    const Case cases[] = {
        {CmChildOnly, "child:101"}, {CmClientOnly, "client:102"}, {CmFrameOnly, "frame:103"},
        {CmAppOnly, "app:104"},     {CmChildAndClient, "child:105"},
    };
    for (const Case& c : cases) {
        ran_.log.clear();
        QAction* action = guitest::findAction(frame_->handle(), c.id);
        ASSERT_NE(action, nullptr) << c.id;
        // trigger() does nothing on a disabled action, so the item is enabled first, whatever
        // state it was left in.
        action->setEnabled(true);
        action->trigger();
        // The command is not expected to have run when trigger() returns; the loop has to turn
        // until a handler logs it.
        ASSERT_TRUE(guitest::runUntil([&] { return !ran_.log.empty(); })) << c.id;
        // Leaves time for a second handler to run. If 105 went on to the client, the log would
        // hold two entries and the comparison would fail.
        guitest::runFor(std::chrono::milliseconds(20));
        EXPECT_EQ(ran_.log, std::vector<std::string>{c.expected}) << c.id;
    }
}

TEST_F(FrameTest, EnablersGreyMenuItemsWhenTheirPopupOpens)
{
    QMenu* tests = popup("&Tests");
    ASSERT_NE(tests, nullptr);
    // Emitting the signal runs the enablers as opening the menu would, without showing a popup.
    emit tests->aboutToShow();
    EXPECT_TRUE(frame_->isCommandEnabled(CmChildAndClient));   // the client handles it
    EXPECT_FALSE(frame_->isCommandEnabled(CmNobody));          // nobody on the route does
    EXPECT_FALSE(frame_->isCommandEnabled(CmGreyedByEnabler)); // the enabler says no
    EXPECT_TRUE(frame_->isCommandEnabled(CmChecked));          // an enabler enables though greyed at first
    EXPECT_TRUE(frame_->isCommandChecked(CmChecked));
    // The item keeps its old check mark until the next pass, hence the second signal.
    checked_ = false;
    emit tests->aboutToShow();
    EXPECT_FALSE(frame_->isCommandChecked(CmChecked));

    // A command only the child handles is enabled only while a child is active.
    EXPECT_FALSE(frame_->queryCommand(CmChildOnly).enabled());
    // queryCommand() asks the route afresh, so its answer changes with the active child and no
    // popup has to open in between.
    addChild("Child");
    EXPECT_TRUE(frame_->queryCommand(CmChildOnly).enabled());
    // An enabler further along the route decides even when the active
    // child handles the command itself.
    EXPECT_FALSE(frame_->queryCommand(CmGreyedByEnabler).enabled());

    // A chosen command that its enabler greys is not posted.
    EXPECT_FALSE(frame_->chooseCommand(CmGreyedByEnabler));
    // A posted command would arrive only while the loop runs; without this wait an empty log would
    // prove nothing.
    guitest::runFor(std::chrono::milliseconds(20));
    EXPECT_TRUE(ran_.log.empty());
}

// A key of the accelerator table chooses its command as the menu item
// would, only while the command is enabled, and the menus show it beside
// the item. A child window's own key for the same combination (its system
// menu closes it by Ctrl+W) gives way, for children made before and after.
TEST_F(FrameTest, AcceleratorsChooseEnabledCommandsAndShowBesideTheirItems)
{
    // One child exists before the table is set and one is made after it, as both must give up
    // their own Ctrl+W. "After" is the active child during the loop.
    TestChild& before = addChild("Before");
    const Accelerator keys[] = {
        {"Ctrl+H", CmChildOnly}, {"Ctrl+W", CmClientOnly}, {"F5", CmFrameOnly},
        {"Ctrl+G", CmGreyedByEnabler}, {"Ctrl+Shift+N", CmNobody},
    };
    frame_->setAccelerators(keys);
    addChild("After");
    const struct {
        const char* keys;
        std::uint32_t id;
        const char* ran;   // empty: greyed, nothing runs
    } cases[] = {
        {"Ctrl+H", CmChildOnly, "child:101"}, {"Ctrl+W", CmClientOnly, "client:102"},
        {"F5", CmFrameOnly, "frame:103"},      {"Ctrl+G", CmGreyedByEnabler, ""},
        {"Ctrl+Shift+N", CmNobody, ""},
    };
    for (const auto& c : cases) {
        ran_.log.clear();
        // The key press counts as delivered for greyed commands too; the log tells whether
        // anything ran.
        ASSERT_TRUE(pressKeys(frame_->handle(), c.keys)) << c.keys;
        guitest::runFor(std::chrono::milliseconds(30));
        // An empty ran field turns into an empty expected log, as for Ctrl+G and Ctrl+Shift+N.
        EXPECT_EQ(ran_.log, *c.ran ? std::vector<std::string>{c.ran} : std::vector<std::string>{}) << c.keys;
        EXPECT_EQ(frame_->commandKeys(c.id), c.keys);
    }
    // Repeats Ctrl+W with the child made before the table was set.
    frame_->client().activate(before);
    ran_.log.clear();
    ASSERT_TRUE(pressKeys(frame_->handle(), "Ctrl+W"));
    guitest::runFor(std::chrono::milliseconds(30));
    EXPECT_EQ(ran_.log, std::vector<std::string>{"client:102"});
    EXPECT_EQ(frame_->client().children().size(), 2u) << "no child closed";

    EXPECT_EQ(frame_->commandKeys(CmExit), "Alt+F4") << "an item's own key text stays";
    // What the menu draws beside the item is what commandKeys() says.
    QAction* child = guitest::findAction(frame_->handle(), CmChildOnly);
    // The key is held as the action's shortcut, not appended to its text after a tab as in the
    // Exit entry.
    EXPECT_FALSE(child->text().contains('\t'));
    EXPECT_EQ(child->shortcut().toString().toStdString(), "Ctrl+H");
    // An empty key text is refused.
    EXPECT_FALSE(pressKeys(frame_->handle(), ""));
}

// A group of items replaced as a whole (the recent files) before Exit, with
// a separator after it while it has items; its items are commands like any.
TEST_F(FrameTest, MenuGroupReplacesItsItemsBeforeTheAnchorItem)
{
    // Three ids, so the group can show at most three items.
    enum : std::uint32_t { First = 200, Last = 202 };
    // The application handles the whole range, which makes the items enabled and lets the log name
    // the one chosen.
    for (std::uint32_t id = First; id <= Last; ++id)
        app_.onCommand(id, [this](std::uint32_t chosen) { ran_.add("app", chosen); });
    QMenu* file = popup("&File");
    ASSERT_NE(file, nullptr);
    // The texts after "&More", as shown ("-" a separator).
    auto tail = [&] {
        // Collects what follows "&More". The flag is set after the push, so "&More" itself is left
        // out.
        std::vector<std::string> texts;
        bool after = false;
        for (QAction* action : file->actions()) {
            if (after)
                texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
            after = after || action->text() == "&More";
        }
        return texts;
    };

    // Texts take ids from First upwards: two texts use 200 and 201, and 202 stays free.
    frame_->setMenuGroup(First, Last, CmExit, {"&1 /data/b.clk", "&2 /data/a.clk"});
    EXPECT_EQ(tail(), (std::vector<std::string>{"&1 /data/b.clk", "&2 /data/a.clk", "-", "E&xit\tAlt+F4"}));
    // Four texts for three ids: the fourth is dropped and nothing of the earlier group remains.
    frame_->setMenuGroup(First, Last, CmExit, {"&1 /x/4.clk", "&2 /x/3.clk", "&3 /x/2.clk", "&4 /x/1.clk"});
    EXPECT_EQ(tail(), (std::vector<std::string>{"&1 /x/4.clk", "&2 /x/3.clk", "&3 /x/2.clk", "-",
                                                "E&xit\tAlt+F4"}))
        << "no more items than ids";
    EXPECT_EQ(guitest::findAction(frame_->handle(), Last + 1), nullptr);

    // The new items need an enabler pass like others before their state can be read.
    emit file->aboutToShow();
    EXPECT_TRUE(frame_->isCommandEnabled(First + 1));
    // The second text has id 201, so the application logs "app:201".
    guitest::findAction(frame_->handle(), First + 1)->trigger();
    ASSERT_TRUE(guitest::runUntil([&] { return !ran_.log.empty(); }));
    EXPECT_EQ(ran_.log, std::vector<std::string>{"app:201"});

    // An empty list removes the separator together with the items.
    frame_->setMenuGroup(First, Last, CmExit, {});
    EXPECT_EQ(tail(), std::vector<std::string>{"E&xit\tAlt+F4"});
    EXPECT_EQ(guitest::findAction(frame_->handle(), First), nullptr);
    frame_->setMenuGroup(First, Last, 9999, {"&1 /nowhere.clk"});   // no such anchor: nothing shown
    EXPECT_EQ(guitest::findAction(frame_->handle(), First), nullptr);
}

TEST_F(FrameTest, ToolBarButtonsFollowTheEnablersOnThePeriodicPass)
{
    QWidget* greyed = button(CmGreyedByEnabler);
    QWidget* client = button(CmClientOnly);
    QWidget* child = button(CmChildOnly);
    // A null here means that the command has no button on the bar, and the checks below would use
    // it.
    ASSERT_TRUE(greyed && client && child);
    // Menu items start enabled and tool-bar-only buttons disabled; the pass corrects both.
    EXPECT_TRUE(greyed->isEnabled());
    EXPECT_FALSE(button(CmToolOnly)->isEnabled());
    // No popup is opened here, so only the pass that runs with the loop can grey the button.
    ASSERT_TRUE(guitest::runUntil([&] { return !greyed->isEnabled(); }));
    EXPECT_TRUE(client->isEnabled());
    EXPECT_TRUE(button(CmToolOnly)->isEnabled());
    EXPECT_FALSE(child->isEnabled());
    addChild("Child");
    // Activating a child is enough; a later pass picks up the new route.
    EXPECT_TRUE(guitest::runUntil([&] { return child->isEnabled(); }));

    frame_->setCommandChecked(CmToolOnly, true);   // a button held down
    EXPECT_TRUE(frame_->isCommandChecked(CmToolOnly));
    // A click on a held button could release it; the check below shows that it stays held after
    // the command has run.
    static_cast<QAbstractButton*>(button(CmToolOnly))->click();   // the program, not the click, sets it
    ASSERT_TRUE(guitest::runUntil([&] { return !ran_.log.empty(); }));
    EXPECT_EQ(ran_.log.front(), "client:19");
    EXPECT_TRUE(frame_->isCommandChecked(CmToolOnly));
}

TEST_F(FrameTest, HintsShowInTheStatusBarWhileAnItemOrButtonIsHighlighted)
{
    StatusBar& bar = frame_->statusBar();
    EXPECT_EQ(bar.shownMessage(), "Idle");
    // hover() highlights the item without a real pointer or an open menu.
    guitest::findAction(frame_->handle(), CmChildOnly)->hover();
    EXPECT_EQ(bar.shownMessage(), "Handled by the child");
    // Closing the popup ends the hint, and the message below it shows again.
    emit popup("&File")->aboutToHide();
    EXPECT_EQ(bar.shownMessage(), "Idle");
    // A popup has a hint of its own, taken from its table entry.
    popup("&File")->menuAction()->hover();
    EXPECT_EQ(bar.shownMessage(), "File operations");
    emit popup("&File")->aboutToHide();

    // A tool-bar-only button takes its hint from the frame's lookup.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    // The events go straight to the button, so the test does not depend on where the pointer is.
    QCoreApplication::sendEvent(button(CmToolOnly), &enter);
    EXPECT_EQ(bar.shownMessage(), "Store clicks in the file");
    bar.setMessage("Analysing raw data");   // the mode changes under the hint
    EXPECT_EQ(bar.shownMessage(), "Store clicks in the file");
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button(CmToolOnly), &leave);
    EXPECT_EQ(bar.shownMessage(), "Analysing raw data");
}

TEST_F(FrameTest, TextGadgetsAreAddressedByIdInToolBarsAndStatusBars)
{
    EXPECT_TRUE(frame_->setGadgetText(GadgetDevice, "Sound card -  48.0 kHz"));
    EXPECT_TRUE(frame_->setGadgetText(GadgetSection, "1/3"));
    EXPECT_TRUE(frame_->setGadgetText(GadgetGps, "No GPS Data"));
    EXPECT_TRUE(frame_->setGadgetText(GadgetNmea, "Programme idle"));
    // An id that no bar holds gives false.
    EXPECT_FALSE(frame_->setGadgetText(4242, "nowhere"));
    EXPECT_EQ(frame_->gadgetText(GadgetDevice), "Sound card -  48.0 kHz");
    EXPECT_EQ(frame_->gadgetText(GadgetSection), "1/3");
    // Read from the bar itself, to show that the frame wrote to the right one.
    EXPECT_EQ(frame_->statusBar().text(GadgetGps), "No GPS Data");
    EXPECT_EQ(frame_->gadgetText(GadgetNmea), "Programme idle");

    // A docked bar's gadgets can be reached through the frame as long as it is docked; after its
    // removal id 7 is unknown again.
    StatusBar& docked = frame_->addDockedStatusBar("Detection");
    docked.addTextGadget(7, 10);
    EXPECT_TRUE(frame_->setGadgetText(7, "50 %"));
    EXPECT_EQ(docked.text(7), "50 %");
    frame_->removeDockedStatusBar(docked);
    EXPECT_FALSE(frame_->setGadgetText(7, "gone"));
}

// Texts replaced before anyone looked stay readable, in order, each change
// once, the oldest dropped beyond the bound; the message area's include hints.
TEST_F(FrameTest, StatusBarKeepsTheTextsItHasShown)
{
    StatusBar& docked = frame_->addDockedStatusBar("Detection");
    docked.addTextGadget(7, 10);
    // Setting the same text again succeeds but adds no entry, so five calls leave four texts.
    for (const char* text : {"ADC Starting", "ADC Running", "ADC Running", "File End", "ADC Idle"})
        EXPECT_TRUE(docked.setText(7, text));
    EXPECT_FALSE(docked.setText(8, "no such gadget"));
    EXPECT_EQ(docked.textsShown(7),
              (std::vector<std::string>{"ADC Starting", "ADC Running", "File End", "ADC Idle"}));
    EXPECT_TRUE(docked.textsShown(8).empty());
    // Writes three texts more than are kept, which pushes out the four above and then "0", "1" and
    // "2". With a bound of 5, say, "0" to "7" are written and "3" to "7" remain.
    for (std::size_t k = 0; k < StatusBar::ShownTextsKept + 3; ++k)
        docked.setText(7, std::to_string(k));
    const std::vector<std::string> kept = docked.textsShown(7);
    ASSERT_EQ(kept.size(), StatusBar::ShownTextsKept);
    EXPECT_EQ(kept.front(), "3");
    EXPECT_EQ(kept.back(), std::to_string(StatusBar::ShownTextsKept + 2));
    frame_->removeDockedStatusBar(docked);

    StatusBar& bar = frame_->statusBar();
    bar.setMessage("Analysing raw data");
    bar.showHint("Store clicks in the file");
    // Enters the record only when clearHint() uncovers it, hence after the hint.
    bar.setMessage("Idle");   // under the hint: not shown yet
    bar.clearHint();
    const std::vector<std::string> messages = bar.messagesShown();
    // At least three, because the fixture has already shown a message; the check also keeps end()
    // - 3 within the vector.
    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(messages.end() - 3, messages.end()),
              (std::vector<std::string>{"Analysing raw data", "Store clicks in the file", "Idle"}));
}

TEST_F(FrameTest, WindowMenuListsTheChildrenAndClosingAsksTheChild)
{
    addChild("Bearing / Time Display");
    // Added last and so active, which puts the check mark on the second entry of the list.
    TestChild& stubborn = addChild("Click Waveform", true);
    QMenu* window = popup("&Window");
    emit window->aboutToShow();
    QStringList texts;
    // Marks the checked entry with a star, so one comparison covers texts, order and the active
    // child.
    for (QAction* action : window->actions())
        if (!action->isSeparator())
            texts << action->text() + (action->isChecked() ? "*" : "");
    EXPECT_EQ(texts, QStringList({"&Cascade", "&Tile", "&1 Bearing / Time Display", "&2 Click Waveform*"}));

    EXPECT_FALSE(stubborn.close());
    MdiChild* first = frame_->client().children().front();
    EXPECT_TRUE(first->close());
    // The closed child may leave the list only after the loop has run.
    ASSERT_TRUE(guitest::runUntil([&] { return frame_->client().children().size() == 1; }));
    EXPECT_EQ(frame_->client().children().front(), &stubborn);
    // One child that refuses is enough to make the whole call fail.
    EXPECT_FALSE(frame_->client().closeChildren());
}

// A hidden child is neither shown nor listed until it is shown again, and
// keeps its place; minimised and maximised are told apart.
TEST_F(FrameTest, HiddenChildLeavesTheWindowListUntilShown)
{
    addChild("Bearing / Time Display");
    TestChild& identification = addChild("On-line Identification");
    // Set before hiding, so the width of 200 checked later shows that the place was kept.
    identification.setGeometry(10, 20, 200, 100);
    QMenu* window = popup("&Window");
    // Has the list rebuilt by the signal, then counts entries with a digit after the ampersand:
    // "&1 Bearing / Time Display" counts, "&Cascade" does not.
    auto listed = [&] {
        emit window->aboutToShow();
        int children = 0;
        for (QAction* action : window->actions())
            children += action->text().startsWith('&') && action->text()[1].isDigit();
        return children;
    };
    EXPECT_EQ(listed(), 2);

    identification.hide();
    EXPECT_FALSE(identification.isVisible());
    EXPECT_FALSE(identification.isMinimized());
    EXPECT_EQ(listed(), 1);
    identification.show();
    EXPECT_TRUE(identification.isVisible());
    EXPECT_EQ(listed(), 2);
    EXPECT_EQ(identification.width(), 200);

    identification.maximize();
    EXPECT_TRUE(identification.isMaximized());
    EXPECT_FALSE(identification.isMinimized());
    // Goes straight from maximised to minimised: the one state replaces the other, and a minimised
    // child still counts as visible, unlike a hidden one.
    identification.minimize();
    EXPECT_TRUE(identification.isMinimized());
    EXPECT_FALSE(identification.isMaximized());
    EXPECT_TRUE(identification.isVisible());
}

TEST_F(FrameTest, FrameIsGrabbedToAPng)
{
    addChild("Bearing / Time Display").setGeometry(0, 0, 300, 180);
    // Overlaps the first child by 180 by 90, so the picture also shows the stacking.
    addChild("Click Waveform").setGeometry(120, 90, 300, 180);
    frame_->setGadgetText(GadgetDevice, "Sound card -  48.0 kHz");
    frame_->setGadgetText(GadgetSection, "0/0");
    frame_->setGadgetText(GadgetGps, "No GPS Data");
    frame_->setGadgetText(GadgetNmea, "Programme idle");
    widgetOf()->resize(800, 500);
    // Gives the resize, layout and painting time to happen before the grab.
    guitest::runFor(std::chrono::milliseconds(300));
    const std::string path = std::string(VELMORA_BUILD_DIR) + "/platform_gui_frame.png";
    // Removes the picture of an earlier run, which could otherwise satisfy the size check.
    QFile::remove(QString::fromStdString(path));
    ASSERT_TRUE(grabWindowToPng(frame_->handle(), path));
    EXPECT_GT(QFileInfo(QString::fromStdString(path)).size(), 1000);
    // A zero handle names no window, so the grab reports failure.
    EXPECT_FALSE(grabWindowToPng(0, path));
}

} // namespace
