// The digital filter dialog: the plot at opening, its messages, the
// enabling rules, OK on an out-of-date plot, the record written only by
// OK, the plot options kept after Cancel.
#include "acquisition/DigitalFilterDialog.h"
#include "acquisition/DigitalFilterDialogFields.h"
#include "platform/core/Seams.h"
#include "test_pages_gui.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

class FilterDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PagesTestApplication();
        answers_ = std::make_shared<plat::ScriptedAnswers>();
        previous_ = plat::installUiServices(answers_);
    }
    void TearDown() override { plat::installUiServices(previous_); }
    std::shared_ptr<plat::ScriptedAnswers> answers_;
    std::shared_ptr<plat::UiServices> previous_;
    DigitalFilterParams filter_;
    FilterPlotParams plot_;
};

TEST_F(FilterDialogTest, PlotsAtOpeningAndOkWritesTheWholeRecord)
{
    filter_.spare20[3] = 7;
    DigFilterDialog dialog(0, filter_, plot_, 44100, std::string("Pre filter"));
    dialog.showModeless();
    EXPECT_EQ(dialog.caption(), "Pre filter");
    plat::Application::instance()->processEvents();
    EXPECT_EQ(dialog.PlotSource().count, 5);
    EXPECT_NEAR(20 * std::log10(dialog.PlotSource().normGain), 4.0, 0.05);

    dialog.setText(IdcFilterOrder, "3");   // as typed: the plot is out of date
    dialog.EnChangeParameter();
    dialog.handleMessage(plat::WM_COMMAND, plat::IDOK, 0);
    EXPECT_TRUE(dialog.isOpen());
    EXPECT_EQ(+filter_.order, 5);
    EXPECT_EQ(dialog.PlotSource().count, 3);
    dialog.handleMessage(plat::WM_COMMAND, plat::IDOK, 0);
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_EQ(dialog.result(), plat::IDCANCEL);   // OK ends like Cancel; the caller saves either way
    EXPECT_EQ(+filter_.order, 3);
    EXPECT_EQ(+filter_.spare20[3], 7);
}

TEST_F(FilterDialogTest, CancelKeepsTheRecordButNotThePlotOptions)
{
    DigFilterDialog dialog(0, filter_, plot_, 44100, std::nullopt);
    dialog.showModeless();
    dialog.setText(IdcLowCutoff, "3000");
    dialog.setText(IdcGainRange, "80");
    dialog.CmPlotNow();
    dialog.handleMessage(plat::WM_COMMAND, plat::IDCANCEL, 0);
    EXPECT_EQ(+filter_.lowCut, 2000);
    EXPECT_EQ(+plot_.gainRange, 80);
}

TEST(FilterDialogFields, Messages)
{
    struct Case {
        const char* name;
        int band;
        int id;
        const char* text;
        const char* message;
    } cases[] = {
        {"low cut-off 0", 1, IdcLowCutoff, "0", "Invalid high pass cut off frequency"},
        {"high cut-off = rate", 2, IdcHighCutoff, "44100", "Invalid low pass cut off frequency"},
        {"equal band edges", 3, IdcHighCutoff, "2000",
         "Low pass Frequency may not be less than the high pass frequency !"},
        {"order 0", 1, IdcFilterOrder, "0", "Filter order must be greater than 0"},
        {"ripple 0", 1, IdcRipple, "0", "Passband ripple must be greater than 0 dB"},
        {"gain range 0", 1, IdcGainRange, "0", "Filter gain range must be greater than 0 dB"},
        {"log start 0", 1, IdcLogStart, "0", "Start Frequency for log frequency scale must be greater than 0 Hz"},
        {"cut-off above half the rate", 1, IdcLowCutoff, "30000", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DigitalFilterParams f;
        FilterPlotParams p;
        PageInput in = ShowDigitalFilter(f, p);
        in.setCheck(IdcHighPassBand, c.band == 1);
        in.setCheck(IdcLowPassBand, c.band == 2);
        in.setCheck(IdcBandPassBand, c.band == 3);
        in.setCheck(IdcLogFrequency, true);
        in.type(c.id, c.text);
        DigitalFilterParams w = f;
        const PageResult r = ReadDigitalFilter(in, 44100, w, p);
        if (!c.message) {
            EXPECT_FALSE(r);
            continue;
        }
        ASSERT_TRUE(r);
        EXPECT_EQ(r->text, c.message);
        EXPECT_EQ(r->caption, "");
        EXPECT_GE(+p.gainRange, 1);   // a refused range never reaches the plot
    }
}

TEST(FilterDialogFields, EnablingRules)
{
    struct Case {
        int type, band;
        bool log;
        bool ripple, low, high, start;
    } cases[] = {
        {2, 1, false, true, true, false, false},
        {1, 2, true, false, false, true, true},
        {1, 3, false, false, true, true, false},
        {0, 1, true, false, true, false, true},
    };
    for (const Case& c : cases) {
        PageInput in;
        in.checks[IdcFilterType] = c.type;
        in.setCheck(IdcHighPassBand, c.band == 1);
        in.setCheck(IdcLowPassBand, c.band == 2);
        in.setCheck(IdcBandPassBand, c.band == 3);
        in.setCheck(IdcLogFrequency, c.log);
        const std::vector<std::pair<int, bool>> expected = {
            {IdcRipple, c.ripple}, {IdcLowCutoff, c.low}, {IdcHighCutoff, c.high}, {IdcLogStart, c.start}};
        EXPECT_EQ(EnableDigitalFilter(in), expected);
    }
}

} // namespace
