// Dialogs built from a template: controls addressed by id, OK and Cancel,
// and a validation hook that keeps the dialog open.
#include "GuiTestSupport.h"

#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MdiClient.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowGrab.h"
#include "platform/ui/private/TemplateControlsImpl.h"
#include "tests/support/DesktopInput.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace plat;

namespace {

enum : int {
    IdName = 101, IdLocked = 102, IdFast = 103, IdSlow = 104, IdList = 105, IdCombo = 106, IdScroll = 107,
    IdApply = 108, IdLabel = 109, IdThree = 110,
};

const ControlTemplate kControls[] = {
    {IdLabel, ControlKind::Static, 7, 9, 50, 8, "&High pass"},
    {IdName, ControlKind::Edit, 60, 7, 60, 12, "2000"},
    {IdLocked, ControlKind::CheckBox, 7, 24, 80, 10, "File &Locked"},
    {IdThree, ControlKind::CheckBox, 90, 24, 60, 10, "Maybe", CsThreeState},
    {NoControlId, ControlKind::GroupBox, 5, 38, 120, 40, "Scroll speed"},
    {IdFast, ControlKind::RadioButton, 12, 50, 50, 10, "&Fast", CsGroup},
    {IdSlow, ControlKind::RadioButton, 12, 62, 50, 10, "&Slow"},
    {IdList, ControlKind::ListBox, 130, 7, 60, 50, ""},
    {IdCombo, ControlKind::DropDownList, 130, 60, 60, 60, ""},
    {IdScroll, ControlKind::ScrollBar, 7, 84, 183, 9, ""},
    {IDOK, ControlKind::DefaultButton, 40, 100, 40, 14, "OK"},
    {IDCANCEL, ControlKind::Button, 90, 100, 40, 14, "Cancel"},
    {IdApply, ControlKind::Button, 140, 100, 40, 14, "&Apply"},
};

const DialogTemplate kTemplate{"TESTDIALOG", "Test Dialog", 200, 120, "", 8, kControls};

// Refuses OK until it has been told the field is good.
class CheckedDialog : public Dialog {
public:
    explicit CheckedDialog(WindowHandle parent = 0) : Dialog(kTemplate, parent)
    {
        onCommand(IdApply, [this] { ++applied; });
    }
    void setupWindow() override { setText(IdName, "1000"); }
    bool canClose() override
    {
        ++validations;
        return text(IdName) != "bad";
    }
    int validations = 0;
    int applied = 0;
};

class DialogTest : public ::testing::Test {
protected:
    // Runs the dialog; the steps run one after the other inside its modal loop.
    int runWith(Dialog& dialog, std::vector<std::function<void()>> steps)
    {
        auto queue = std::make_shared<std::vector<std::function<void()>>>(std::move(steps));
        auto next = std::make_shared<std::function<void()>>();
        *next = [queue, next] {
            if (queue->empty())
                return;
            auto step = queue->front();
            queue->erase(queue->begin());
            step();
            QTimer::singleShot(0, *next);
        };
        QTimer::singleShot(0, *next);
        int result = dialog.execute();
        *next = nullptr;
        return result;
    }

    Application app_{0, nullptr, "Dialog Test"};
};

TEST_F(DialogTest, ControlsAreAddressedById)
{
    CheckedDialog dialog;
    EXPECT_EQ(dialog.text(IdName), "2000");   // the template's text
    EXPECT_EQ(dialog.text(IdLabel), "High pass");
    dialog.setText(IdName, "48000");
    EXPECT_EQ(dialog.text(IdName), "48000");
    // The typing limit restricts typing only: a longer text the program
    // puts in is shown whole, before and after the limit is set.
    dialog.setTextLimit(IdName, 3);
    EXPECT_EQ(dialog.text(IdName), "48000");
    dialog.setText(IdName, "123456");
    EXPECT_EQ(dialog.text(IdName), "123456");

    dialog.setCheck(IdLocked, 1);
    EXPECT_EQ(dialog.check(IdLocked), 1);
    dialog.setCheck(IdThree, 2);
    EXPECT_EQ(dialog.check(IdThree), 2);
    dialog.setCheck(IdFast, 1);
    dialog.setCheck(IdSlow, 1);   // one of a group
    EXPECT_EQ(dialog.check(IdFast), 0);
    EXPECT_EQ(dialog.check(IdSlow), 1);
    dialog.setCheck(IdSlow, 0);
    EXPECT_EQ(dialog.check(IdSlow), 0);

    for (int id : {IdList, IdCombo}) {
        EXPECT_EQ(dialog.addString(id, "Sound card"), 0);
        EXPECT_EQ(dialog.addString(id, "WAV file"), 1);
        dialog.setSelectedIndex(id, 1);
        EXPECT_EQ(dialog.selectedIndex(id), 1) << id;
        EXPECT_EQ(dialog.text(id), "WAV file") << id;
        EXPECT_EQ(dialog.itemText(id, 0), "Sound card") << id;
        dialog.clearList(id);
        EXPECT_EQ(dialog.count(id), 0) << id;
    }

    dialog.setScrollRange(IdScroll, 0, 10);
    dialog.setScrollPos(IdScroll, 12);
    EXPECT_EQ(dialog.scrollPos(IdScroll), 10);

    dialog.enable(IdName, false);
    EXPECT_FALSE(dialog.isEnabled(IdName));
    EXPECT_FALSE(dialog.hasControl(999));
    EXPECT_EQ(dialog.text(999), "");
}

TEST_F(DialogTest, OkClosesWithIdOkAndButtonsAreCommands)
{
    CheckedDialog dialog;
    int changes = 0;
    dialog.onChange(IdName, [&] { ++changes; });
    const int result = runWith(dialog, {
        [&] { EXPECT_EQ(dialog.text(IdName), "1000"); },   // filled by setupWindow
        [&] { dialog.click(IdApply); },
        [&] { dialog.click(IDOK); },
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.applied, 1);
    EXPECT_EQ(dialog.validations, 1);
    EXPECT_EQ(changes, 0);   // set from code: no notification
}

TEST_F(DialogTest, RefusedValidationKeepsTheDialogOpen)
{
    CheckedDialog dialog;
    bool openAfterRefusal = false;
    const int result = runWith(dialog, {
        [&] { dialog.setText(IdName, "bad"); },
        [&] { dialog.click(IDOK); },
        [&] {
            openAfterRefusal = dialog.isOpen();
            dialog.setText(IdName, "500");
        },
        [&] { dialog.click(IDOK); },
    });
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.validations, 2);
    EXPECT_EQ(dialog.text(IdName), "500");
}

TEST_F(DialogTest, EscapeAndCancelCloseWithIdCancelWithoutValidation)
{
    CheckedDialog dialog;
    EXPECT_EQ(runWith(dialog, {[&] { dialog.click(IDCANCEL); }}), IDCANCEL);
    const int escaped = runWith(dialog, {[&] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(guitest::widgetOf(dialog.handle()), &escape);
    }});
    EXPECT_EQ(escaped, IDCANCEL);
    EXPECT_EQ(dialog.validations, 0);
}

// Return held down (its repeats keep coming, as when a key's release is
// lost) presses a form's default button once, wherever the focus is and
// whether or not the toolkit flagged the repeats; in a multi-line edit
// each repeat still types a line.
TEST_F(DialogTest, ReturnHeldDownPressesTheDefaultButtonOnce)
{
    enum : int { IdStart = 201, IdMemo = 202 };
    const ControlTemplate controls[] = {
        {IdName, ControlKind::Edit, 7, 7, 60, 12, ""},
        {IdMemo, ControlKind::Edit, 7, 24, 120, 40, "", CsMultiline},
        {IdStart, ControlKind::DefaultButton, 7, 70, 40, 14, "Start"},
    };
    const DialogTemplate form{"HELDFORM", "Form", 140, 90, "", 8, controls};
    Dialog dialog(form, 0);
    int starts = 0;
    dialog.onCommand(IdStart, [&] { ++starts; });
    dialog.showModeless();
    guitest::runFor(std::chrono::milliseconds(20));
    const auto control = [&](int id) { return controlAs<QWidget>(dialog.controlsImpl(), id); };
    for (const int focus : {int{IdStart}, int{IdName}}) {
        for (const bool flagged : {false, true}) {
            SCOPED_TRACE(testing::Message() << focus << (flagged ? " flagged" : ""));
            desktop::Click(*control(focus));   // a click on the button is a press of its own
            starts = 0;
            desktop::HoldKey(*control(focus), Qt::Key_Return, 5, flagged);
            EXPECT_EQ(starts, 0) << "repeats of a press made elsewhere";
            desktop::Key(*control(focus), Qt::Key_Return);
            desktop::HoldKey(*control(focus), Qt::Key_Return, 5, flagged);
            EXPECT_EQ(starts, 1);
        }
    }
    desktop::Click(*control(IdMemo));
    desktop::HoldKey(*control(IdMemo), Qt::Key_Return, 3);
    EXPECT_EQ(dialog.text(IdMemo), "\n\n\n");
    EXPECT_EQ(starts, 1);
}

// The user's double click on a list line selects it and notifies; a change
// notification comes with the selection, a double click on empty space or
// from code gives none.
TEST_F(DialogTest, ListDoubleClickSelectsTheLineAndNotifies)
{
    CheckedDialog dialog;
    for (const char* line : {"Section 1", "Section 2", "Section 3"})
        dialog.addString(IdList, line);
    std::vector<int> chosen;
    dialog.onDoubleClick(IdList, [&] { chosen.push_back(dialog.selectedIndex(IdList)); });
    dialog.showModeless();
    guitest::runFor(std::chrono::milliseconds(50));
    auto* list = guitest::widgetOf(dialog.handle())->findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    auto mouse = [&](QEvent::Type type, QPoint at) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &event);
    };
    auto doubleClickAt = [&](QPoint at) {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease})
            mouse(type, at);
    };
    doubleClickAt(list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(chosen, std::vector<int>{1});
    doubleClickAt(QPoint(list->viewport()->width() - 2, list->viewport()->height() - 2));   // below the lines
    EXPECT_EQ(chosen, std::vector<int>{1});

    dialog.doubleClickItem(IdList, 2);
    EXPECT_EQ(chosen, (std::vector<int>{1, 2}));
    dialog.doubleClickItem(IdList, 7);   // no such line
    EXPECT_EQ(chosen.size(), 2u);
    dialog.closeDialog(IDCANCEL);
}

// The window that owns a dialog may go first and take the dialog's window
// and controls with it: the dialog then counts as closed, its calls do
// nothing, and it ends harmlessly.
TEST_F(DialogTest, OwnerGoingFirstLeavesTheDialogClosedAndHarmless)
{
    auto owner = std::make_unique<Window>();
    CheckedDialog dialog(owner->handle());
    dialog.showModeless();
    ASSERT_TRUE(dialog.isOpen());
    owner.reset();
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_FALSE(dialog.hasControl(IdName));
    dialog.setText(IdName, "48000");
    EXPECT_EQ(dialog.text(IdName), "");
    dialog.click(IDOK);
    dialog.setCaption("Gone");
    EXPECT_EQ(dialog.execute(), IDCANCEL);
    EXPECT_EQ(dialog.validations, 0);
}

// A memo whose Enter goes to the dialog: Enter presses the default button
// and breaks no line; the typing limit stops typing but keeps a longer text
// set by the program.
TEST_F(DialogTest, MemoEnterPressesTheDefaultButton)
{
    static const ControlTemplate controls[] = {
        {IdName, ControlKind::Edit, 5, 5, 120, 40, "", CsMultiline | CsEnterToParent},
        {IDOK, ControlKind::DefaultButton, 5, 50, 40, 14, "OK"},
        {IDCANCEL, ControlKind::Button, 50, 50, 40, 14, "Cancel"},
    };
    static const DialogTemplate memoTemplate{"MEMO", "Memo", 130, 70, "", 8, controls};
    Dialog dialog(memoTemplate);
    dialog.setTextLimit(IdName, 5);
    auto type = [&](int key, const QString& text) {
        auto* memo = guitest::widgetOf(dialog.handle())->findChild<QPlainTextEdit*>();
        ASSERT_NE(memo, nullptr);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(memo, &press);
    };
    const int result = runWith(dialog, {
        [&] {
            for (QChar c : QString("abcdefg"))
                type(c.unicode(), QString(c));
        },
        [&] {
            EXPECT_EQ(dialog.text(IdName), "abcde");
            dialog.setText(IdName, "a longer text");
            EXPECT_EQ(dialog.text(IdName), "a longer text");
            type(Qt::Key_Return, "\r");
        },
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.text(IdName), "a longer text");
}

// Shown inside an MDI client the dialog sits in a frame of the client's
// area: minimised and shown again it is restored; closing it hides it, and
// it shows again. A stay-on-top dialog keeps that flag.
TEST_F(DialogTest, ModelessInsideTheMdiClientAndStayingOnTop)
{
    MdiClient client;
    QWidget* area = guitest::widgetOf(client.handle());
    area->resize(600, 400);
    area->show();
    CheckedDialog dialog(client.handle());
    dialog.setStayOnTop(true);
    EXPECT_TRUE(dialog.staysOnTop());
    dialog.setStayOnTop(false);
    EXPECT_FALSE(dialog.staysOnTop());

    dialog.showInside(client.handle());
    guitest::runFor(std::chrono::milliseconds(30));
    EXPECT_TRUE(dialog.isOpen());
    EXPECT_TRUE(area->isAncestorOf(guitest::widgetOf(dialog.handle())));
    dialog.minimise();
    EXPECT_TRUE(dialog.isMinimised());
    dialog.showInside(client.handle());
    EXPECT_FALSE(dialog.isMinimised());
    dialog.click(IDCANCEL);
    EXPECT_FALSE(dialog.isOpen());
    dialog.showInside(client.handle());
    EXPECT_TRUE(dialog.isOpen());
    EXPECT_EQ(dialog.text(IdName), "1000");
}

// Focus moves between controls are reported to the control's handler; the
// whole window losing and regaining the focus is not.
TEST_F(DialogTest, FocusMovesAreReported)
{
    CheckedDialog dialog;
    std::vector<std::string> heard;
    dialog.onFocus(IdName, [&](bool gained) { heard.push_back(gained ? "in" : "out"); });
    dialog.showModeless();
    QWidget* window = guitest::widgetOf(dialog.handle());
    window->activateWindow();
    QApplication::setActiveWindow(window);
    guitest::runFor(std::chrono::milliseconds(30));
    dialog.setFocus(IdList);
    guitest::runFor(std::chrono::milliseconds(10));
    heard.clear();
    dialog.setFocus(IdName);
    dialog.setFocus(IdCombo);
    guitest::runFor(std::chrono::milliseconds(10));
    EXPECT_EQ(heard, (std::vector<std::string>{"in", "out"}));

    dialog.setFocus(IdName);
    heard.clear();
    Window other;
    other.show();
    QApplication::setActiveWindow(guitest::widgetOf(other.handle()));
    QApplication::setActiveWindow(window);
    guitest::runFor(std::chrono::milliseconds(10));
    EXPECT_EQ(heard, std::vector<std::string>{});
    dialog.onFocus(IdName, nullptr);
    dialog.setFocus(IdCombo);
    EXPECT_EQ(heard, std::vector<std::string>{});
    dialog.closeDialog(IDCANCEL);
}

TEST_F(DialogTest, DialogIsGrabbedToAPng)
{
    CheckedDialog dialog;
    dialog.addString(IdList, "Sound card");
    dialog.setCheck(IdFast, 1);
    dialog.showModeless();
    guitest::runFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(grabWindowToPng(dialog.handle(), std::string(VELMORA_BUILD_DIR) + "/platform_gui_dialog.png"));
    dialog.closeDialog(IDCANCEL);
    EXPECT_FALSE(dialog.isOpen());
}

} // namespace
