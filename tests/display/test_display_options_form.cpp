// The form "Display Options": every field through the form and the
// defaults file, the values it refuses with nothing stored, Cancel, the
// axis radios, the click-type and event lists, the remembered page, and
// pictures of its six pages.
#include "BearingWindowFixture.h"
#include "display/ColourPalette.h"
#include "display/DisplayOptionsForm.h"
#include "session/ClickIdNormal.h"
#include "model/DefaultsFile.h"
#include "model/TimeRoutines.h"
#include "platform/core/Seams.h"
#include "platform/ui/ListView.h"
#include "platform/ui/WindowGrab.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using disptest::BearingWindowTest;
using disptest::ClickSpec;
using disptest::Value;
using Form = TDisplayOptionsForm;

// Builds a click type with the fields the type list shows: name, code and symbol. The plot flag is
// left at its default, which the tests below find to be 1.
std::shared_ptr<TClickIdNormal> Type(const char* name, std::uint8_t code, int symbol)
{
    auto type = std::make_shared<TClickIdNormal>();
    type->Type = name;
    type->Code = code;
    type->Symbol = symbol;
    return type;
}

class DisplayOptionsTest : public BearingWindowTest {
protected:
    void SetUp() override
    {
        BearingWindowTest::SetUp();
        // The remembered page outlives a form, so without this a test would open on the page left
        // by the one before it.
        Form::ForgetPage();
        // Writes a complete defaults file first, because Ok needs an existing file to save into;
        // the returned mask tells which blocks were written.
        ASSERT_EQ(SaveAllDefaultSettings(kDefaultsFileMask), kDefaultsFileMask);
        g_ClickIdSettings->idScheme = ClickIdNormal;
        g_ClickIdSettings->normalTypes = {Type("Sperm", 1, 7), Type("Dolphin", 4, 3)};
        // Lookups by code go through tables built from the type list, so they have to be rebuilt
        // after each change of the list.
        g_ClickIdSettings->BuildCodeTables();
        // A section of 20 s from 12:00:00 on 5 March 2010.
        Section(20, {ClickSpec{44100, 60.0}});
        file_->Open(1);
        // Dates are counted in days, so event times are the section start plus seconds / 86400.
        sectionStart_ = SystemTimeToDays(g_CurrentSection->start);
    }
    void TearDown() override
    {
        // The list is emptied and the tables rebuilt, so that no later test finds these types
        // through a code.
        g_ClickIdSettings->normalTypes.clear();
        g_ClickIdSettings->BuildCodeTables();
        BearingWindowTest::TearDown();
    }
    // An event of the file's list from `from` to `to` seconds after the section start.
    TOfflineEvent* Event(std::uint32_t id, double from, double to, std::uint32_t clicks = 5)
    {
        // An event needs clicks and an overlap with the section to be listed, hence the times and
        // the click count as parameters. The colour is kept within 0..24 and becomes the image of
        // the row.
        TOfflineEventInfo info;
        info.Id = id;
        info.Colour = static_cast<std::uint16_t>(id % 25);
        info.StartDate = sectionStart_ + from / 86400.0;
        info.EndDate = sectionStart_ + to / 86400.0;
        info.nClicks = clicks;
        info.Species = "Pm";
        return new TOfflineEvent(1, info);   // the list owns it
    }
    double sectionStart_ = 0;
};

// Each control set to a value no default has; after Ok the value comes back
// from the defaults file into the field.
TEST_F(DisplayOptionsTest, EveryFieldGoesThroughTheDefaultsFile)
{
    Form form(0);
    form.FormCreate();
    // The expected values differ from the defaults, otherwise a field that was never written would
    // pass. The entry for the Both view packs two fields into one number: 10 means both views on
    // and phase delayed off. The grid-line entry relies on the amplitude radio having been clicked
    // earlier in the table, since the count goes to the axis shown.
    const struct {
        int id;
        const char* text;   // null: a radio button or an unchecked check box clicked
        std::function<double(const DisplayParams&)> field;
        double expected;
    } cases[] = {
        {Form::start_time, "12.5", [](const DisplayParams& p) { return p.startTime; }, 12.5},
        {Form::window_length, "45", [](const DisplayParams& p) { return p.windowLength; }, 45},
        {Form::overlap_time, "3", [](const DisplayParams& p) { return p.overlap; }, 3},
        {Form::section_time_only, nullptr, [](const DisplayParams& p) { return p.timeShown; }, 1},
        {Form::time_ticks, "4", [](const DisplayParams& p) { return p.timeTicks; }, 4},
        {Form::show_amplitude, nullptr, [](const DisplayParams& p) { return p.verticalAxis; }, AxisAmplitude},
        {Form::max_ici, "0.75", [](const DisplayParams& p) { return p.maxIci; }, 0.75},
        {Form::min_db, "90", [](const DisplayParams& p) { return p.minAmplitude; }, 90},
        {Form::max_db, "170", [](const DisplayParams& p) { return p.maxAmplitude; }, 170},
        {Form::grid_lines, "6", [](const DisplayParams& p) { return GridLines(AxisAmplitude); }, 6},
        {Form::width_scale, "21", [](const DisplayParams& p) { return p.clickWidth; }, 21},
        {Form::height_scale, "22", [](const DisplayParams& p) { return p.clickHeight; }, 22},
        {Form::advanced_selection, nullptr, [](const DisplayParams& p) { return p.advancedSelection; }, 1},
        {Form::highlight_tracked, nullptr, [](const DisplayParams& p) { return p.highlightTracked; }, 1},
        {Form::wave_utc, nullptr, [](const DisplayParams& p) { return p.waveTimeFormat; }, 0},
        {Form::ticks_bins, nullptr, [](const DisplayParams& p) { return p.waveTickUnit; }, 2},
        {Form::tick_spacing, "250", [](const DisplayParams& p) { return p.waveTickSpacing; }, 250},
        {Form::view_both, nullptr, [](const DisplayParams& p) { return p.waveBothViews * 10 + p.wavePhaseDelayed; }, 10},
        {Form::view_filtered, nullptr, [](const DisplayParams& p) { return p.waveFiltered; }, 1},
        {Form::measure_none, nullptr, [](const DisplayParams& p) { return p.waveMeasurement; }, 2},
        {Form::plot_and, nullptr, [](const DisplayParams& p) { return p.filtersAnd; }, 1},
    };
    // The switches on by default are turned off.
    const struct {
        // These are kept apart from the table above because they start checked and are expected to
        // come back as 0.
        int id;
        std::function<double(const DisplayParams&)> field;
    } cleared[] = {
        {Form::whale_colours, [](const DisplayParams& p) { return p.showColours; }},
        {Form::hover_popup, [](const DisplayParams& p) { return p.showClickInfo; }},
        {Form::filtered_amplitude, [](const DisplayParams& p) { return p.filteredAmplitudes; }},
        {Form::show_echoes, [](const DisplayParams& p) { return p.showEchoes; }},
        {Form::show_unassigned, [](const DisplayParams& p) { return p.showUnassigned; }},
    };
    for (const auto& c : cases) {
        if (c.text) {
            form.setText(c.id, c.text);
        } else {
            form.click(c.id);
        }
    }
    for (const auto& c : cleared)
        form.setCheck(c.id, 0);
    // Row 0 is the undefined type, which has no entry among the click types; its check mark goes
    // to showUndefinedType.
    plat::ListView(form, Form::type_list).setChecked(0, false);
    ASSERT_TRUE(form.OkButtonClick());

    // The settings in memory are wiped, so that whatever is found below must have come from the
    // file.
    g_DisplayParams = DisplayParams{};
    // 0x100 selects the display settings, and the same bit comes back when that block was read.
    ASSERT_EQ(LoadDefaultSettings(0x100), 0x100u);
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(c.field(g_DisplayParams), c.expected) << c.id;
    for (const auto& c : cleared)
        EXPECT_EQ(c.field(g_DisplayParams), 0) << c.id;
    EXPECT_EQ(Value(g_DisplayParams.showUndefinedType), 0);
}

// Each refusal: Ok does nothing, the form stays open, nothing is stored;
// the message names the field and why, and the field's page comes to the
// front with the focus on it.
TEST_F(DisplayOptionsTest, RefusedValuesStoreNothing)
{
    // Whole-number fields refuse "1.5" as not a number. "inf" is refused too, although the C
    // parsing functions accept it. 160 fails as a minimum because it is not below the maximum
    // already in the form.
    const struct {
        int id;
        const char* text;
        const char* message;
        int page;
    } cases[] = {
        {Form::window_length, "0", "Window Length: the window must be at least 1 second long", 0},
        {Form::window_length, "-5", "Window Length: the window must be at least 1 second long", 0},
        {Form::start_time, "-1", "Start Time: the start time cannot be negative", 0},
        {Form::max_ici, "0", "Maximum ICI: the maximum interval must be greater than 0", 1},
        {Form::min_db, "160", "Amplitude Range Min: the minimum must be below the maximum", 1},
        {Form::time_ticks, "-1", "Time Ticks: the number of ticks cannot be negative", 0},
        {Form::grid_lines, "-2", "Horizontal grid lines: the number of lines cannot be negative", 1},
        {Form::overlap_time, "1.5", "Overlap Time: \"1.5\" is not a number", 0},
        {Form::max_ici, "abc", "Maximum ICI: \"abc\" is not a number", 1},
        {Form::max_ici, "inf", "Maximum ICI: \"inf\" is not a number", 1},
        {Form::width_scale, "", "Click Scale Width: \"\" is not a number", 2},
    };
    DisplayParams stored = g_DisplayParams;
    // 33 marks the state before Ok in memory and in the file; the form is then given 44, so a
    // partial store would show up as a changed number.
    stored.windowLength = 33;
    g_DisplayParams = stored;
    ASSERT_EQ(plat::messageBoxes(0, SaveDefaultSettings(0x100)), 0x100u);
    TOfflineEvent* event = Event(3, 1, 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        answers_->clear();
        Form form(0);
        form.FormCreate();
        // A valid change and an unchecked event go along with the refused value. Both must be
        // dropped, which holds only if all fields are checked before the first one is stored.
        form.setText(Form::window_length, "44");
        plat::ListView(form, Form::event_list).setChecked(0, false);
        // The interval and amplitude edits take text only with their axis shown.
        if (c.id == Form::max_ici || c.id == Form::min_db) {
            form.setCheck(Form::show_bearing, 0);
            form.setCheck(c.id == Form::max_ici ? Form::show_ici : Form::show_amplitude, 1);
            // Setting the check marks directly does not stand for a click, so the enabling of the
            // edits is brought up to date by hand.
            form.EnableAxisControls();
        }
        form.setText(c.id, c.text);
        // The last page is brought to the front, which is none of the pages in the table, so the
        // form itself has to switch to the page of the refused field.
        form.setSelectedIndex(Form::tabs, 5);
        // Closing is what runs the checks here; a false answer keeps the form open.
        EXPECT_FALSE(form.canClose());
        EXPECT_EQ(form.focusedControl(), c.id);
        EXPECT_EQ(form.selectedIndex(Form::tabs), c.page);
        // The whole block is compared byte by byte, so a change in any setting is noticed and not
        // only in the field under test.
        EXPECT_EQ(std::memcmp(&stored, &g_DisplayParams, sizeof stored), 0);
        EXPECT_EQ(event->Show, 1);
        // Memory is wiped and reloaded to look at the file alone: it must still hold 33.
        g_DisplayParams = DisplayParams{};
        ASSERT_EQ(LoadDefaultSettings(0x100), 0x100u);
        EXPECT_EQ(Value(g_DisplayParams.windowLength), 33);
        // The reload replaced the settings in memory, so they are put back for the next case.
        g_DisplayParams = stored;
        const auto shown = answers_->shown();
        // One refusal gives one message; the check stops at the first fault and does not go on to
        // list others.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, c.message);
    }
}

TEST_F(DisplayOptionsTest, AnEmptyStartKeepsTheStartTime)
{
    g_DisplayParams.startTime = 7.25f;
    Form form(0);
    form.FormCreate();
    // The edit shows one decimal, so 7.25 appears as 07.3. Reading that text back would move the
    // start by 0.05 s.
    EXPECT_EQ(form.text(Form::start_time), "07.3");
    // An empty start means "leave as it is", unlike an empty click width, which is refused. The
    // exact 7.25 survives.
    form.setText(Form::start_time, "");
    ASSERT_TRUE(form.GetValues());
    EXPECT_EQ(Value(g_DisplayParams.startTime), 7.25f);
}

// Ok with no defaults file to write to says so, as the other option forms do,
// and keeps what was entered.
TEST_F(DisplayOptionsTest, OkSaysWhenTheDefaultsFileWasNotWritten)
{
    // SetUp has just written this file; without it the save at Ok has nowhere to go.
    std::filesystem::remove(DefaultsFilePath());
    answers_->clear();
    Form form(0);
    form.FormCreate();
    form.setText(Form::window_length, "50");
    // Ok still succeeds: the settings are already in memory, and a failed save is reported without
    // keeping the form open.
    EXPECT_TRUE(form.OkButtonClick());
    const auto shown = answers_->shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Problem writing to defaults file");
    EXPECT_EQ(shown[0].caption, "Error");
    EXPECT_EQ(Value(g_DisplayParams.windowLength), 50);
}

TEST_F(DisplayOptionsTest, CancelChangesNothing)
{
    TOfflineEvent* event = Event(3, 1, 5);
    // Copied before the form exists, so anything that opening the form might change is caught as
    // well.
    const DisplayParams before = g_DisplayParams;
    {
        // The inner block destroys the form before the comparisons, so its destruction is covered
        // along with Cancel.
        Form form(0);
        form.FormCreate();
        form.setText(Form::window_length, "50");
        form.setCheck(Form::whale_colours, 0);
        // Every row of both lists is unchecked, yet the flags of the events and types must stay at
        // 1: the rows hold their own state until Ok.
        form.SetAllChecked(Form::event_list, false);
        form.SetAllChecked(Form::type_list, false);
        form.click(Form::cancelbutton);
        EXPECT_FALSE(form.isOpen());
    }
    EXPECT_EQ(std::memcmp(&before, &g_DisplayParams, sizeof before), 0);
    EXPECT_EQ(event->Show, 1);
    EXPECT_EQ(g_ClickIdSettings->normalTypes[0]->Plot, 1);
    EXPECT_EQ(g_ClickIdSettings->normalTypes[1]->Plot, 1);
}

// The radio shown picks the grid-line count shown and written, and the
// edits that are enabled.
TEST_F(DisplayOptionsTest, TheAxisRadiosChooseTheGridLinesAndTheEdits)
{
    g_DisplayParams.verticalAxis = AxisBearing;
    g_DisplayParams.amplitudeLines = 3;   // the bearing axis's count
    g_DisplayParams.bearingLines = 4;     // the interval axis's
    g_DisplayParams.intervalLines = 5;    // the amplitude axis's
    Form form(0);
    form.FormCreate();
    const struct {
        int radio;
        int mode;
        const char* shown;
    } cases[] = {
        {Form::show_amplitude, AxisAmplitude, "5"},
        {Form::show_ici, AxisIci, "4"},
        {Form::show_bearing, AxisBearing, "3"},
    };
    EXPECT_EQ(form.text(Form::grid_lines), "3");
    for (const auto& c : cases) {
        form.click(c.radio);
        EXPECT_EQ(form.text(Form::grid_lines), c.shown) << c.mode;
        // Only the edits of the axis shown are open: the interval for the interval axis, both ends
        // of the range for amplitude, none for bearing.
        EXPECT_EQ(form.isEnabled(Form::max_ici), c.mode == AxisIci);
        EXPECT_EQ(form.isEnabled(Form::min_db), c.mode == AxisAmplitude);
        EXPECT_EQ(form.isEnabled(Form::max_db), c.mode == AxisAmplitude);
    }
    // The count entered belongs to the axis shown at the moment of storing. Amplitude takes the 9,
    // while bearing and interval keep 3 and 4.
    form.click(Form::show_amplitude);
    form.setText(Form::grid_lines, "9");
    ASSERT_TRUE(form.GetValues());
    EXPECT_EQ(GridLines(AxisAmplitude), 9);
    EXPECT_EQ(GridLines(AxisBearing), 3);
    EXPECT_EQ(GridLines(AxisIci), 4);
}

TEST_F(DisplayOptionsTest, TheTypeRowsCarryTheTypesPlotFlags)
{
    Form form(0);
    form.FormCreate();
    plat::ListView types(form, Form::type_list);
    // One row for undefined clicks and then one per type, so type i stands in row i + 1. The image
    // of a row is the symbol of its type.
    ASSERT_EQ(types.count(), 3);
    EXPECT_EQ(types.itemText(0, 0), "Undefined Clicks");
    EXPECT_EQ(types.itemImage(0), 0);
    EXPECT_EQ(types.itemText(1, 0), "Sperm");
    EXPECT_EQ(types.itemText(1, 1), "1");
    EXPECT_EQ(types.itemImage(1), 7);
    EXPECT_EQ(types.itemText(2, 0), "Dolphin");
    EXPECT_EQ(types.itemImage(2), 3);
    EXPECT_EQ(types.columnWidth(0), 180);
    EXPECT_EQ(types.columnWidth(2), 65);
    // Row 2 is the second type, the one with code 4.
    types.setChecked(2, false);
    ASSERT_TRUE(form.GetValues());
    EXPECT_EQ(Value(g_DisplayParams.showUndefinedType), 1);
    EXPECT_EQ(g_ClickIdSettings->normalTypes[0]->Plot, 1);
    EXPECT_EQ(g_ClickIdSettings->normalTypes[1]->Plot, 0);
    EXPECT_EQ(g_ClickIdSettings->GetPlotFlag(4), 0);   // the tables were rebuilt
}

// Listed: events with clicks that overlap the section, by start time.
TEST_F(DisplayOptionsTest, TheEventListHoldsTheSectionsEvents)
{
    // The section runs from second 0 to 20. This event starts inside and ends after it, the next
    // one starts before and ends inside; both overlap and are listed. It is made first although it
    // starts later, so the order of the rows has to come from sorting.
    TOfflineEvent* late = Event(4, 15, 30);
    TOfflineEvent* early = Event(2, -10, 1);
    // Lies inside the section but has no clicks, so it is left out; the two after it lie wholly
    // before and wholly after.
    TOfflineEvent* empty = Event(5, 2, 3, 0);
    TOfflineEvent* before = Event(6, -100, -50);
    TOfflineEvent* after = Event(7, 25, 40);
    // The flags of the unlisted events are set to 0 in advance. If storing touched events without
    // a row, they would come back as 1.
    empty->Show = before->Show = after->Show = 0;
    Form form(0);
    form.FormCreate();
    plat::ListView events(form, Form::event_list);
    ASSERT_EQ(events.count(), 2);
    EXPECT_EQ(events.itemText(0, 0), "2010-03-05 11:59:50");
    // The end is given as a time only, the start with its date.
    EXPECT_EQ(events.itemText(0, 1), "12:00:01");
    EXPECT_EQ(events.itemText(0, 2), "2");
    EXPECT_EQ(events.itemText(0, 3), "Pm");
    EXPECT_EQ(events.itemText(0, 4), "5");
    EXPECT_EQ(events.itemImage(0), 2);
    EXPECT_EQ(events.itemText(1, 2), "4");
    events.setChecked(0, false);
    // Checking all rows of the type list must not reach into the event list, where row 0 has just
    // been unchecked.
    form.SetAllChecked(Form::type_list, true);
    ASSERT_TRUE(form.GetValues());
    EXPECT_EQ(early->Show, 0);
    EXPECT_EQ(late->Show, 1);
    EXPECT_EQ(empty->Show, 0);
    EXPECT_EQ(before->Show, 0);
    EXPECT_EQ(after->Show, 0);
}

TEST_F(DisplayOptionsTest, TheFormOpensOnThePageOfTheLastOk)
{
    {
        Form form(0);
        form.FormCreate();
        EXPECT_EQ(form.selectedIndex(Form::tabs), 0);
        form.setSelectedIndex(Form::tabs, 4);
        // The page is remembered only at Ok, so the 4 set here is lost with the form.
        form.click(Form::cancelbutton);
    }
    {
        Form form(0);
        form.FormCreate();
        EXPECT_EQ(form.selectedIndex(Form::tabs), 0);   // a cancelled page is not kept
        form.setSelectedIndex(Form::tabs, 3);
        ASSERT_TRUE(form.OkButtonClick());
    }
    Form form(0);
    form.FormCreate();
    // The third form is a new object, so page 3 can only have come from what the Ok of the second
    // one kept.
    EXPECT_EQ(form.selectedIndex(Form::tabs), 3);
}

TEST_F(DisplayOptionsTest, PicturesOfTheSixPages)
{
    // A fixed palette, so that the event colours in the pictures do not depend on tests that ran
    // before.
    ColourPalette = DefaultColourPalette;
    // Three events within the 20 s section, so that the page with the event list has rows to show.
    Event(2, 1, 6);
    Event(4, 8, 14);
    Event(11, 12, 19);
    Form form(0);
    // A window has to be on screen for a picture to be taken, and a modeless one lets the test go
    // on and turn the pages.
    form.showModeless();
    for (int page = 0; page < 6; ++page) {
        form.setSelectedIndex(Form::tabs, page);
        // The page just selected is painted while messages are handled; grabbing earlier could
        // catch the previous one.
        Process();
        const std::string path = std::string(VELMORA_BUILD_DIR) + "/display_options_page" + std::to_string(page + 1) + ".png";
        EXPECT_TRUE(plat::grabWindowToPng(form.handle(), path)) << path;
    }
    // Closed as cancelled, so nothing of this form is stored or remembered.
    form.closeDialog(plat::IDCANCEL);
}

} // namespace
