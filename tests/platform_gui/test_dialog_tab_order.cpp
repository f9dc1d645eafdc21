// Tab through a dialog or a property sheet as the desktop delivers the key
// to the active window: the fields in reading order (a group box's controls
// together, a button beside its field with it), then the dialog's command
// buttons, whatever order the template declares them in; a modeless dialog
// takes the focus when it is shown.
#include "GuiTestSupport.h"

#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/Window.h"
#include "tests/support/DialogKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plat;

namespace {

enum : int { IdFolder = 101, IdBrowse = 102, IdSearch = 103, IdSub = 104, IdFirst = 105, IdAll = 106, IdOne = 107 };

// Declared as a form may declare them: the buttons first, the check boxes last.
const ControlTemplate kBelow[] = {
    {NoControlId, ControlKind::GroupBox, 6, 4, 228, 36, "Location"},
    {IdFolder, ControlKind::Edit, 12, 18, 160, 12, "folder"},
    {IdBrowse, ControlKind::Button, 178, 17, 50, 14, "Browse"},
    {IDOK, ControlKind::DefaultButton, 60, 82, 50, 14, "Ok"},
    {IDCANCEL, ControlKind::Button, 130, 82, 50, 14, "Cancel"},
    {IdSearch, ControlKind::CheckBox, 12, 48, 160, 10, "Search"},
    {IdSub, ControlKind::CheckBox, 12, 62, 160, 10, "Sub Folders"},
};
// The command buttons in a column right of the fields, declared first.
const ControlTemplate kRight[] = {
    {IDOK, ControlKind::DefaultButton, 152, 8, 50, 14, "OK"},
    {IDCANCEL, ControlKind::Button, 152, 26, 50, 14, "Cancel"},
    {IdAll, ControlKind::RadioButton, 10, 10, 130, 10, "All", CsGroup},
    {IdOne, ControlKind::RadioButton, 10, 24, 130, 10, "One"},
    {NoControlId, ControlKind::Static, 22, 42, 22, 8, "First"},
    {IdFirst, ControlKind::Edit, 46, 40, 26, 12, ""},
};
const DialogTemplate kBelowTemplate{"BELOW", "Below", 240, 104, "", 8, kBelow};
const DialogTemplate kRightTemplate{"RIGHT", "Right", 212, 60, "", 8, kRight};

class DialogTabOrder : public ::testing::Test {
protected:
    Application app_{0, nullptr, "Tab Order Test"};
};

TEST_F(DialogTabOrder, FieldsInReadingOrderThenTheCommandButtons)
{
    const struct {
        const DialogTemplate* dialogTemplate;
        std::string first;
        std::vector<std::string> walk;
    } cases[] = {
        {&kBelowTemplate, "edit folder", {"Browse", "Search", "Sub Folders", "Ok", "Cancel", "edit folder"}},
        {&kRightTemplate, "All", {"edit ", "OK", "Cancel", "All"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialogTemplate->caption);
        // Another window is active before: the dialog takes the focus from it.
        Window other;
        other.show();
        QApplication::setActiveWindow(guitest::widgetOf(other.handle()));
        guitest::runFor(std::chrono::milliseconds(20));
        Dialog dialog(*c.dialogTemplate);
        dialog.setCheck(IdAll, 1);
        dialog.showModeless();
        ASSERT_TRUE(guitest::runUntil([&] { return QApplication::activeWindow() == guitest::widgetOf(dialog.handle()); }));
        // The first field has the focus (a radio group's checked button).
        EXPECT_EQ(dialogkeys::FocusName(QApplication::focusWidget()), c.first);
        EXPECT_EQ(dialogkeys::FocusNames(dialogkeys::TabWalk(static_cast<int>(c.walk.size()))), c.walk);
        dialog.closeDialog(IDCANCEL);
    }
}

enum : int { IdLevel = 201, IdMode = 202 };
const ControlTemplate kPageControls[] = {
    {NoControlId, ControlKind::Static, 7, 9, 60, 8, "Trigger level"},
    {IdLevel, ControlKind::Edit, 70, 7, 50, 12, "5"},
    {IdMode, ControlKind::CheckBox, 7, 30, 100, 10, "Adaptive"},
};
const DialogTemplate kPage{"PAGE", "Levels", 160, 60, "", 8, kPageControls};

// The sheet's buttons come after the page's fields, for each page added.
TEST_F(DialogTabOrder, ASheetsButtonsComeAfterThePagesFields)
{
    PropertyPage first(kPage, "First"), second(kPage, "Second");
    PropertySheet sheet("Sheet");
    sheet.addPage(first);
    sheet.addPage(second);
    std::vector<std::string> walk;
    QTimer::singleShot(0, [&] {
        guitest::runUntil([] { return QApplication::activeModalWidget() && QApplication::focusWidget(); });
        // From the tab bar: the first page's fields, then the buttons.
        QApplication::activeModalWidget()->findChild<QTabBar*>()->setFocus();
        walk = dialogkeys::FocusNames(dialogkeys::TabWalk(5));
        sheet.pressButton(IDCANCEL);
    });
    sheet.execute();
    // Apply stays disabled until a page changes something: Tab passes it.
    EXPECT_EQ(walk, (std::vector<std::string>{"edit 5", "Adaptive", "OK", "Cancel", "Help"}));
}

} // namespace
