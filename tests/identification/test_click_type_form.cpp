// The click type form and its one validating step: what CheckAndStore
// refuses (always with a message naming the field, which gets the focus)
// and what it stores, names and codes that could not be stored safely
// refused (another type's name in any letter case, ']' or a line break,
// code 0 or beyond a byte), the use boxes' enabling, the symbol menu and
// the colour redrawing the preview, and the form drawn with realistic
// values.
#include "acquisition/windows/PageValidationControls.h"
#include "display/PlotSymbols.h"
#include "session/ClickIdNormal.h"
#include "session/ClickIdSettings.h"
#include "session/ClickTypeEntries.h"
#include "identification/ClickTypeForm.h"
#include "platform/core/Seams.h"
#include "platform/ui/PictureControl.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/WindowGrab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Settings of scheme 1 with the types "Sperm whale" (code 5) and
// "Porpoise" (code 7), installed while the object lives.
class ScopedTypes {
public:
    // The settings member is declared before saved_ and so is already built when its address goes
    // into the global pointer. The destructor puts the old pointer back before the members are
    // destroyed, so the global does not point at dead settings.
    ScopedTypes() : saved_(std::exchange(g_ClickIdSettings, &settings)) {}
    ~ScopedTypes() { g_ClickIdSettings = saved_; }
    TClickIdNormal& Add(const char* name, std::uint8_t code)
    {
        // The list holds shared pointers, so the reference returned stays good when a later Add
        // makes the vector grow; the fixture relies on this for porpoise_. Name and code go in
        // unchecked, and a test has to keep them unique itself.
        auto type = std::make_shared<TClickIdNormal>();
        type->Type = name;
        type->Code = code;
        settings.normalTypes.push_back(type);
        return *type;
    }
    TClickIdSettings settings{TClickIdSettings::NoFiles{}};

private:
    TClickIdSettings* saved_;
};

// Both types are in the settings the form's entries are checked against: "Sperm whale" and code 5
// are there to clash with, while porpoise_ is the type being edited and must not clash with
// itself.
class CheckAndStoreTest : public ::testing::Test {
protected:
    CheckAndStoreTest()
    {
        types_.Add("Sperm whale", 5);
        porpoise_ = &types_.Add("Porpoise", 7);
        // Marks for the tests: testF1 shows whether the energy fields were read, the selection
        // puts that group in use so that they are, and highPass shows whether the filter was
        // touched.
        porpoise_->testF1 = 100000;
        porpoise_->cutSelection = TestEnergyBands;
        porpoise_->FiltParms.highPass = 1234;
    }
    ScopedTypes types_;
    TClickIdNormal* porpoise_ = nullptr;
};

TEST_F(CheckAndStoreTest, RefusalsWithTheirMessagesLeaveTheTypeAsItWas)
{
    // Each row types one bad entry into an otherwise valid form, so the box can only come from
    // that field. Entries that cannot be read as numbers give a box without a caption, hence the
    // texts that start with '|'.
    const struct {
        int id;
        const char* typed;
        std::string box;   // "caption|text"
    } cases[] = {
        {IdcSpeciesName, "", "Error|Click types must be given a name"},
        {IdcSpeciesName, "  ", "Error|Click types must be given a name"},
        {IdcSpeciesName, "sperm WHALE", "Error|Another click type already has this name"},
        {IdcSpeciesName, "Sperm whale ", "Error|Another click type already has this name"},
        {IdcSpeciesName, "Beaked]", "Error|Click type names may not hold ']' or line breaks"},
        {IdcSpeciesName, "Beaked\nwhale", "Error|Click type names may not hold ']' or line breaks"},
        {IdcCode, "5", "Error|Click Code is not unique"},
        {IdcCode, "261", "Error|Code = 261: click codes go from 0 to 255"},   // not 5, its low 8 bits
        {IdcCode, "0", "Error|Click Code is not unique"},
        {IdcCode, "256", "Error|Code = 256: click codes go from 0 to 255"},
        {IdcCode, "300", "Error|Code = 300: click codes go from 0 to 255"},
        {IdcCode, "-1", "Error|Code = -1: click codes go from 0 to 255"},
        {IdcCode, "abc", "|'abc' is not a valid integer value"},
        {IdcCode, "0x10", "|'0x10' is not a valid integer value"},
        {IdcCode, "7.5", "|'7.5' is not a valid integer value"},
        {IdcCode, "+-9", "|'+-9' is not a valid integer value"},
        // The energy group is in use: an unreadable number is named.
        {IdcTestFreq1, "abc", "|Test band: 'abc' is not a number"},
        {IdcTestFreq1, "nan", "|Test band: 'nan' is not a number"},
        {IdcTestFreq1, "inf", "|Test band: 'inf' is not a number"},
        {IdcTestFreq1, "0x10", "|Test band: '0x10' is not a number"},
        {IdcTestFreq1, "12abc", "|Test band: '12abc' is not a number"},
        {IdcTestFreq1, "1e999", "|Test band: '1e999' is not a number"},
        {IdcTestFreq1, "+-12", "|Test band: '+-12' is not a number"},
        {IdcExclEng2_2, "x", "|Control Band 2: 'x' is not a number"},
        {IdcEnergyDifference, "", "|Minimum difference between test and exclusion bands: '' is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in " + std::to_string(c.id));
        // Copied before anything is typed. A refusal leaves the type alone, so each row starts
        // from the same porpoise and the order of the rows does not matter.
        const TClickIdNormal before = *porpoise_;
        PageInput in = ShowClickType(*porpoise_);
        in.type(c.id, c.typed);
        const StoreResult result = CheckAndStore(in, {SymbolSquare, 0x00FF00}, *porpoise_, types_.settings);
        EXPECT_FALSE(result.stored);
        EXPECT_EQ(result.box ? result.box->caption + "|" + result.box->text : "", c.box);
        // The field reported is the one typed into; the form moves the focus there.
        EXPECT_EQ(result.field, c.id);
        // The cast limits the comparison to the measuring limits in ClickTypeTests. Name, code and
        // symbol are therefore checked one by one below, the symbol because a square was handed in
        // with the entries.
        EXPECT_TRUE(static_cast<const ClickTypeTests&>(*porpoise_) == before);
        EXPECT_EQ(porpoise_->Type, "Porpoise");
        EXPECT_EQ(porpoise_->Code, 7);
        EXPECT_EQ(porpoise_->Symbol, 0);
    }
    // The form's entries are valid here and -1 stands for no symbol chosen, so the missing symbol
    // is the one thing left to refuse.
    const StoreResult noSymbol = CheckAndStore(ShowClickType(*porpoise_), {-1, 0}, *porpoise_, types_.settings);
    ASSERT_TRUE(noSymbol.box);
    EXPECT_EQ(noSymbol.box->text, "Click types must be given a symbol");
}

TEST_F(CheckAndStoreTest, StoredEntries)
{
    // The code and testF1 are checked in every row, so a row that changes one also shows that the
    // other stayed: typing code 255 leaves 100000, typing -3e2 stores -300 and leaves code 7.
    const struct {
        int id;
        const char* typed;
        std::uint8_t code;
        double testF1;
    } cases[] = {
        {IdcCode, "255", 255, 100000},
        {IdcCode, "1", 1, 100000},
        {IdcCode, "7", 7, 100000},          // its own code
        {IdcCode, " 9 ", 9, 100000},
        {IdcTestFreq1, "2500.5", 7, 2500.5},
        {IdcTestFreq1, "-3e2", 7, -300},
        {IdcTestFreq1, " 12 ", 7, 12},
        {IdcMeanSum0, "abc", 7, 100000},   // mean frequency not in use: never read
        {IdcClickLength0, "nan", 7, 100000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in " + std::to_string(c.id));
        // A stored entry stays in the type, so both values are put back before the form is filled;
        // otherwise the row after 255 would start with that code.
        porpoise_->Code = 7;
        porpoise_->testF1 = 100000;
        PageInput in = ShowClickType(*porpoise_);
        in.type(c.id, c.typed);
        const StoreResult result = CheckAndStore(in, {SymbolDiamond, 0x0000C0}, *porpoise_, types_.settings);
        EXPECT_TRUE(result.stored);
        EXPECT_FALSE(result.box);
        EXPECT_EQ(porpoise_->Code, c.code);
        EXPECT_EQ(porpoise_->testF1, c.testF1);
        EXPECT_EQ(porpoise_->Symbol, SymbolDiamond);
        EXPECT_EQ(porpoise_->Colour, 0x0000C0u);
        EXPECT_EQ(porpoise_->FiltParms.highPass, 1234) << "the filter is the filter editor's";
    }
}

TEST_F(CheckAndStoreTest, UseBoxesSayWhatIsReadAndStored)
{
    PageInput in = ShowClickType(*porpoise_);
    // Energy goes off and peak frequency on, so the two groups trade places: what is typed for the
    // first must be passed over, what is typed for the second must be stored.
    in.setCheck(IdcUseEnergy, false);
    in.setCheck(IdcUsePeakFrequency, true);
    in.setCheck(IdcUseLength, false);
    in.type(IdcSpectrumSmooth, "7");      // disabled on screen, still read
    in.type(IdcFreqSel1, "15000");
    in.type(IdcTestFreq1, "1");           // energy not in use
    in.type(IdcLengthThreshold, "-9");    // no length measure in use
    ASSERT_TRUE(CheckAndStore(in, {SymbolCircle, 0}, *porpoise_, types_.settings).stored);
    // An exact comparison: the energy bit that the fixture set has to be gone, not just joined by
    // the new one.
    EXPECT_EQ(porpoise_->cutSelection, TestPeakFrequency);
    EXPECT_EQ(porpoise_->lengthSpectrumSmooth, 7);
    EXPECT_EQ(porpoise_->PeakFrequencyRange1, 15000);
    EXPECT_EQ(porpoise_->testF1, 100000);
    // Neither the fixture nor this test sets the threshold, so -6 is the value a new type starts
    // with, and the typed -9 was not taken.
    EXPECT_EQ(porpoise_->LengthThresholdDB, -6.0);
    EXPECT_EQ(porpoise_->useLength, 1) << "kept: the energy group is not in use";

    // Worked out from the form's entries, not from the type just stored; changing a box in the
    // input is enough to get a different answer.
    const auto enabled = ClickTypeEnabling(in);
    const auto on = [&enabled](int id) {
        // A control missing from the list counts as off. The true checks below thus prove that it
        // is listed and enabled, the false ones that it is not listed as enabled.
        const auto it = std::find_if(enabled.begin(), enabled.end(), [id](const auto& e) { return e.first == id; });
        return it != enabled.end() && it->second;
    };
    EXPECT_TRUE(on(IdcFreqSel1));
    EXPECT_TRUE(on(IdcPlotPeakFreq));
    EXPECT_FALSE(on(IdcSpectrumSmooth));
    EXPECT_FALSE(on(IdcTestFreq1));
    EXPECT_FALSE(on(IdcUseLength));
    EXPECT_FALSE(on(IdcLengthThreshold));
    in.setCheck(IdcUseLength, true);   // the length measure follows "Use Length" too
    EXPECT_TRUE(std::find(ClickTypeEnabling(in).begin(), ClickTypeEnabling(in).end(),
                          std::make_pair(int(IdcLengthThreshold), true)) != ClickTypeEnabling(in).end());
}

TEST_F(CheckAndStoreTest, NumbersAreShownInTheirFormats)
{
    // Values picked for their rounding: 6 gains a decimal, 1.23456 is cut to 1.235, -0.0001
    // becomes a plain 0 without a minus sign, and the half in 2500.5 goes up to 2501.
    porpoise_->EnergyDiff = 6;
    porpoise_->ClickLength0 = 0.25;
    porpoise_->ClickLength1 = 1.23456;
    porpoise_->zeroCrossingSweep1 = -0.0001;
    porpoise_->PeakWidth1 = 2500.5;
    const PageInput in = ShowClickType(*porpoise_);
    EXPECT_EQ(in.edit(IdcEnergyDifference).shown, "6.0");
    EXPECT_EQ(in.edit(IdcClickLength0).shown, "0.25");
    EXPECT_EQ(in.edit(IdcClickLength1).shown, "1.235");
    EXPECT_EQ(in.edit(IdcMaxZcSweep).shown, "0");
    EXPECT_EQ(in.edit(IdcPeakWidth1).shown, "2501");
    EXPECT_EQ(in.edit(IdcCode).shown, "7");
    // A value shown rounded and left alone keeps what it was.
    ASSERT_TRUE(CheckAndStore(in, {SymbolCircle, 0}, *porpoise_, types_.settings).stored);
    EXPECT_EQ(porpoise_->ClickLength1, 1.23456);
}

// Adds the window to the types of the base fixture. Message boxes and the colour dialog are
// answered by a script, so that no test waits for a person.
class ClickTypeFormTest : public CheckAndStoreTest {
protected:
    void SetUp() override
    {
        answers_ = std::make_shared<plat::ScriptedAnswers>();
        // Installing hands back the services in force until now; they are kept for TearDown, or
        // later tests would talk to this script.
        previous_ = plat::installUiServices(answers_);
    }
    void TearDown() override
    {
        // The chooser set by a test holds a reference to one of its local variables, so it must
        // not outlive that test.
        plat::PopupMenu::setChooser({});
        plat::installUiServices(previous_);
    }
    std::shared_ptr<plat::ScriptedAnswers> answers_;
    std::shared_ptr<plat::UiServices> previous_;
};

TEST_F(ClickTypeFormTest, SymbolMenuAndColourRedrawThePreview)
{
    porpoise_->Symbol = SymbolCircle;
    porpoise_->Colour = plat::rgb(0, 0, 200);
    TBasicClickType form(0, *porpoise_);
    // Shown without waiting for it to close, so that the test can go on to press its buttons and
    // read its picture.
    form.showModeless();
    plat::PictureControl preview(form, IdcSymbolImage);
    const plat::Size size = preview.size();
    ASSERT_GT(size.width, 4);
    // The centre is filled by the circle and by the square alike, so this pixel tells the colour
    // but not the shape; the one at (2, 2) tells the shape.
    EXPECT_EQ(preview.pixel(size.width / 2, size.height / 2), plat::rgb(0, 0, 200));

    std::vector<std::string> offered;
    // Stands in for the user's choice while the menu is open: it notes every text offered and
    // returns the id of "Square", or 0 if there is no such item.
    plat::PopupMenu::setChooser([&offered](const std::vector<plat::PopupItem>& items) {
        std::uint32_t square = 0;
        for (const auto& item : items) {
            offered.push_back(item.text);
            EXPECT_TRUE(item.images);
            if (item.text == "Square")
                square = item.id;
        }
        return square;
    });
    form.click(IdcChangeSymbol);
    // Compared letter by letter and in menu order, so a changed text or a moved item shows up
    // here.
    EXPECT_EQ(offered, (std::vector<std::string>{"Ellipse", "Crosss", "Cross2", "Point", "Star", "Square", "Diamond",
                                                 "Up Traingle", "Down Triangle", "Left Triangle", "Right Triangle",
                                                 "Pentagram", "Hexagram"}));
    EXPECT_EQ(form.ChosenSymbol(), SymbolSquare);
    // The square fills nearly the whole picture, the circle not its corners.
    EXPECT_EQ(preview.pixel(2, 2), plat::rgb(0, 0, 200));

    // The answer has to be in place before the click, because the button asks for the colour while
    // the click is being handled.
    answers_->answerColour(plat::rgb(0, 160, 0));
    form.click(IdcColour);
    EXPECT_EQ(preview.pixel(2, 2), plat::rgb(0, 160, 0));
    EXPECT_EQ(porpoise_->Symbol, SymbolCircle) << "stored only by OK";
    // Cancel drops the square and the green: the type still has the blue it was opened with.
    form.closeDialog(plat::IDCANCEL);
    EXPECT_EQ(porpoise_->Colour, plat::rgb(0, 0, 200));
}

TEST_F(ClickTypeFormTest, OkStoresOrStaysAndThePictureOfTheForm)
{
    TClickIdNormal& type = *porpoise_;
    type.Type = "Porpoise";
    type.Symbol = SymbolTriangleUp;
    type.Colour = plat::rgb(200, 0, 0);
    // Three groups in use and mean frequency not, which is why IdcMeanSum0 is expected disabled
    // below while the energy and length fields are enabled.
    type.cutSelection = TestEnergyBands | TestPeakFrequency | TestClickLength;
    type.testF1 = 100000, type.testF2 = 150000, type.testE1 = 120, type.testE2 = 180;
    type.ctrlF1 = 20000, type.ctrlF2 = 80000, type.ctrlE1 = 80, type.ctrlE2 = 150;
    type.EnergyDiff = 12;
    type.PeakFrequencySearch0 = 20000, type.PeakFrequencySearch1 = 200000;
    type.PeakFrequencyRange0 = 110000, type.PeakFrequencyRange1 = 150000;
    type.ClickLength0 = 0.05, type.ClickLength1 = 0.25;
    TBasicClickType form(0, type);
    form.showModeless();
    EXPECT_FALSE(form.isEnabled(IdcMeanSum0));
    EXPECT_TRUE(form.isEnabled(IdcTestFreq1));
    EXPECT_TRUE(form.isEnabled(IdcClickLength1));
    EXPECT_EQ(form.text(IdcClickLength0), "0.05");
    EXPECT_TRUE(plat::grabWindowToPng(form.handle(), std::string(VELMORA_BUILD_DIR) + "/click_type_form.png"));

    // Code 5 belongs to "Sperm whale". Button 1 is OK, and a refused OK has to leave the form open
    // with its message shown.
    form.setText(IdcCode, "5");
    form.click(1);
    EXPECT_TRUE(form.isOpen());
    ASSERT_EQ(answers_->shown().size(), 1u);
    EXPECT_EQ(answers_->shown()[0].text, "Click Code is not unique");

    EXPECT_EQ(form.focusedControl(), IdcCode);

    // A letter in a field of a group in use: named, and the focus goes there.
    form.setText(IdcCode, "12");
    // The code is valid by now, so the check gets as far as this field, which is read because the
    // peak frequency group is in use. The messages add up, so this refusal is the second one.
    form.setText(IdcFreqSel1, "15k0");
    form.click(1);
    EXPECT_TRUE(form.isOpen());
    ASSERT_EQ(answers_->shown().size(), 2u);
    EXPECT_EQ(answers_->shown()[1].text, "Peak Range (Hz): '15k0' is not a number");
    EXPECT_EQ(form.focusedControl(), IdcFreqSel1);
    form.setText(IdcFreqSel1, "150000");

    form.click(IdcUseEnergy);   // off: the group's controls follow the box
    EXPECT_FALSE(form.isEnabled(IdcTestFreq1));
    // Switched on again not just for the enabling: with the energy group off, the 175 typed below
    // would not be read and testE2 would stay 180.
    form.click(IdcUseEnergy);
    EXPECT_TRUE(form.isEnabled(IdcTestFreq1));
    form.setText(IdcCode, "12");
    form.setText(IdcTestEng2, "175");
    form.click(1);
    // With both refused fields corrected, the same button closes the form, and the type now holds
    // what was typed.
    EXPECT_FALSE(form.isOpen());
    EXPECT_EQ(form.result(), plat::IDOK);
    EXPECT_EQ(type.Code, 12);
    EXPECT_EQ(type.testE2, 175);
}

} // namespace
