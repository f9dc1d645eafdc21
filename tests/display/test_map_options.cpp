// The map's two option dialogs: "Map Options" reads its numbers whole,
// keeps itself open for a zoom step not above 1 or a text that is no number
// (naming it, with the focus on it), and saves the block; "Manual Tracking"
// takes the interval only with "Plot Tracked Clicks", reads it whole, says
// why it refuses one (with the focus on it), says when the defaults
// file was not written, hands the server path back, and browses from the
// path's folder. Pictures of both.
#include "MapFixture.h"
#include "display/MapOptionsForm.h"
#include "display/TrackerOptions.h"
#include "model/DefaultsFile.h"
#include "platform/ui/WindowGrab.h"

#include <gtest/gtest.h>

namespace {

using namespace disptest;

// Both dialogs save to the defaults file when they close, so each test starts with a complete one.
// Without it a save could fail and put up a message that the tests counting messages do not
// expect.
class MapOptions : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        // A fatal failure here makes the test framework skip the test body, so no dialog runs
        // against a file that was only partly written.
        ASSERT_EQ(SaveAllDefaultSettings(kDefaultsFileMask), kDefaultsFileMask);
    }
    // The dialog is shown modeless so that the call returns and the test can go on to grab the
    // window and work its controls. Only the writing of the picture is checked, not what it shows.
    void Grab(plat::Dialog& dialog, const std::string& name)
    {
        dialog.showModeless();
        EXPECT_TRUE(plat::grabWindowToPng(dialog.handle(), std::string(VELMORA_BUILD_DIR) + "/" + name + ".png"));
    }
};

TEST_F(MapOptions, ZoomStepAndMinutesAreReadWhole)
{
    // A zoom of exactly 1 is refused like one below it, and trailing letters spoil a number, while
    // blanks around it do not. The accepted row must stay last: the checks after the loop read the
    // 2.5 and 15 it stored.
    const struct {
        const char* zoom;
        const char* minutes;
        bool closes;
        bool message;
    } cases[] = {
        {"", "0", false, true},       {"1.0", "0", false, true},   {"0.5", "0", false, true},
        {"abc", "0", false, true},    {"2x", "0", false, true},    {"2", "ten", false, true},
        {" 2.5 ", "15", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("zoom \"") + c.zoom + "\", minutes \"" + c.minutes + "\"");
        // Messages pile up in the shared answers object, so those of the row before are dropped;
        // otherwise the count below would include them.
        answers_->clear();
        TPlotOptions form(0);
        form.setupWindow();
        form.setText(TPlotOptions::edit_zoom, c.zoom);
        form.setText(TPlotOptions::extraMinutes, c.minutes);
        EXPECT_EQ(form.canClose(), c.closes);
        const auto shown = answers_->shown();
        ASSERT_EQ(shown.size(), c.message ? 1u : 0u);
        if (c.message) {
            // The row with zoom "2" is the one whose zoom is good, so there the minutes must be
            // named and have the focus; in the other refused rows it is the zoom.
            const bool minutesWrong = std::string(c.zoom) == "2";
            EXPECT_NE(shown[0].text.find(minutesWrong ? c.minutes : c.zoom), std::string::npos) << shown[0].text;
            EXPECT_EQ(form.focusedControl(), minutesWrong ? TPlotOptions::extraMinutes : TPlotOptions::edit_zoom);
        }
    }
    // EXPECT_EQ takes its arguments by reference; the local copies give it plain floats to refer
    // to, however the settings block is laid out.
    const float zoom = g_TrackingParams.zoomStep;
    const float minutes = g_TrackingParams.extraMinutes;
    EXPECT_EQ(zoom, 2.5f);
    EXPECT_EQ(minutes, 15.0f);
    // The block in memory is reset before loading, so that the 15 below is not simply what the
    // dialog left there.
    g_TrackingParams = TrackingParams{};
    ASSERT_EQ(LoadDefaultSettings(BitTrackingParams), BitTrackingParams);
    const float saved = g_TrackingParams.extraMinutes;
    EXPECT_EQ(saved, 15.0f);
}

TEST_F(MapOptions, FlagsAndUnits)
{
    // The flag is set before the dialog is built, because the dialog fills its check boxes from
    // the block. The unit is left as it starts out, which the checks below expect to be metric.
    g_TrackingParams.extraClicks = 1;
    TPlotOptions form(0);
    form.setupWindow();
    EXPECT_EQ(form.check(TPlotOptions::extraClicks), 1);
    EXPECT_EQ(form.check(TPlotOptions::measureMetric), 1);
    EXPECT_EQ(form.check(TPlotOptions::measureMiles), 0);
    Grab(form, "map_options");
    // The test sets both unit buttons itself, one off and one on, as a user's choice of miles
    // would leave them. Closing then stores miles as metric 0.
    form.setCheck(TPlotOptions::measureMetric, 0);
    form.setCheck(TPlotOptions::measureMiles, 1);
    form.setCheck(TPlotOptions::extraClicks, 0);
    ASSERT_TRUE(form.canClose());
    EXPECT_EQ(g_TrackingParams.metric, 0);
    EXPECT_EQ(g_TrackingParams.extraClicks, 0);
}

TEST_F(MapOptions, TheIntervalCountsOnlyWhenPlotting)
{
    // Modes are stored as 0 for none, 1 for plotting and 2 for sending. A refused row leaves both
    // fields at their defaults, 0 and 10, so the mode is not stored without its interval. In the
    // modes that do not plot, even "abc" is no obstacle and the old interval of 10 stays.
    const struct {
        int mode;
        const char* interval;
        bool closes;
        std::uint8_t trackingMode;
        std::uint16_t gpsInterval;
    } cases[] = {
        {TrackerOptions::PlotTracked, "10000", false, 0, 10},
        {TrackerOptions::PlotTracked, "0", false, 0, 10},
        {TrackerOptions::PlotTracked, "12a", false, 0, 10},
        {TrackerOptions::PlotTracked, "9999", true, 1, 9999},
        {TrackerOptions::NoTracking, "10000", true, 0, 10},
        {TrackerOptions::SendTracked, "abc", true, 2, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " \"" + c.interval + "\"");
        // The expected 0 and 10 are the values of a fresh block; without the reset the 9999
        // accepted in one row would show up in the next.
        g_TrackingParams = TrackingParams{};
        std::string path = "/usr/bin/nmea-server";
        TrackerOptions dialog(0, path);
        dialog.setupWindow();
        for (int id : {TrackerOptions::NoTracking, TrackerOptions::SendTracked, TrackerOptions::PlotTracked})
            dialog.setCheck(id, id == c.mode ? 1 : 0);
        // The handler is called by hand after the buttons are set, and it enables the interval
        // field only for plotting. The text goes in afterwards even when the field is disabled, to
        // show that closing ignores it then.
        dialog.CmTrackingMode();
        EXPECT_EQ(dialog.isEnabled(TrackerOptions::Interval), c.mode == TrackerOptions::PlotTracked);
        dialog.setText(TrackerOptions::Interval, c.interval);
        answers_->clear();
        EXPECT_EQ(dialog.canClose(), c.closes);
        EXPECT_EQ(g_TrackingParams.trackingMode, c.trackingMode);
        const std::uint16_t interval = g_TrackingParams.gpsInterval;
        EXPECT_EQ(interval, c.gpsInterval);
        // A refused interval is named, with the reason, and has the focus.
        const auto shown = answers_->shown();
        if (c.closes) {
            EXPECT_TRUE(shown.empty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, std::string("Update every: \"") + c.interval +
                                     "\" is not a whole number of seconds from 1 to 9999");
        EXPECT_EQ(dialog.focusedControl(), TrackerOptions::Interval);
    }
}

TEST_F(MapOptions, ManualTrackingSaysWhenTheDefaultsFileWasNotWritten)
{
    // Removing the file that SetUp wrote makes the save on closing fail. The dialog reports this
    // but still closes and hands the new path back, so a failed save does not hold the user in the
    // dialog.
    std::filesystem::remove(DefaultsFilePath());
    std::string path = "/opt/old/server";
    // The dialog keeps hold of the caller's string and writes the new path into it on closing, so
    // the string must outlive the dialog.
    TrackerOptions dialog(0, path);
    dialog.setupWindow();
    EXPECT_EQ(dialog.text(TrackerOptions::ServerPath), "/opt/old/server");
    dialog.setText(TrackerOptions::ServerPath, "/opt/new/server");
    EXPECT_TRUE(dialog.canClose());
    const auto shown = answers_->shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Problem writing to defaults file");
    EXPECT_EQ(shown[0].caption, "Error");
    EXPECT_EQ(path, "/opt/new/server");
}

TEST_F(MapOptions, BrowseStartsInTheFolderOfThePath)
{
    std::string path = (home_ / "server").string();
    TrackerOptions dialog(0, path);
    dialog.setupWindow();
    Grab(dialog, "manual_tracking");
    // The answer is queued before browsing because the file request is answered from it at once,
    // with no user present. The chosen path goes into the edit field only; the caller's string
    // keeps the old one until the dialog is accepted.
    answers_->answerFile((home_ / "other").string());
    dialog.CmBrowse();
    ASSERT_EQ(answers_->fileRequests().size(), 1u);
    EXPECT_EQ(answers_->fileRequests()[0].folder, home_.string());
    EXPECT_EQ(dialog.text(TrackerOptions::ServerPath), (home_ / "other").string());
    EXPECT_EQ(path, (home_ / "server").string());   // taken over only by OK
}

} // namespace
