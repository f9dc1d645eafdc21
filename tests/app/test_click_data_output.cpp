// The click data output (command 7) over the fixture file of
// tests/fixtures/textout: its text, byte for byte, over chosen columns, the
// four time formats, text rows and waveform blocks, the display's mark and
// the event filters; the selection rules in their order; the whole command
// through its form and file dialog, with the block 0x400 saved after it; a
// file that cannot be made or written (a full disk) reported as such; and
// a damaged event type code kept out of the per-code tables.
#include "TextOutputTestSupport.h"

#include "app/ClickDataOutput.h"
#include "app/TextOutputFile.h"
#include "display/BearingTimeDisplay.h"
#include "display/ClickServices.h"
#include "display/Zoom.h"
#include "model/ConfigurationName.h"
#include "model/DefaultsFile.h"
#include "model/OldClick.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "platform/ui/Frame.h"

#include <cstring>

namespace {

// A packed field's value, for comparisons that take references.
template <class T>
T Copy(T value)
{
    return value;
}

using textout::ModalAnswers;
using textout::ReadText;
using textout::TextOutputApp;
namespace fs = std::filesystem;

class ClickDataOutputTest : public TextOutputApp {
protected:
    // The main window's command, as the menu gives it.
    void Command(std::uint32_t id) { Client().handleMessage(plat::WM_COMMAND, id, 0); }
    // What WriteClickData makes of the clicks in memory.
    std::string Written(int* count = nullptr)
    {
        const fs::path path = home_ / "out.txt";
        auto file = TextOutputFile::Create(path.string(), 0);
        EXPECT_NE(file, nullptr);
        const int n = WriteClickData(*file);
        EXPECT_TRUE(file->Close(0));
        if (count)
            *count = n;
        return ReadText(path);
    }
};

void SetCustomFormat(const char* format)
{
    std::memset(g_TextOutputParams.timeFormat, 0, sizeof g_TextOutputParams.timeFormat);
    std::strncpy(g_TextOutputParams.timeFormat, format, sizeof g_TextOutputParams.timeFormat - 1);
}

TEST_F(ClickDataOutputTest, FixtureTextMatchesOverColumnsTimeFormatsKindsAndFilters)
{
    const struct {
        const char* expected;
        std::uint32_t section;
        void (*choose)(TextOutputParams&);
        int count;
    } cases[] = {
        {"rows_defaults.txt", 1, [](TextOutputParams&) {}, 5},
        {"rows_all_columns_day_time.txt", 1,
         [](TextOutputParams& p) {
             p.iciColumn = p.tanThetaColumn = p.ipiColumn = p.codaColumn = 1;
             p.includeEchoes = 1;
             p.timeColumn = 1;
         },
         6},
        {"rows_section_time_codas.txt", 1,
         [](TextOutputParams& p) {
             p.timeColumn = 2;
             p.codaOnly = p.includeEchoes = 1;
             p.iciColumn = p.codaColumn = 1;
             p.bearingColumn = p.amplitudeColumn = 0;
         },
         4},
        {"rows_custom_time_tracked.txt", 1,
         [](TextOutputParams& p) {
             p.timeColumn = 3;
             SetCustomFormat("hh:nn:ss.zzz dd/mm/yyyy");
             p.trackedOnly = 1;
             p.iciColumn = 1;
         },
         2},
        {"rows_later_sections.txt", 2,
         [](TextOutputParams& p) {
             p.timeColumn = 1;
             p.iciColumn = p.tanThetaColumn = 1;
         },
         4},
        {"rows_day_time_half_second_start.txt", 3, [](TextOutputParams& p) { p.timeColumn = 1; }, 2},
        {"waveforms.txt", 1,
         [](TextOutputParams& p) {
             p.outputKind = 1;
             p.includeEchoes = 1;
         },
         6},
    };
    Open(data_ / "textout.clk");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        MakeSectionCurrent(FindSection(c.section));
        g_TextOutputParams = TextOutputParams{};
        c.choose(g_TextOutputParams);
        int count = -1;
        ExpectText(Written(&count), c.expected);
        EXPECT_EQ(count, c.count);
    }
}

// Events ticked off in the form leave their clicks out; without
// "Unasigned Clicks" the clicks of no event go too.
TEST_F(ClickDataOutputTest, EventFlagsAndUnassignedClicksChooseTheRows)
{
    Open(data_ / "textout.clk");
    g_TextOutputParams = TextOutputParams{};
    TOfflineEvent* first = FindOfflineEvent(EventKindFile, 1);
    ASSERT_NE(first, nullptr);
    first->Output = 0;
    g_TextOutputParams.includeNoEvent = 0;
    g_TextOutputParams.amplitudeColumn = 0;
    ExpectText(Written(), "rows_event_filter.txt");
}

// "Current Screen / Zoom Area" takes the clicks inside the display's mark,
// and every click while nothing is marked.
TEST_F(ClickDataOutputTest, ScreenScopeFollowsTheDisplaysMark)
{
    Open(data_ / "textout.clk");
    g_TextOutputParams = TextOutputParams{};
    g_TextOutputParams.clickSelection = 0;
    g_TextOutputParams.amplitudeColumn = 0;
    g_TextOutputParams.includeEchoes = 1;
    ASSERT_NE(g_BearingDisplay, nullptr);
    BTPlot& plot = g_BearingDisplay->Plot();
    ExpectText(Written(), "rows_screen_unmarked.txt");
    // A time band from 0.9 s to 1.6 s.
    g_DisplayParams.verticalAxis = AxisIci;
    plot.CalcScales();
    plot.currentZoom->markRect = {static_cast<int>(plot.SampleToX(39690)), 0,
                                  static_cast<int>(plot.SampleToX(70560)), plot.ClientRect().height()};
    plot.currentZoom->hasMark = plot.currentZoom->markActive = 1;
    ExpectText(Written(), "rows_screen_marked.txt");
    plot.currentZoom->hasMark = plot.currentZoom->markActive = 0;
}

// The whole command: the form (closed by its default button, "Ok"), the
// file dialog, the count, and the options saved to the defaults file.
TEST_F(ClickDataOutputTest, CommandWritesTheFileTellsTheCountAndSavesTheBlock)
{
    Open(data_ / "textout.clk");
    g_TextOutputParams = TextOutputParams{};
    g_TextOutputParams.timeColumn = 2;   // chosen before, not yet saved
    answers_->clear();
    answers_->answerFile((home_ / "clicks.txt").string());
    ModalAnswers forms({""});
    Command(7);
    EXPECT_EQ(forms.titles, std::vector<std::string>{"Text File Output"});
    EXPECT_EQ(app_->GetMode(), 1);
    ASSERT_EQ(answers_->shown().size(), 1u);
    EXPECT_EQ(answers_->shown()[0].caption, MainWindowTitle());
    EXPECT_EQ(answers_->shown()[0].text, "5 Clicks dumped to output stream");
    ASSERT_EQ(answers_->fileRequests().size(), 1u);
    EXPECT_TRUE(answers_->fileRequests()[0].save);
    EXPECT_EQ(answers_->fileRequests()[0].filter, "Text files (*.txt)|*.txt|");
    EXPECT_EQ(answers_->fileRequests()[0].defaultExtension, "txt");
    EXPECT_EQ(ReadText(home_ / "clicks.txt").substr(0, 57),
              "Click; time; whale; bearing; amplitude\n   1;    0.500;  0");

    g_TextOutputParams = TextOutputParams{};
    EXPECT_EQ(LoadDefaultSettings(BitTextOutputParams), BitTextOutputParams);
    EXPECT_EQ(Copy(g_TextOutputParams.timeColumn), 2u) << "the block was saved after the output";
}

// A file that cannot be made stops the command before anything is
// written or saved; one that cannot be written (a full disk) is said to
// have failed instead of being counted.
TEST_F(ClickDataOutputTest, FilesThatCannotBeMadeOrWrittenAreReported)
{
    Open(data_ / "textout.clk");
    const struct {
        std::string path;
        std::vector<std::string> boxes;
        bool saved;
    } cases[] = {
        {(home_ / "missing" / "out.txt").string(),
         {"Error|Cannot open output file " + (home_ / "missing" / "out.txt").string()}, false},
        {"/dev/full", {"Error|Error writing file /dev/full"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        g_TextOutputParams = TextOutputParams{};
        plat::messageBoxes(0, SaveDefaultSettings(BitTextOutputParams));
        g_TextOutputParams.timeColumn = 1;
        answers_->clear();
        answers_->answerFile(c.path);
        ModalAnswers forms({""});
        Command(7);
        std::vector<std::string> boxes;
        for (const auto& box : answers_->shown())
            boxes.push_back(box.caption + "|" + box.text);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(answers_->shown().at(0).style & 0xF0u, unsigned{plat::MB_ICONERROR});
        EXPECT_EQ(app_->GetMode(), 1);
        g_TextOutputParams = TextOutputParams{};
        LoadDefaultSettings(BitTextOutputParams);
        EXPECT_EQ(Copy(g_TextOutputParams.timeColumn), c.saved ? 1u : 0u);
    }
}

TEST_F(ClickDataOutputTest, CancelledFormOrFileDialogWritesNothing)
{
    Open(data_ / "textout.clk");
    answers_->clear();
    {
        ModalAnswers forms({"Cancel"});
        Command(7);
        EXPECT_EQ(forms.titles.size(), 1u);
    }
    EXPECT_TRUE(answers_->fileRequests().empty());
    answers_->answerFile(std::nullopt);
    ModalAnswers forms({""});
    Command(7);
    EXPECT_EQ(answers_->fileRequests().size(), 1u);
    EXPECT_TRUE(answers_->shown().empty());
}

TEST_F(ClickDataOutputTest, CodaOutputOnlySaysItIsNotThere)
{
    answers_->clear();
    Command(170);
    EXPECT_TRUE(answers_->shown().empty()) << "nothing without a click file";
    Open(data_ / "textout.clk");
    answers_->clear();
    Command(170);
    ASSERT_EQ(answers_->shown().size(), 1u);
    EXPECT_EQ(answers_->shown()[0].caption, "Warning...");
    EXPECT_EQ(answers_->shown()[0].text, "Coda output is not yet implemented");
}

// Clicks made in memory, without the program around them.
class ClickDataRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        services_ = InstallDisplayClickServices();
        g_InputWaveFormat = InputWaveFormat{};
        section_ = new SectionPoint(0, plat::SystemTime{2011, 3, 2, 1, 12, 0, 0, 0}, 441000, 0);
        g_CurrentSection = section_;
    }
    void TearDown() override
    {
        OldClick::DeleteAll();
        DeleteAllOfflineEvents(0);
        DeleteAllSections();
        installOldClickServices(services_);
        ResetAllSettings();
    }
    static OldClick* Click(std::uint32_t start, std::uint8_t code, std::uint16_t coda = 0, std::uint16_t flags = 0,
                           std::uint16_t tracked = 0)
    {
        OldClick* click = OldClick::OldClickFromFile(0);
        ClickHeader& header = click->HeaderSet(1);
        header.StartSample = start;
        header.EventColour = code;
        header.Coda = coda;
        header.Flags = flags;
        header.Tracked = tracked;
        click->SetNumber(static_cast<std::int32_t>(start / 1000));
        click->LinkAsNewest();
        return click;
    }
    std::shared_ptr<OldClickServices> services_;
    SectionPoint* section_ = nullptr;
};

TEST_F(ClickDataRules, HeaderLineNamesTheColumnsSwitchedOn)
{
    const struct {
        std::array<std::uint8_t, 6> columns;   // ICI, bearing, amplitude, 1/tan, IPI, coda
        const char* line;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0}, "Click; time; whale\n"},
        {{1, 1, 1, 1, 1, 1}, "Click; time; whale; ICI; bearing; amplitude; 1/tan(theta); IPI; Coda; CodaPos\n"},
        {{0, 1, 1, 0, 0, 0}, "Click; time; whale; bearing; amplitude\n"},
        {{1, 0, 0, 1, 0, 1}, "Click; time; whale; ICI; 1/tan(theta); Coda; CodaPos\n"},
    };
    for (const auto& c : cases) {
        TextOutputParams p;
        p.iciColumn = c.columns[0];
        p.bearingColumn = c.columns[1];
        p.amplitudeColumn = c.columns[2];
        p.tanThetaColumn = c.columns[3];
        p.ipiColumn = c.columns[4];
        p.codaColumn = c.columns[5];
        EXPECT_EQ(ClickDataWriter(p, nullptr).HeaderLine(), c.line);
    }
}

// The first test that fails rejects the click: codas only, tracked only,
// the mark (every click while the display is closed or nothing is marked),
// echoes, and last the event's flag or, without an event, the switch for
// unassigned clicks.
TEST_F(ClickDataRules, SelectionRulesInTheirOrder)
{
    TOfflineEventInfo info;
    info.Id = 4;
    info.Colour = 4;
    auto* event = new TOfflineEvent(EventKindFile, info);
    BTPlot plot;
    plot.SetClientSize(800, 400);
    plot.CalcScales();
    plot.currentZoom->markRect = {0, 0, 40, 400};   // the first second
    plot.currentZoom->hasMark = plot.currentZoom->markActive = 1;

    OldClick* plain = Click(22050, 0);
    OldClick* coda = Click(66150, 0, 0x8001);
    OldClick* tracked = Click(30000, 0, 0, 0, 1);
    OldClick* echo = Click(20000, 0, 0, ClickFlagEcho);
    OldClick* labelled = Click(10000, 4);
    labelled->SetEvent(EventKindFile, event);
    const struct {
        const char* name;
        void (*choose)(TextOutputParams&, TOfflineEvent&);
        bool marked;
        std::string passing;   // plain, coda, tracked, echo, labelled
    } cases[] = {
        {"defaults", [](TextOutputParams&, TOfflineEvent&) {}, false, "PCT.L"},
        {"codas only", [](TextOutputParams& p, TOfflineEvent&) { p.codaOnly = 1; }, false, ".C..."},
        {"tracked only", [](TextOutputParams& p, TOfflineEvent&) { p.trackedOnly = 1; }, false, "..T.."},
        {"mark, closed display", [](TextOutputParams& p, TOfflineEvent&) { p.clickSelection = 0; }, false, "PCT.L"},
        {"mark", [](TextOutputParams& p, TOfflineEvent&) { p.clickSelection = 0; }, true, "P.T.L"},
        {"mark and coda outside it",
         [](TextOutputParams& p, TOfflineEvent&) {
             p.clickSelection = 0;
             p.codaOnly = 1;
         },
         true, "....."},
        {"echoes", [](TextOutputParams& p, TOfflineEvent&) { p.includeEchoes = 1; }, false, "PCTEL"},
        {"no unassigned", [](TextOutputParams& p, TOfflineEvent&) { p.includeNoEvent = 0; }, false, "....L"},
        {"event unticked", [](TextOutputParams&, TOfflineEvent& e) { e.Output = 0; }, false, "PCT.."},
    };
    const std::array<OldClick*, 5> clicks{plain, coda, tracked, echo, labelled};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextOutputParams p;
        event->Output = 1;
        c.choose(p, *event);
        const ClickDataWriter writer(p, c.marked ? &plot : nullptr);
        std::string passing;
        for (std::size_t i = 0; i < clicks.size(); ++i)
            passing += writer.Passes(*clicks[i]) ? "PCTEL"[i] : '.';
        EXPECT_EQ(passing, c.passing);
    }
}

// A code beyond the 25 per-code entries (a damaged header) is printed as
// it stands but counts in no interval or coda counter, and nothing is
// written outside them.
TEST_F(ClickDataRules, DamagedEventTypeCodeStaysOutOfTheCounters)
{
    TextOutputParams p;
    p.iciColumn = p.codaColumn = 1;
    p.bearingColumn = p.amplitudeColumn = 0;
    p.timeColumn = 2;
    ClickDataWriter writer(p, nullptr);
    EXPECT_EQ(writer.TextRow(*Click(44100, 200, 0x8003)), "  44;    1.000; -56;  0.000;   0;   3\n");
    EXPECT_EQ(writer.TextRow(*Click(66150, 200, 0x8001)), "  66;    1.500; -56;  0.000;   0;   1\n");
    EXPECT_EQ(writer.TextRow(*Click(88200, 24, 0x8001)), "  88;    2.000; 24;  0.000;   1;   1\n");
    EXPECT_EQ(writer.TextRow(*Click(110250, 24, 0x0002)), " 110;    2.500; 24;  0.500;   1;   2\n");
    p.outputKind = 1;
    ClickDataWriter blocks(p, nullptr);
    EXPECT_EQ(blocks.WaveformBlock(*Click(132300, 130, 0x8001)).substr(0, 46),
              "      3000;       -126\n         0;          1\n");
}

} // namespace
