// The form "Text File Output": it shows TextOutputParams and lists the
// events of the current storage that have clicks within the time window
// (the display's window or the whole section) with their colour dots,
// ticked by their output flags; Ok stores the block and the ticks and
// closes only when an event is ticked or "Unasigned Clicks" is checked;
// Cancel keeps what a refused Ok stored. Grabbed to PNG with a realistic
// event list.
#include "app/TextOutputOptions.h"
#include "display/ColourPalette.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "model/TimeRoutines.h"
#include "platform/ui/Application.h"
#include "platform/ui/ListView.h"
#include "platform/ui/WindowGrab.h"
#include "session/OfflineEvent.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A packed field's value, for comparisons that take references.
template <class T>
T Copy(T value)
{
    return value;
}

using Form = TTOutputOptions;

// 12:00 on 1 March 2011, plus minutes and seconds, as a day-based date-time.
double At(int minute, int second) { return SystemTimeToDays(plat::SystemTime{2011, 3, 2, 1, 12, 0, 0, 0}) + (minute * 60 + second) / 86400.0; }

class TextOutputOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!plat::Application::instance())
            app_ = std::make_unique<plat::Application>(0, nullptr, "Velmora Click");
        g_TextOutputParams = TextOutputParams{};
        g_InputWaveFormat = InputWaveFormat{};
        ColourPalette = DefaultColourPalette;
        g_DisplayParams = DisplayParams{};
        g_DisplayParams.startTime = 60.0f;    // the display shows 12:01:00 ...
        g_DisplayParams.windowLength = 120;   // ... to 12:03:00
        g_EventStorageParams = EventStorageParams{};
        // A ten-minute section from 12:00:00.
        g_CurrentSection = new SectionPoint(0, plat::SystemTime{2011, 3, 2, 1, 12, 0, 0, 0}, 600 * 44100, 0);
        const struct {
            std::uint32_t id;
            std::uint16_t colour;
            double start, end;
            std::uint32_t clicks;
            const char* species;
            std::uint8_t output;
        } events[] = {
            {1, 5, At(0, 5), At(2, 30), 48, "Sperm whale", 1},
            {2, 7, At(4, 10), At(6, 0), 120, "Harbour porpoise", 1},
            {3, 12, At(2, 50), At(7, 45), 36, "Common dolphin", 1},
            {4, 3, At(8, 0), At(9, 0), 0, "Sperm whale", 0},          // no clicks
            {5, 18, At(-60, 0), At(-30, 0), 10, "Minke whale", 1},    // before the section
            {17, 21, At(9, 30), At(9, 58), 9, "Risso's dolphin", 0},
        };
        for (const auto& e : events) {
            TOfflineEventInfo info;
            info.Id = e.id;
            info.Colour = e.colour;
            info.StartDate = e.start;
            info.EndDate = e.end;
            info.nClicks = e.clicks;
            info.Species = e.species;
            (new TOfflineEvent(EventKindFile, info))->Output = e.output;
        }
    }
    void TearDown() override
    {
        DeleteAllOfflineEvents(0);
        DeleteAllSections();
        g_TextOutputParams = TextOutputParams{};
        g_DisplayParams = DisplayParams{};
        app_.reset();
    }
    static std::uint8_t OutputOf(std::uint16_t id) { return FindOfflineEvent(EventKindFile, id)->Output; }
    // Each listed row: "start | end | id | species | clicks | image | tick".
    static std::vector<std::string> Rows(Form& form)
    {
        plat::ListView list(form, Form::event_list);
        std::vector<std::string> rows;
        for (int row = 0; row < list.count(); ++row) {
            std::string text;
            for (int column = 0; column < 5; ++column)
                text += list.itemText(row, column) + " | ";
            rows.push_back(text + std::to_string(list.itemImage(row)) + (list.isChecked(row) ? " | ticked" : " | -"));
        }
        return rows;
    }

    std::unique_ptr<plat::Application> app_;
};

TEST_F(TextOutputOptionsTest, ShowsTheBlockAndListsTheEventsWithClicksInTheWindow)
{
    g_TextOutputParams.timeColumn = 3;
    std::strcpy(g_TextOutputParams.timeFormat, "hh:nn:ss");
    g_TextOutputParams.outputKind = 1;
    g_TextOutputParams.codaOnly = 1;
    g_TextOutputParams.ipiColumn = 1;
    Form form(0);
    form.showModeless();
    EXPECT_EQ(form.caption(), "Text File Output");
    const std::vector<std::pair<int, int>> checks{
        {Form::select_screen, 0}, {Form::select_section, 1}, {Form::tracked_only, 0}, {Form::unasigned, 1},
        {Form::echos, 0},         {Form::time_datetime, 0},  {Form::time_other, 1},   {Form::op_times, 0},
        {Form::op_waveform, 1},   {Form::op_codasonly, 1},   {Form::op_bearing, 1},   {Form::op_amplitude, 1},
        {Form::op_ipi, 1},        {Form::op_ici, 0},         {Form::op_tantheta, 0},  {Form::op_codainfo, 0},
    };
    for (const auto& [id, state] : checks)
        EXPECT_EQ(form.check(id), state) << id;
    EXPECT_EQ(form.text(Form::time_format), "hh:nn:ss");
    EXPECT_TRUE(form.isEnabled(Form::time_format));

    const std::vector<std::string> section{
        "2011-03-01 12:00:05 | 12:02:30 | 1 | Sperm whale | 48 | 5 | ticked",
        "2011-03-01 12:04:10 | 12:06:00 | 2 | Harbour porpoise | 120 | 7 | ticked",
        "2011-03-01 12:02:50 | 12:07:45 | 3 | Common dolphin | 36 | 12 | ticked",
        "2011-03-01 12:09:30 | 12:09:58 | 17 | Risso's dolphin | 9 | 21 | -",
    };
    EXPECT_EQ(Rows(form), section);
    // The display's window holds fewer events; the whole section all again.
    form.click(Form::select_screen);
    EXPECT_EQ(Rows(form), (std::vector<std::string>{section[0], section[2]}));
    form.click(Form::select_section);
    EXPECT_EQ(Rows(form), section);
    form.click(Form::cancel_button);
    EXPECT_FALSE(form.isOpen());
    EXPECT_EQ(form.result(), plat::IDCANCEL);
}

// Ok stores the block and the ticks at once; with no event ticked and no
// unassigned clicks it stays open, and Cancel keeps what it stored.
TEST_F(TextOutputOptionsTest, OkClosesOnlyWithATickOrUnassignedClicks)
{
    {
        Form form(0);
        form.showModeless();
        form.click(Form::select_none);
        form.setCheck(Form::unasigned, 0);
        form.click(Form::time_section);
        form.click(Form::op_waveform);
        form.setCheck(Form::echos, 1);
        form.click(Form::ok_button);
        EXPECT_TRUE(form.isOpen());
        EXPECT_EQ(Copy(g_TextOutputParams.timeColumn), 2u);
        EXPECT_EQ(Copy(g_TextOutputParams.outputKind), 1u);
        EXPECT_EQ(Copy(g_TextOutputParams.includeNoEvent), 0);
        EXPECT_EQ(Copy(g_TextOutputParams.includeEchoes), 1);
        for (std::uint16_t id : {1, 2, 3, 17})
            EXPECT_EQ(OutputOf(id), 0) << id;
        form.click(Form::cancel_button);
        EXPECT_FALSE(form.isOpen());
        EXPECT_EQ(Copy(g_TextOutputParams.timeColumn), 2u) << "Cancel keeps what the refused Ok stored";
    }
    Form form(0);
    form.showModeless();
    form.click(Form::select_all);
    form.click(Form::ok_button);
    EXPECT_FALSE(form.isOpen());
    EXPECT_EQ(form.result(), plat::IDOK);
    for (std::uint16_t id : {1, 2, 3, 17})
        EXPECT_EQ(OutputOf(id), 1) << id;
    EXPECT_EQ(OutputOf(4), 0) << "an event without clicks is not listed and keeps its flag";
}

TEST_F(TextOutputOptionsTest, WithoutASectionTheListIsEmptyAndOnlyUnassignedClicksClose)
{
    DeleteAllSections();
    Form form(0);
    form.showModeless();
    EXPECT_TRUE(Rows(form).empty());
    form.setCheck(Form::unasigned, 0);
    form.click(Form::ok_button);
    EXPECT_TRUE(form.isOpen());
    form.setCheck(Form::unasigned, 1);
    form.click(Form::ok_button);
    EXPECT_FALSE(form.isOpen());
    EXPECT_EQ(OutputOf(5), 1);
}

// The custom format can be typed only with "Other" chosen, at most 40
// characters of it, and goes into the block with that choice.
TEST_F(TextOutputOptionsTest, CustomTimeFormatIsEditedWithOtherOnly)
{
    Form form(0);
    form.showModeless();
    EXPECT_FALSE(form.isEnabled(Form::time_format));
    form.click(Form::time_other);
    EXPECT_TRUE(form.isEnabled(Form::time_format));
    QLineEdit* edit = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle() == "Text File Output")
            edit = top->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->clear();
    edit->insert(QString(45, 'y'));
    EXPECT_EQ(form.text(Form::time_format), std::string(40, 'y'));
    form.setText(Form::time_format, "dd.mm.yyyy hh:nn");
    form.click(Form::ok_button);
    EXPECT_EQ(Copy(g_TextOutputParams.timeColumn), 3u);
    EXPECT_STREQ(g_TextOutputParams.timeFormat, "dd.mm.yyyy hh:nn");
    form.click(Form::time_time);
    EXPECT_FALSE(form.isEnabled(Form::time_format));
}

TEST_F(TextOutputOptionsTest, PictureWithARealisticEventList)
{
    g_TextOutputParams.iciColumn = 1;
    g_TextOutputParams.codaColumn = 1;
    Form form(0);
    form.showModeless();
    QApplication::processEvents();
    EXPECT_TRUE(plat::grabWindowToPng(form.handle(), std::string(VELMORA_BUILD_DIR) + "/app_text_file_output.png"));
    form.click(Form::cancel_button);
}

} // namespace
