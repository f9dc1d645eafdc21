// The pages of the sheet "Online Identification": each field's rule and its
// exact message, the rules left out with the switch off or on the other
// interval axis, the bytes no page edits, the enabling of the controls,
// the saving on OK (and its failure), and the sheet without an Apply button.
#include "tests/support/AutoIdTestSupport.h"

#include "identification/AutoIdPages.h"
#include "model/DefaultsFile.h"
#include "platform/ui/Application.h"
#include "resources/AutoIdHistogramControls.h"

#include <cstring>
#include <filesystem>

namespace {

using autoid_test::AutoIdTest;

// One row of a rule table: the text typed into control id and the message expected from leaving
// the page. CheckCases gives each row a page of its own, so a row never sees what an earlier one
// typed.
struct FieldCase {
    int id;
    const char* text;
    const char* message;   // "" when accepted
};

// The fixture for the three pages. The message boxes come from the scripted answers of the base
// fixture, and seen_ remembers how many of them NextBox has already gone past, so a table of cases
// can be checked row by row without clearing the list.
class AutoIdPagesTest : public AutoIdTest {
protected:
    void SetUp() override
    {
        AutoIdTest::SetUp();
        // The saving tests need a complete defaults file to write into: once the file is emptied,
        // as in FailedSaveIsReported, the save fails.
        ASSERT_EQ(SaveAllDefaultSettings(kDefaultsFileMask), kDefaultsFileMask);
    }
    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> boxes;
        for (const auto& box : answers_->shown())
            boxes.push_back(box.caption + "|" + box.text);
        return boxes;
    }
    // The first box shown since the last call, "" when none.
    std::string NextBox()
    {
        const std::vector<std::string> boxes = Boxes();
        const std::string box = boxes.size() > seen_ ? boxes[seen_] : "";
        // Goes to the end of the list rather than one box on, so a second box from the same step
        // is not taken for the answer to the next case.
        seen_ = boxes.size();
        return box;
    }
    // Types each case into a freshly set-up page and leaves it.
    template <class Page>
    void CheckCases(std::initializer_list<FieldCase> cases, void (*prepare)(Page&) = nullptr)
    {
        for (const FieldCase& c : cases) {
            // An accepted row stores its value, so the defaults are put back before each page is
            // set up. Otherwise the accepted minimum of 0.001 would carry over to the next row,
            // where a maximum of 0.01 is refused only because the minimum is 0.01 again.
            g_AutoIdParams = AutoIdParams{};
            Page page(0);
            page.setupWindow();
            // Runs after the set-up, which fills the controls from the parameters and would
            // overwrite a switch set before it.
            if (prepare)
                prepare(page);
            page.setText(c.id, c.text);
            const bool accepted = *c.message == '\0';
            EXPECT_EQ(page.canLeave(), accepted) << c.id << " = '" << c.text << "'";
            // An accepted value must also leave no box behind, so the text is compared in both
            // cases and not only after a refusal.
            EXPECT_EQ(NextBox(), accepted ? "" : std::string("Velmora Click|") + c.message)
                << c.id << " = '" << c.text << "'";
        }
    }
    std::size_t seen_ = 0;
};

TEST_F(AutoIdPagesTest, HistogramPageRules)
{
    // The bounds are strict: with the default minimum of 0.01 a maximum of 0.01 is refused and
    // 0.0101 accepted. Text that is no number, such as "abc", is refused with the same message as
    // 0.
    CheckCases<AutoHistDialog>({
        {1052, "0", "Minimum Time must be greater than 0"},
        {1052, "-1", "Minimum Time must be greater than 0"},
        {1052, "abc", "Minimum Time must be greater than 0"},
        {1052, "0.001", ""},
        {1053, "0.01", "Maximum time must be greater than the minimum time"},
        {1053, "0.0101", ""},
        {1056, "0", "Time intervals per octave must be greater than 0"},
        {1056, "1", ""},
        {1055, "0", ""},   // the linear width is not read on the log axis
        {1051, "0", "Bearing interval must be greater than 0"},
        {1051, "1", ""},
        {1059, "0", "Histogram Half Life must be greater than 0"},
        {1059, "0.5", ""},
        {1057, "0", "Number OF Histogram Entries must be greater than 0"},
        {1057, "1", ""},
    });
    // The linear axis: a minimum of 0 is fine, the width is read and the
    // bins per octave are not.
    CheckCases<AutoHistDialog>({
        {1052, "0", ""},
        {1052, "-0.1", "Minimum Time must be greater than or equal to 0"},
        {1055, "0", "histogram Time interval must be greater than 0"},
        {1055, "1e-30", ""},
        {1056, "0", ""},
    }, [](AutoHistDialog& page) { page.setCheck(LogScaleCheck, 0); });
}

TEST_F(AutoIdPagesTest, ThresholdAndSpeciesPageRules)
{
    // Four bin counts share one message and two thresholds share another, so the control's id in
    // the failure text is what tells the rows apart.
    CheckCases<AutoThreshDialog>({
        {1065, "0", "Number of bins must be greater than 0"},
        {1063, "0", "Number of bins must be greater than 0"},
        {1064, "0", "Number of bins must be greater than 0"},
        {1062, "0", "Number of bins must be greater than 0"},
        {1062, "1", ""},
        {1061, "0", "Thresholds must be greater than 0"},
        {1060, "0", "Thresholds must be greater than 0"},
        {1060, "0.1", ""},
    });
    // The rows for the maxima lean on the default minima: 0.4 is refused and 0.41 accepted for the
    // sperm maximum, so a changed default for the minimum means new numbers here. The click counts
    // start at 2, not at 1.
    CheckCases<AutoDecisionDialog>({
        {1067, "0", "Min Sperm ICI must be greater than 0"},
        {1068, "0.4", "Max Sperm ICI must be greater than the Min Sperm ICI"},
        {1068, "0.41", ""},
        {1066, "1", "Minimum number of clicks must be greater than 1"},
        {1066, "2", ""},
        {1070, "0", "Min Dolphin ICI must be greater than 0"},
        {1071, "0.05", "Max Dolphin ICI must be greater than the Min Dolphin ICI"},
        {1069, "1", "Minimum number of clicks must be greater than 1"},
        {1069, "2", ""},
    });
}

TEST_F(AutoIdPagesTest, StoredFieldsKeepTheBytesNoPageEdits)
{
    g_AutoIdParams.spare26 = 0x5A;
    // The pattern starts at 1, so no byte is 0 and a page that cleared these bytes would show in
    // the comparison below.
    for (std::size_t i = 0; i < sizeof g_AutoIdParams.spare80; ++i)
        g_AutoIdParams.spare80[i] = static_cast<std::uint8_t>(i + 1);
    AutoIdParams before = g_AutoIdParams;

    AutoHistDialog histogram(0);
    AutoThreshDialog thresholds(0);
    AutoDecisionDialog decisions(0);
    // All pages are set up before any is left. A page that wrote back the whole block as it was at
    // its own set-up would then undo what the page before it had stored. The casts give the braced
    // list one element type, which the range-for needs.
    for (AutoIdPage* page : {static_cast<AutoIdPage*>(&histogram), static_cast<AutoIdPage*>(&thresholds),
                             static_cast<AutoIdPage*>(&decisions)})
        page->setupWindow();
    histogram.setText(1051, "5");
    histogram.setCheck(ShowWindowCheck, 0);
    thresholds.setText(1061, "7.5");
    decisions.setText(1069, "30");
    for (AutoIdPage* page : {static_cast<AutoIdPage*>(&histogram), static_cast<AutoIdPage*>(&thresholds),
                             static_cast<AutoIdPage*>(&decisions)})
        ASSERT_TRUE(page->canLeave());
    // The unary plus hands gtest a copy of the value instead of a reference to the member.
    EXPECT_EQ(+g_AutoIdParams.bearingBinWidth, 5u);
    EXPECT_EQ(+g_AutoIdParams.showHistogram, 0);
    EXPECT_FLOAT_EQ(+g_AutoIdParams.overTime, 7.5f);
    EXPECT_EQ(+g_AutoIdParams.otherMinClicks, 30u);
    // 0.01f prints as "0.01" with the six significant digits of %g, and that text reads back to
    // the same float.
    EXPECT_FLOAT_EQ(+g_AutoIdParams.minTime, 0.01f) << "shown as %g and read back unchanged";
    before.bearingBinWidth = 5;
    before.showHistogram = 0;
    before.overTime = 7.5f;
    before.otherMinClicks = 30;
    // The copy has received the same four edits, so any other difference is a byte a page should
    // have left alone. Unlike the float comparisons above, this one allows no rounding.
    EXPECT_EQ(std::memcmp(&before, &g_AutoIdParams, sizeof before), 0) << "byte 26 and bytes 80 to 118 kept";
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(AutoIdPagesTest, SwitchedOffThePagesStoreNothing)
{
    AutoHistDialog histogram(0);
    AutoThreshDialog thresholds(0);
    AutoDecisionDialog decisions(0);
    histogram.setupWindow();
    histogram.setCheck(RunOnlineCheck, 0);
    // The test calls the handler itself after setting the check; the handler is what greys the
    // other controls.
    histogram.buttonClicked(RunOnlineCheck);
    for (int id : {ShowWindowCheck, LogScaleCheck, IdcMinTime, IdcMaxTime, IdcLinearTimeBin, IdcBinsPerOctave,
                   IdcBearingBinWidth, IdcHalfLife, IdcMaxEntriesPerClick})
        EXPECT_FALSE(histogram.isEnabled(id)) << id;
    histogram.setText(1059, "0");   // not checked while switched off
    ASSERT_TRUE(histogram.canLeave());
    EXPECT_EQ(+g_AutoIdParams.runOnline, 0) << "the switch is taken at once";
    EXPECT_FLOAT_EQ(+g_AutoIdParams.halfLife, 5.0f);

    // These two pages are set up only after the first one has been left, because they take their
    // enabling from the runOnline that it stored.
    thresholds.setupWindow();
    decisions.setupWindow();
    EXPECT_FALSE(thresholds.isEnabled(1065));
    EXPECT_FALSE(decisions.isEnabled(1067));
    // With identification on, 0 bins and 1 click would both be refused. Here leaving succeeds and
    // the values are dropped, so the defaults 1 and 8 remain.
    thresholds.setText(1065, "0");
    decisions.setText(1066, "1");
    EXPECT_TRUE(thresholds.canLeave());
    EXPECT_TRUE(decisions.canLeave());
    EXPECT_EQ(+g_AutoIdParams.peakTimeBins, 1u);
    EXPECT_EQ(+g_AutoIdParams.spermMinClicks, 8u);
    EXPECT_TRUE(Boxes().empty());

    // A refusal later on the page still leaves the switch as it was set.
    g_AutoIdParams = AutoIdParams{};
    AutoHistDialog again(0);
    again.setupWindow();
    again.setCheck(RunOnlineCheck, 1);
    again.setText(1057, "0");
    // Cleared behind the page's back, so the 1 found after the refusal can only have been stored
    // by canLeave itself, before it reached the bad entry count.
    g_AutoIdParams.runOnline = 0;
    EXPECT_FALSE(again.canLeave());
    EXPECT_EQ(+g_AutoIdParams.runOnline, 1);
}

TEST_F(AutoIdPagesTest, LogScaleChoosesWhichIntervalFieldIsEnabled)
{
    AutoHistDialog page(0);
    page.setupWindow();
    EXPECT_TRUE(page.isEnabled(1056));
    EXPECT_FALSE(page.isEnabled(1055));
    // The defaults start on the logarithmic axis. Clearing the check and running its handler swaps
    // the two fields, matching the rules above, where only the field of the chosen axis is
    // checked.
    page.setCheck(LogScaleCheck, 0);
    page.buttonClicked(LogScaleCheck);
    EXPECT_TRUE(page.isEnabled(1055));
    EXPECT_FALSE(page.isEnabled(1056));
}

TEST_F(AutoIdPagesTest, OkSavesEveryPageShownWithoutAnApplyButton)
{
    {
        plat::PropertySheet sheet("Online Identification", 0, plat::PropertySheet::ApplyButton::LeftOut);
        AutoHistDialog histogram(0);
        AutoThreshDialog thresholds(0);
        AutoDecisionDialog decisions(0);
        sheet.addPage(histogram);
        sheet.addPage(thresholds);
        sheet.addPage(decisions);
        sheet.showModeless();
        EXPECT_FALSE(sheet.isApplyEnabled());
        histogram.setText(1059, "8");
        // Pages count from 0, so this goes from the histogram page to the decision page, and the
        // first page has to accept its values to be left. The threshold page is never selected.
        ASSERT_TRUE(sheet.selectPage(2));
        decisions.setText(1066, "12");
        sheet.pressButton(plat::PropertySheet::ApplyButtonId);   // no such button: nothing
        EXPECT_TRUE(sheet.isOpen());
        sheet.pressButton(plat::IDOK);
        EXPECT_FALSE(sheet.isOpen());
    }
    EXPECT_TRUE(Boxes().empty());
    // Back to the defaults before loading, so that 8 and 12 can come only from the file.
    g_AutoIdParams = AutoIdParams{};
    ASSERT_EQ(LoadDefaultSettings(BitAutoIdParams), BitAutoIdParams);
    EXPECT_FLOAT_EQ(+g_AutoIdParams.halfLife, 8.0f);
    EXPECT_EQ(+g_AutoIdParams.spermMinClicks, 12u);
}

TEST_F(AutoIdPagesTest, FailedSaveIsReported)
{
    // SetUp wrote a complete file; cut to zero bytes, it makes the save fail while every value on
    // the page stays valid.
    std::filesystem::resize_file(DefaultsFilePath(), 0);
    AutoThreshDialog page(0);
    page.setupWindow();
    EXPECT_TRUE(page.apply()) << "the values are good; only the file failed";
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Error|Problem writing to defaults file"});
}

} // namespace
