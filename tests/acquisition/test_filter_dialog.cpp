// The digital filter dialog: the plot at opening, its messages, the
// enabling rules, OK on an out-of-date plot, the record written only by
// OK, the plot options kept after Cancel.
#include "acquisition/windows/DigitalFilterDialog.h"
#include "acquisition/windows/DigitalFilterDialogFields.h"
#include "acquisition/windows/DigitalFilterDialogLayout.h"
#include "platform/core/Seams.h"
#include "platform/ui/WindowGrab.h"
#include "test_filter_plot_pixels.h"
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

// The plots sit inside the dialog, under the settings group and beside it,
// above the buttons; a picture of the whole dialog is saved beside the build.
TEST_F(FilterDialogTest, PlotsAreInsideTheDialogAboveTheButtons)
{
    plot_.logFrequency = 1;
    DigFilterDialog dialog(0, filter_, plot_, 44100, std::string("Filter to run on data before trigger and optionally storage"));
    dialog.showModeless();
    plat::Application::instance()->processEvents();
    TPoleZero& poleZero = dialog.PoleZeroWindow();
    TFilterResponse& response = dialog.ResponseWindow();
    EXPECT_TRUE(poleZero.isVisible());
    EXPECT_TRUE(response.isVisible());
    EXPECT_GT(poleZero.paintCount(), 0);
    EXPECT_GT(response.paintCount(), 0);
    EXPECT_LE(poleZero.height(), poleZero.width());
    EXPECT_GT(poleZero.height(), 100);
    EXPECT_GT(response.width(), poleZero.width());

    const plat::Size client = dialog.clientSize();
    const plat::Rect ok = dialog.controlRect(plat::IDOK), cancel = dialog.controlRect(plat::IDCANCEL);
    EXPECT_EQ(ok.bottom, client.height - 20);
    EXPECT_EQ(cancel.bottom, ok.bottom);
    EXPECT_EQ(ok.left, dialog.controlRect(IdcShowGrid).left);
    EXPECT_GT(cancel.left, ok.right);

    EXPECT_TRUE(plat::grabWindowToPng(dialog.handle(), std::string(VELMORA_BUILD_DIR) + "/filter_dialog.png"));
    dialog.closeDialog(plat::IDCANCEL);
}

// A 5th-order high pass at 2000 Hz falls far below the gain range towards
// 0 Hz: its curve is cut at the plot's frame and never runs down through
// the "Gain (dB)" label; a picture of the dialog is saved beside the build.
TEST_F(FilterDialogTest, HighPassCurveStaysInsideTheResponsePlot)
{
    filter_.type = 1;
    filter_.band = 1;
    filter_.order = 5;
    filter_.lowCut = 2000;
    DigFilterDialog dialog(0, filter_, plot_, 44100, std::string("Trigger filter"));
    dialog.showModeless();
    plat::Application::instance()->processEvents();
    TFilterResponse& response = dialog.ResponseWindow();
    ASSERT_GT(response.paintCount(), 0);
    ASSERT_EQ(dialog.PlotSource().count, 5);

    const plat::Size client{response.clientWidth(), response.clientHeight()};
    const plat::Rect frame = FrameFor(client, plot_.showPhase != 0);
    const auto pixelAt = [&](int x, int y) { return response.bufferPixel(x, y); };
    const CurvePixels all = CountCurvePixels(client, ResponsePlotArea(frame), pixelAt);
    EXPECT_GT(all.inside, frame.width() / 2);
    EXPECT_EQ(all.outside, 0);
    // The strip under the plot, left of the frame, where "Gain (dB)" stands.
    const plat::Rect label{0, frame.bottom + 1, frame.left + 2, client.height};
    EXPECT_EQ(CountCurvePixels(client, label, pixelAt).inside, 0);

    EXPECT_TRUE(plat::grabWindowToPng(dialog.handle(), std::string(VELMORA_BUILD_DIR) + "/filter_dialog_high_pass.png"));
    dialog.closeDialog(plat::IDCANCEL);
}

TEST(FilterDialogLayout, PlotsFitTheClientAreaAndNeverTurnInsideOut)
{
    const plat::Rect group{10, 7, 235, 288}, start{606, 41, 666, 64}, grid{255, 15, 345, 34};
    const plat::Rect ok{255, 530, 330, 556}, cancel{354, 530, 429, 556};
    struct Case {
        const char* name;
        plat::Size client;
        plat::Rect poleZero, response;
    } cases[] = {
        // Under the group, as wide as it and square; the response fills the rest.
        {"roomy", {794, 900}, {7, 321, 232, 546}, {252, 64, 774, 834}},
        // The client bottom limits the pole-zero plot before its width does.
        {"short", {794, 500}, {7, 321, 232, 480}, {252, 64, 774, 434}},
        // Too small for anything: empty places, never inverted ones.
        {"tiny", {100, 50}, {7, 321, 232, 321}, {252, 64, 252, 64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FilterDialogLayout out = LayOutFilterDialog({group, start, grid, ok, cancel, c.client});
        EXPECT_EQ(out.poleZero, c.poleZero);
        EXPECT_EQ(out.response, c.response);
        EXPECT_EQ(out.ok.bottom, c.client.height - 20);
        EXPECT_EQ(out.ok.width(), ok.width());
        EXPECT_EQ(out.cancel.left, out.ok.right + ok.width() / 3);
    }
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
        // Text that is not a number gets the field's own message.
        {"high cut-off not a number", 2, IdcHighCutoff, "abc", "Invalid low pass cut off frequency"},
        {"order not a number", 1, IdcFilterOrder, "x", "Filter order must be greater than 0"},
        {"ripple not a number", 1, IdcRipple, ".", "Passband ripple must be greater than 0 dB"},
        // Cut-offs lie below half the rate.
        {"high pass above half the rate", 1, IdcLowCutoff, "30000", "Invalid high pass cut off frequency"},
        {"high pass at half the rate", 1, IdcLowCutoff, "22050", "Invalid high pass cut off frequency"},
        {"low pass at half the rate", 2, IdcHighCutoff, "22050", "Invalid low pass cut off frequency"},
        {"band pass edge at half the rate", 3, IdcHighCutoff, "22050", "Invalid low pass cut off frequency"},
        {"high pass just below half the rate", 1, IdcLowCutoff, "22049", nullptr},
        {"order 50 below half the rate", 1, IdcFilterOrder, "50", nullptr},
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

// A Chebyshev design whose ripple puts its poles on the unit circle would
// ring for ever: refused, and the working record's other fields are kept.
TEST(FilterDialogFields, ADesignThatIsNotStableIsRefused)
{
    DigitalFilterParams f;
    FilterPlotParams p;
    PageInput in = ShowDigitalFilter(f, p);
    in.checks[IdcFilterType] = 2;
    in.type(IdcRipple, "1000");
    DigitalFilterParams w = f;
    const PageResult r = ReadDigitalFilter(in, 44100, w, p);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->text, "The filter designed is not stable: its poles are not all inside the unit circle. Change the "
                       "Filter order, the cut off frequencies or the Passband ripple (dB)");
    in.type(IdcRipple, "3");
    EXPECT_FALSE(ReadDigitalFilter(in, 44100, w, p));
    EXPECT_EQ(+w.type, 2);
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
