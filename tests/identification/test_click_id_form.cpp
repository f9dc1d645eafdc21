// The click identification form on the settings it edits in place: which
// buttons each scheme enables, New (a type only when its form says OK, and
// with every code taken a form that cannot be confirmed), Up and Down (the
// order classification follows, the moved row still selected), Delete
// then Cancel (still deleted, the tables still good), OK (the real-time
// switch taken over, the tables rebuilt), and the form drawn with a few
// types and their symbols.
#include "display/PlotSymbols.h"
#include "identification/ClickIdForm.h"
#include "session/ClickIdNormal.h"
#include "session/ClickIdSettings.h"
#include "session/ClickTypeEntries.h"
#include "identification/ClickTypeForm.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "platform/ui/ListView.h"
#include "platform/ui/WindowGrab.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Drives the identification form as a user would, by selecting rows and clicking buttons, and
// compares what it shows with the settings behind it. The fixture makes its own settings_ the
// process-wide object, so the form edits the three types added in SetUp, and it installs scripted
// UI services that record message boxes. The type list changes at once with each button, while the
// per-code tables change only when they are rebuilt, so the two can differ in between. TearDown
// clears the type editor and puts the shared state back for the next test.
class ClickIdFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old pointer is kept because settings_ dies with the fixture; TearDown must put it
        // back before that.
        saved_ = std::exchange(g_ClickIdSettings, &settings_);
        answers_ = std::make_shared<plat::ScriptedAnswers>();
        previous_ = plat::installUiServices(answers_);
        Add("Sperm whale", 1, SymbolSquare, plat::rgb(200, 0, 0));
        Add("Porpoise", 2, SymbolTriangleUp, plat::rgb(0, 0, 200));
        Add("Dolphin", 3, SymbolDiamond, plat::rgb(0, 150, 0));
        // The tables are built only after the three types are in the list. Without this, the
        // lookup of a deleted type after Cancel would find nothing.
        settings_.BuildCodeTables();
    }
    void TearDown() override
    {
        // The editor is static and the tests' lambdas capture locals by reference, so one left
        // installed would refer to variables that are gone.
        TClickIdentification::SetTypeEditor({});
        plat::installUiServices(previous_);
        g_ClickIdSettings = saved_;
        g_TriggerParams = TriggerParams{};
    }
    void Add(const char* name, std::uint8_t code, int symbol, std::uint32_t colour)
    {
        auto type = std::make_shared<TClickIdNormal>();
        type->Type = name;
        type->Code = code;
        type->Symbol = symbol;
        type->Colour = colour;
        settings_.normalTypes.push_back(type);
    }
    std::vector<std::string> Rows(TClickIdentification& form)
    {
        // Reads the list on screen, as name and code in one string such as "Porpoise 2"; Names
        // reads the settings instead.
        plat::ListView list(form, TClickIdentification::SpeciesList);
        std::vector<std::string> rows;
        for (int r = 0; r < list.count(); ++r)
            rows.push_back(list.itemText(r, 0) + " " + list.itemText(r, 1));
        return rows;
    }
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const auto& type : settings_.normalTypes)
            names.push_back(type->Type);
        return names;
    }

    TClickIdSettings settings_{TClickIdSettings::NoFiles{}};
    TClickIdSettings* saved_ = nullptr;
    std::shared_ptr<plat::ScriptedAnswers> answers_;
    std::shared_ptr<plat::UiServices> previous_;
};

TEST_F(ClickIdFormTest, EachSchemeEnablesItsButtons)
{
    using F = TClickIdentification;
    // Scheme 2 shows no rows although three types exist, because they belong to the list of scheme
    // 1. Edit is enabled in both of these schemes, New and Delete only in scheme 1.
    const struct {
        int scheme;
        bool matlab, newDelete, edit;
        std::size_t rows;
    } cases[] = {{0, false, false, false, 0}, {1, false, true, true, 3}, {2, true, false, true, 0}};
    TClickIdentification form(0);
    form.showModeless();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scheme);
        form.setSelectedIndex(F::idScheme, c.scheme);
        form.idSchemeChange();
        EXPECT_EQ(settings_.idScheme, static_cast<std::uint32_t>(c.scheme));
        EXPECT_EQ(form.isEnabled(F::matlabBrowse), c.matlab);
        EXPECT_EQ(form.isEnabled(F::matlabFunction), c.matlab);
        EXPECT_EQ(form.isEnabled(F::newButton), c.newDelete);
        EXPECT_EQ(form.isEnabled(F::deleteButton), c.newDelete);
        EXPECT_EQ(form.isEnabled(F::editButton), c.edit);
        EXPECT_EQ(Rows(form).size(), c.rows);
    }
    form.closeDialog(plat::IDCANCEL);
    // The loop's last choice, 2, was written to the settings when it was made, not on OK.
    EXPECT_EQ(settings_.idScheme, 2u) << "Cancel undoes nothing";
}

TEST_F(ClickIdFormTest, UpAndDownReorderAndKeepTheSelection)
{
    using F = TClickIdentification;
    TClickIdentification form(0);
    form.showModeless();
    plat::ListView list(form, F::SpeciesList);
    list.clickItem(0);
    EXPECT_FALSE(form.isEnabled(F::upButton));
    EXPECT_TRUE(form.isEnabled(F::downButton));
    // Sperm whale starts at row 0 and goes to 1, then 2, where Down is disabled; Up then brings it
    // back to 1. Each click acts on the row that the previous one left selected.
    form.click(F::downButton);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Porpoise", "Sperm whale", "Dolphin"}));
    EXPECT_EQ(list.selectedIndex(), 1);
    form.click(F::downButton);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Porpoise", "Dolphin", "Sperm whale"}));
    EXPECT_EQ(list.selectedIndex(), 2);
    EXPECT_FALSE(form.isEnabled(F::downButton));
    form.click(F::upButton);
    // Codes travel with their types and are not renumbered by position.
    EXPECT_EQ(Rows(form), (std::vector<std::string>{"Porpoise 2", "Sperm whale 1", "Dolphin 3"}));
    EXPECT_EQ(list.selectedIndex(), 1);
    form.closeDialog(plat::IDCANCEL);
}

TEST_F(ClickIdFormTest, NewAddsATypeOnlyOnOk)
{
    using F = TClickIdentification;
    std::vector<int> codesOffered;
    // Captured by reference, so the same editor refuses the first New and accepts the second.
    bool confirm = false;
    TClickIdentification::SetTypeEditor([&](plat::WindowHandle, TClickIdNormal& type) {
        codesOffered.push_back(type.Code);
        type.Type = "Beaked whale";
        type.Symbol = SymbolStar;
        return confirm;
    });
    TClickIdentification form(0);
    form.showModeless();
    form.click(F::newButton);
    EXPECT_EQ(settings_.normalTypes.size(), 3u);
    confirm = true;
    form.click(F::newButton);
    // Codes 1 to 3 are taken, so 4 is offered. It is offered again because the refused type never
    // entered the list.
    EXPECT_EQ(codesOffered, (std::vector<int>{4, 4}));
    EXPECT_EQ(Rows(form).back(), "Beaked whale 4");
    plat::ListView list(form, F::SpeciesList);
    EXPECT_EQ(list.itemImage(3), 3);
    form.closeDialog(plat::IDCANCEL);
}

// With every code 1..254 taken New offers code 0, which the type form
// refuses: no type can stand for unclassified clicks.
TEST_F(ClickIdFormTest, WithEveryCodeTakenTheNewTypeCannotBeConfirmed)
{
    // Together with codes 1 to 3 from the fixture this makes 254 types.
    for (int code = 4; code <= 254; ++code)
        Add(("Type " + std::to_string(code)).c_str(), static_cast<std::uint8_t>(code), SymbolCircle, 0);
    bool refused = false;
    TClickIdentification::SetTypeEditor([&](plat::WindowHandle owner, TClickIdNormal& type) {
        // The real type form runs inside the editor, so its own check of the code decides the
        // outcome.
        TBasicClickType typeForm(owner, type);
        typeForm.showModeless();
        EXPECT_EQ(typeForm.text(IdcCode), "0");
        typeForm.setText(IdcSpeciesName, "One too many");
        typeForm.click(1);
        // Must be read before closeDialog: a form still open after the OK click is the sign of a
        // refusal.
        refused = typeForm.isOpen();
        typeForm.closeDialog(plat::IDCANCEL);
        return typeForm.result() == plat::IDOK;
    });
    TClickIdentification form(0);
    form.showModeless();
    form.click(TClickIdentification::newButton);
    EXPECT_TRUE(refused);
    ASSERT_EQ(answers_->shown().size(), 1u);
    EXPECT_EQ(answers_->shown()[0].text, "Click Code is not unique");
    EXPECT_EQ(settings_.normalTypes.size(), 254u);
    form.closeDialog(plat::IDCANCEL);
}

TEST_F(ClickIdFormTest, DeleteThenCancelStaysDeletedAndTheTablesStayGood)
{
    using F = TClickIdentification;
    {
        // The block destroys the form before the settings are checked, so the result does not
        // depend on a living form.
        TClickIdentification form(0);
        form.showModeless();
        plat::ListView(form, F::SpeciesList).clickItem(1);
        form.click(F::deleteButton);
        EXPECT_EQ(Rows(form), (std::vector<std::string>{"Sperm whale 1", "Dolphin 3"}));
        form.closeDialog(plat::IDCANCEL);
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"Sperm whale", "Dolphin"}));
    // The tables were not rebuilt: they still hold the deleted type, alive.
    ASSERT_NE(settings_.GetType(2), nullptr);
    EXPECT_EQ(settings_.GetType(2)->Type, "Porpoise");
    EXPECT_EQ(settings_.GetSymbol(2), static_cast<std::uint32_t>(SymbolTriangleUp));
}

TEST_F(ClickIdFormTest, OkTakesTheRealTimeSwitchAndRebuildsTheTables)
{
    using F = TClickIdentification;
    TClickIdentification form(0);
    form.showModeless();
    EXPECT_EQ(form.check(F::runRealTime), 0);
    // Row 2 is Dolphin, code 3, whose table entry has to vanish on OK.
    plat::ListView(form, F::SpeciesList).clickItem(2);
    form.click(F::deleteButton);
    form.setCheck(F::runRealTime, 1);
    EXPECT_EQ(g_TriggerParams.classifyNewClicks, 0) << "only OK takes it";
    form.click(1);
    EXPECT_FALSE(form.isOpen());
    EXPECT_EQ(g_TriggerParams.classifyNewClicks, 1);
    // After Cancel a deleted type could still be looked up; after OK it cannot, because the tables
    // were rebuilt from the shortened list.
    EXPECT_EQ(settings_.GetType(3), nullptr);
}

TEST_F(ClickIdFormTest, PictureWithAFewTypesAndTheirSymbols)
{
    g_TriggerParams.classifyNewClicks = 1;
    TClickIdentification form(0);
    form.showModeless();
    plat::ListView list(form, TClickIdentification::SpeciesList);
    ASSERT_EQ(list.count(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(list.itemImage(row), row);
    list.clickItem(1);
    // Only the success of the grab is checked, and no pixels are compared. Row 1 is selected
    // beforehand, so the picture includes a selected row.
    EXPECT_TRUE(plat::grabWindowToPng(form.handle(), std::string(VELMORA_BUILD_DIR) + "/click_id_form.png"));
    form.closeDialog(plat::IDCANCEL);
}

} // namespace
