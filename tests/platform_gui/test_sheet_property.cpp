// Property sheets: pages from templates, set up when first shown, a page
// whose validation refuses stays, OK/Apply/Cancel/Help, modal run; sheet,
// pages and the owning window ending in any order; a sheet wide enough for
// every tab's whole name.
#include "GuiTestSupport.h"

#include "platform/core/Seams.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QDialog>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace plat;

namespace {

// IdLevel is found only in the level template and IdOn only in the switch template. LevelPage
// serves both and tells them apart by asking for IdLevel.
enum : int { IdLevel = 201, IdOn = 202, IdDefaults = 203 };

const ControlTemplate kLevelControls[] = {
    {NoControlId, ControlKind::Static, 7, 9, 60, 8, "Trigger level"},
    {IdLevel, ControlKind::Edit, 70, 7, 50, 12, ""},
    {IdDefaults, ControlKind::Button, 7, 30, 50, 14, "&Defaults"},
};
const ControlTemplate kSwitchControls[] = {
    {IdOn, ControlKind::CheckBox, 7, 7, 100, 10, "Detection on"},
};
const DialogTemplate kLevelPage{"LEVELPAGE", "Levels", 160, 60, "", 8, kLevelControls};
const DialogTemplate kSwitchPage{"SWITCHPAGE", "Switches", 160, 60, "", 8, kSwitchControls};

// One log for all pages, so that the order of calls across pages can be compared as a single list.
// It outlives a test and has to be cleared before each use.
std::vector<std::string> g_log;

// Accepts leaving only with a positive level; can be told to refuse apply.
class LevelPage : public PropertyPage {
public:
    // The title is given where several pages share one template and still need tab names of their
    // own.
    LevelPage(const DialogTemplate& t, std::string name, const std::string& title = {})
        : PropertyPage(t, title), name_(std::move(name))
    {
    }
    void setupWindow() override
    {
        g_log.push_back(name_ + " setup");
        // A level that canLeave() accepts, so a page that nobody edits does not hold the sheet
        // back.
        if (hasControl(IdLevel)) setText(IdLevel, "5");
    }
    bool canLeave() override
    {
        g_log.push_back(name_ + " leave");
        // atoi gives 0 for empty text or text without a number, so these are refused along with
        // zero and negative levels. A page without the level control lets go every time.
        return !hasControl(IdLevel) || std::atoi(text(IdLevel).c_str()) > 0;
    }
    bool apply() override
    {
        // Logged before the answer is given, so a refused apply shows in the log as well.
        g_log.push_back(name_ + " apply");
        return !refuseApply;
    }
    void cancelled() override { g_log.push_back(name_ + " cancelled"); }
    void help() override { g_log.push_back(name_ + " help"); }
    void buttonClicked(int id) override
    {
        if (id == IdDefaults) {
            setText(IdLevel, "7");
            // The page has to report the change itself; this is what enables the sheet's Apply
            // button.
            setModified();
        }
    }
    bool refuseApply = false;

private:
    std::string name_;
};

// The pages belong to the fixture and the sheet only refers to them. The sheet is declared last
// and therefore ends first, while its pages still exist.
class PropertySheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        sheet.addPage(levels);
        sheet.addPage(switches);
        sheet.addPage(unseen);
    }

    LevelPage levels{kLevelPage, "levels"};
    LevelPage switches{kSwitchPage, "switches"};
    // No test selects this page, so its name must not turn up in any expected log: OK, Apply and
    // Cancel pass over a page that was not set up.
    LevelPage unseen{kSwitchPage, "unseen"};
    PropertySheet sheet{"Detection Settings"};
};

} // namespace

TEST_F(PropertySheetTest, RefusedValidationKeepsThePage)
{
    sheet.showModeless();
    EXPECT_EQ(sheet.pageCount(), 3);
    EXPECT_EQ(sheet.currentPage(), 0);
    EXPECT_EQ(levels.text(IdLevel), "5");
    // Opening sets up the first page alone; the others wait until they are selected.
    EXPECT_FALSE(switches.isSetUp());

    levels.setText(IdLevel, "-3");
    EXPECT_FALSE(sheet.selectPage(1));
    EXPECT_EQ(sheet.currentPage(), 0);
    EXPECT_FALSE(switches.isSetUp());
    sheet.pressButton(IDOK);
    EXPECT_TRUE(sheet.isOpen()) << "OK is refused by the current page too";

    levels.setText(IdLevel, "12");
    EXPECT_TRUE(sheet.selectPage(1));
    EXPECT_TRUE(switches.isSetUp());
    // The three leaves are the refused change of page, the refused OK and the change that went
    // through at level 12. The second page is set up only after the third.
    const std::vector<std::string> expected{"levels setup", "levels leave", "levels leave", "levels leave",
                                            "switches setup"};
    EXPECT_EQ(g_log, expected);

    QWidget* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Detection Settings") shown = w;
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->grab().save(QString(VELMORA_BUILD_DIR) + "/platform_gui_property_sheet.png"));
    sheet.pressButton(IDCANCEL);
}

TEST_F(PropertySheetTest, OkAppliesThePagesSetUpInOrderAndApplyStaysOpen)
{
    sheet.showModeless();
    EXPECT_FALSE(sheet.isApplyEnabled());
    levels.click(IdDefaults);
    EXPECT_TRUE(sheet.isApplyEnabled());
    ASSERT_TRUE(sheet.selectPage(1));

    // Drops the entries for setup and for the change of page, so that the list below starts with
    // the Apply button.
    g_log.clear();
    sheet.pressButton(PropertySheet::ApplyButtonId);
    EXPECT_TRUE(sheet.isOpen());
    EXPECT_FALSE(sheet.isApplyEnabled());
    sheet.pressButton(PropertySheet::HelpButtonId);

    // The refusing page is not the current one: the second page agrees to be left, and the sheet
    // then has to go back to the first.
    levels.refuseApply = true;
    sheet.pressButton(IDOK);
    EXPECT_TRUE(sheet.isOpen());
    EXPECT_EQ(sheet.currentPage(), 0) << "the page that refused is shown";

    levels.refuseApply = false;
    sheet.pressButton(IDOK);
    EXPECT_FALSE(sheet.isOpen());
    EXPECT_EQ(sheet.result(), IDOK);
    // Apply asks the current page, then applies both pages, and Help adds one entry. The refused
    // OK stops at the first page, so the second is not applied that time. The last OK asks the
    // first page, which is now current, and applies both.
    const std::vector<std::string> expected{
        "switches leave", "levels apply", "switches apply", "switches help", "switches leave", "levels apply",
        "levels leave", "levels apply", "switches apply"};
    EXPECT_EQ(g_log, expected);
    // The edit's text can still be read after the sheet has closed.
    EXPECT_EQ(levels.text(IdLevel), "7");
}

TEST_F(PropertySheetTest, RunsModallyAndCancelAppliesNothing)
{
    // Queued beforehand because execute() does not return until the sheet closes; the timer fires
    // inside its modal event loop.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(sheet.isOpen());
        EXPECT_TRUE(QApplication::activeModalWidget() != nullptr);
        QApplication::activeModalWidget()->close();   // the title bar's close is Cancel
    });
    EXPECT_EQ(sheet.execute(), IDCANCEL);
    // The second page was not set up and so is not told of the cancelling either.
    const std::vector<std::string> expected{"levels setup", "levels cancelled"};
    EXPECT_EQ(g_log, expected);

    QTimer::singleShot(0, [&] { sheet.pressButton(IDOK); });
    // The same sheet runs a second time, and the result of the first run does not stick.
    EXPECT_EQ(sheet.execute(), IDOK);
}

namespace {

// Looks for a visible top-level widget whose title matches exactly, and gives null if there is
// none, which callers have to check.
QWidget* shownSheet(const char* caption)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == caption) return w;
    return nullptr;
}

} // namespace

// Whichever of the sheet, its pages and the window that owns the sheet ends
// first, nothing touches what has gone: a page that ends leaves the sheet,
// a sheet that ends hands the pages their controls back, and a sheet whose
// window went with its owner counts as closed.
TEST(PropertySheetLifetime, SheetPagesAndOwnerEndInAnyOrder)
{
    enum class First { Sheet, Pages, CurrentPageWhileOpen, OwnerWindow };
    // Each round builds everything anew and ends one part first. The parts are held by unique_ptr
    // so that they can be ended in an order that scopes alone would not allow.
    for (First first : {First::Sheet, First::Pages, First::CurrentPageWhileOpen, First::OwnerWindow}) {
        SCOPED_TRACE(int(first));
        g_log.clear();
        auto owner = std::make_unique<Window>();
        auto sheet = std::make_unique<PropertySheet>("Detection Settings", owner->handle());
        auto levels = std::make_unique<LevelPage>(kLevelPage, "levels");
        auto switches = std::make_unique<LevelPage>(kSwitchPage, "switches");
        sheet->addPage(*levels);
        sheet->addPage(*switches);
        sheet->showModeless();
        switch (first) {
        case First::Sheet: {
            sheet.reset();
            EXPECT_EQ(levels->text(IdLevel), "5") << "the page keeps its controls";
            // The page is free to join another sheet. This one is local to the case, so it ends
            // before the page does further down.
            PropertySheet again("Again");
            again.addPage(*levels);
            again.showModeless();
            EXPECT_EQ(again.pageCount(), 1);
            EXPECT_EQ(levels->sheet(), &again);
            again.pressButton(IDOK);
            EXPECT_EQ(again.result(), IDOK);
            break;
        }
        case First::Pages:
            levels.reset();
            switches.reset();
            EXPECT_EQ(sheet->pageCount(), 0);
            // A sheet that has lost all its pages has nobody left to refuse, so OK closes it.
            sheet->pressButton(IDOK);
            EXPECT_FALSE(sheet->isOpen());
            break;
        case First::CurrentPageWhileOpen:
            levels.reset();
            EXPECT_EQ(sheet->pageCount(), 1);
            // The index stays 0 but now means the second page, which moved up and has to be set up
            // on the spot because it was not shown before.
            EXPECT_EQ(sheet->currentPage(), 0);
            EXPECT_TRUE(switches->isSetUp()) << "the page shown instead is set up";
            // The remaining page must still reach its sheet after its neighbour has left.
            switches->setModified();
            EXPECT_TRUE(sheet->isApplyEnabled());
            sheet->pressButton(IDOK);
            EXPECT_EQ(sheet->result(), IDOK);
            break;
        case First::OwnerWindow:
            owner.reset();
            EXPECT_FALSE(sheet->isOpen());
            EXPECT_FALSE(levels->hasControl(IdLevel)) << "the controls went with the window";
            levels->setModified();
            EXPECT_FALSE(sheet->isApplyEnabled());
            // No timer is queued here to close a modal run, so execute() has to come back by
            // itself with a cancel.
            EXPECT_EQ(sheet->execute(), IDCANCEL);
            break;
        }
        // What is left ends now: the pages first, then the sheet, then the owner.
        levels.reset();
        // Parts that a case has ended already are null by now, and resetting them again does
        // nothing. The owner goes last, at the end of the round.
        switches.reset();
        sheet.reset();
    }
}

// A sheet is at least as wide as its tabs, each with its whole name, in
// the sheet's own font: no scroll arrows, no names cut short.
TEST(PropertySheetSize, EveryTabShowsItsWholeName)
{
    const char* const titles[] = {"First Level Trigger", "Second Level Trigger", "Hydrophone Spacing",
                                  "Forward Veto", "Click Length", "Seismic Veto", "Noise Measurement"};
    // Held by pointer so that the pages stay where they are while the vector grows, since the
    // sheet refers to them. Declared before the sheet, they also outlive it.
    std::vector<std::unique_ptr<LevelPage>> pages;
    PropertySheet sheet("Seven Tabs");
    for (const char* title : titles) {
        pages.push_back(std::make_unique<LevelPage>(kSwitchPage, title, title));
        sheet.addPage(*pages.back());
    }
    sheet.showModeless();
    QWidget* shown = shownSheet("Seven Tabs");
    ASSERT_NE(shown, nullptr);
    QTabBar* bar = shown->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    // The size hint is the room the bar asks for to show its tabs in full; a narrower bar would
    // have to scroll or shorten them.
    EXPECT_GE(bar->width(), bar->sizeHint().width());
    EXPECT_LE(bar->x() + bar->width(), shown->width());
    for (int i = 0; i < bar->count(); ++i) {
        EXPECT_EQ(bar->tabText(i).toStdString(), titles[i]);
        EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << titles[i];
    }
    // QTabBar keeps its arrows as child buttons even while they are not needed, so the check is
    // whether they are visible, not whether they exist.
    for (QToolButton* arrow : bar->findChildren<QToolButton*>())
        EXPECT_FALSE(arrow->isVisible()) << "a scroll arrow is shown";
    EXPECT_TRUE(shown->grab().save(QString(VELMORA_BUILD_DIR) + "/platform_gui_sheet_seven_tabs.png"));
    sheet.pressButton(IDCANCEL);
}
