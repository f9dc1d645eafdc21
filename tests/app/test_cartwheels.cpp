// The cartwheels output (command 8): its statistics (counts, first times,
// means and spreads kept exact over long sections, damaged codes counted
// nowhere), its text byte for byte over one section, chosen sections, every
// section of the fixture file and every click file of the fixture folder
// with its "FileList.txt", a record of the skipped kind read past by its
// length, the file and section that were current made current again, the
// dialog "Cartwheels Output Options..." (grabbed to PNG) and the failures
// it reports.
#include "TextOutputTestSupport.h"

#include "app/Cartwheels.h"
#include "app/CartwheelsDialog.h"
#include "app/CartwheelsStatistics.h"
#include "display/BearingTimeDisplay.h"
#include "model/OldClick.h"
#include "platform/ui/Application.h"
#include "platform/ui/WindowGrab.h"

#include <QApplication>

namespace {

using textout::ModalAnswers;
using textout::ReadText;
using textout::TextOutputApp;
namespace fs = std::filesystem;

constexpr plat::SystemTime kStart{2011, 3, 2, 1, 12, 0, 0, 0};

std::string Line(const SectionStatistics& statistics, std::size_t index = 0)
{
    const auto results = statistics.Results();
    return index < results.size() ? CartwheelsLine(results[index], kStart, 44100, "x.clk", 1) : std::string();
}

TEST(CartwheelsStatistics, MeansAndSpreadsOfEachCode)
{
    const struct {
        const char* name;
        std::vector<std::tuple<int, std::uint32_t, double, double>> clicks;   // code, start, bearing, amplitude
        std::vector<std::string> lines;
    } cases[] = {
        {"one click: no interval, no spread", {{5, 44100, 60.0, 16384}},
         {"01/03/11; 12:00:00;  5;  1.00;   1;  60.0;   0.0;  0.00;  0.00; 0.5000; 0.0000; x.clk; 1;\n"}},
        {"two clicks half a second apart",
         {{5, 44100, 60.0, 16384}, {5, 66150, 120.0, 8192}},
         {"01/03/11; 12:00:00;  5;  1.00;   2;  90.0;  42.4;  0.50;  0.00; 0.3750; 0.1768; x.clk; 1;\n"}},
        {"intervals of 0.5 s and 1 s",
         {{3, 0, 90.0, 0}, {3, 22050, 90.0, 0}, {3, 66150, 90.0, 0}},
         {"01/03/11; 12:00:00;  3;  0.00;   3;  90.0;   0.0;  0.75;  0.35; 0.0000; 0.0000; x.clk; 1;\n"}},
        {"codes in order, clicks of another code between",
         {{9, 100, 10.0, 0}, {2, 200, 20.0, 0}, {9, 44200, 30.0, 0}},
         {"01/03/11; 12:00:00;  2;  0.00;   1;  20.0;   0.0;  0.00;  0.00; 0.0000; 0.0000; x.clk; 1;\n",
          "01/03/11; 12:00:00;  9;  0.00;   2;  20.0;  14.1;  1.00;  0.00; 0.0000; 0.0000; x.clk; 1;\n"}},
        {"codes outside 1..24 count nowhere",
         {{0, 100, 10.0, 0}, {25, 200, 10.0, 0}, {200, 300, 10.0, 0}, {-56, 400, 10.0, 0}, {-1, 500, 10.0, 0}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SectionStatistics statistics;
        for (const auto& [code, start, bearing, amplitude] : c.clicks)
            statistics.Add(code, start, bearing, amplitude);
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < statistics.Results().size(); ++i)
            lines.push_back(Line(statistics, i));
        EXPECT_EQ(lines, c.lines);
    }
}

// Sums of squares of large amplitudes over a long section: kept in single
// precision their rounding alone made a spread of clicks that are all the
// same; the spread of equal values is 0.
TEST(CartwheelsStatistics, EqualValuesOverALongSectionHaveNoSpread)
{
    SectionStatistics statistics;
    for (std::uint32_t i = 0; i < 10000; ++i)
        statistics.Add(7, 1000 + i * 4410, 137.3, 65535.0);
    const CodeStatistics r = statistics.Results().at(0);
    EXPECT_EQ(r.count, 10000);
    EXPECT_EQ(r.amplitudeSpread, 0.0);
    EXPECT_EQ(r.intervalSpread, 0.0);
    EXPECT_EQ(r.meanInterval, 4410.0);
    EXPECT_EQ(Line(statistics), "01/03/11; 12:00:00;  7;  0.02; 10000; 137.3;   0.0;  0.10;  0.00; 2.0000; 0.0000; x.clk; 1;\n");
}

class CartwheelsTest : public TextOutputApp {
protected:
    // Command 8 with the range given, its dialog closed by OK, into out.txt.
    std::string Output(CartwheelRange range, const std::string& file = "out.txt")
    {
        CurrentCartwheelRange() = range;
        answers_->answerFile((home_ / file).string());
        ModalAnswers dialogs({""});
        Client().handleMessage(plat::WM_COMMAND, 8, 0);
        EXPECT_EQ(dialogs.titles, std::vector<std::string>{"Cartwheels Output Options..."});
        EXPECT_EQ(app_->GetMode(), 1);
        return ReadText(home_ / file);
    }
};

TEST_F(CartwheelsTest, SectionRangesOfTheFixtureFile)
{
    const fs::path file = data_ / "textout.clk";
    Open(file, 2);
    const struct {
        const char* expected;
        CartwheelRange range;
    } cases[] = {
        {"cartwheels_this_section.txt", {2, -1, -1}},
        {"cartwheels_sections_2_3.txt", {3, 2, 3}},
        // Section 1 holds a record of the skipped kind: read past by its
        // length, its payload is never taken for a click.
        {"cartwheels_all_sections.txt", {1, -1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        answers_->clear();
        ExpectText(Output(c.range), c.expected);
        EXPECT_TRUE(answers_->shown().empty());
        ExpectCurrent(file, 2);
        EXPECT_NE(FindOfflineEvent(EventKindFile, 1), nullptr) << "the section's events are there again";
    }
}

TEST_F(CartwheelsTest, EveryClickFileOfTheFolderWithItsFileList)
{
    const fs::path folder = data_ / "folder";
    Open(folder / "A.CLK", 2);
    answers_->clear();
    ExpectText(Output({0, -1, -1}), "cartwheels_folder.txt");
    EXPECT_EQ(ReadText(folder / "FileList.txt"), "a.clk\nb.clk\n");
    EXPECT_TRUE(answers_->shown().empty());
    ExpectCurrent(folder / "A.CLK", 2);
}

TEST_F(CartwheelsTest, FailuresAreReportedWhereTheyHappen)
{
    const fs::path folder = data_ / "folder";
    Open(folder / "b.clk");

    // A folder that cannot be read: the file stays open.
    Client().FileFolder = (data_ / "gone").string();
    answers_->clear();
    Output({0, -1, -1});
    ASSERT_EQ(answers_->shown().size(), 1u);
    EXPECT_EQ(answers_->shown()[0].text, "Unable to open directory " + (data_ / "gone").string());
    EXPECT_EQ(answers_->shown()[0].caption, "Error");
    EXPECT_EQ(g_ClickFilePath, (folder / "b.clk").string());

    // The output file on a full disk.
    answers_->clear();
    CurrentCartwheelRange() = {1, -1, -1};
    answers_->answerFile("/dev/full");
    {
        ModalAnswers dialogs({""});
        Client().handleMessage(plat::WM_COMMAND, 8, 0);
    }
    ASSERT_EQ(answers_->shown().size(), 1u);
    EXPECT_EQ(answers_->shown()[0].caption + "|" + answers_->shown()[0].text, "Error|Error writing file /dev/full");

    // "FileList.txt" that cannot be made: the click file stays closed.
    Client().FileFolder = folder.string();
    fs::create_directory(folder / "FileList.txt");
    answers_->clear();
    Output({0, -1, -1});
    ASSERT_EQ(answers_->shown().size(), 1u);
    EXPECT_EQ(answers_->shown()[0].text, "Cannot open File List file " + (folder / "FileList.txt").string());
    EXPECT_EQ(g_ClickFile, nullptr);
}

// A section whose record is not a section start gives no lines.
TEST_F(CartwheelsTest, ASectionThatDoesNotStartWithItsSettingsGivesNoLines)
{
    Open(data_ / "textout.clk");
    const std::uint64_t clickRecord = OldClick::Oldest()->FileOffset();
    answers_->clear();
    SectionPoint stray(clickRecord, kStart, 44100, 0);
    EXPECT_EQ(WriteCartwheelsSection(stray, 4, 0), "");
    ASSERT_EQ(answers_->shown().size(), 1u);
    EXPECT_EQ(answers_->shown()[0].caption + "|" + answers_->shown()[0].text, "Error|No sensible start to file section !");
}

// The dialog, on three sections of which the second is current.
class CartwheelsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!plat::Application::instance())
            app_ = std::make_unique<plat::Application>(0, nullptr, "Velmora Click");
        answers_ = std::make_shared<plat::ScriptedAnswers>();
        previous_ = plat::installUiServices(answers_);
        for (int i = 0; i < 3; ++i)
            new SectionPoint(1000u * (i + 1), kStart, 44100, 0);
        g_CurrentSection = FindSection(2);
    }
    void TearDown() override
    {
        DeleteAllSections();
        plat::installUiServices(previous_);
        app_.reset();
    }
    std::unique_ptr<plat::Application> app_;
    std::shared_ptr<plat::ScriptedAnswers> answers_;
    std::shared_ptr<plat::UiServices> previous_;
};

TEST_F(CartwheelsDialogTest, OkValidatesTheChoiceAndKeepsIt)
{
    const struct {
        const char* name;
        int button;
        const char* first;
        const char* last;
        std::string refusal;   // empty: closes
        CartwheelRange range;
    } cases[] = {
        {"all sections", CWheel::AllSections, "", "", "", {1, 1, 3}},
        {"this section", CWheel::ThisSection, "", "", "", {2, 2, 2}},
        {"chosen sections", CWheel::SelectedSections, "2", "3", "", {3, 2, 3}},
        {"one chosen section", CWheel::SelectedSections, "3", "3", "", {3, 3, 3}},
        {"last before first", CWheel::SelectedSections, "3", "2", "Last Section = 2", {1, -1, -1}},
        {"first 0", CWheel::SelectedSections, "0", "2", "First Section = 0", {1, -1, -1}},
        {"first beyond the file", CWheel::SelectedSections, "4", "4", "First Section = 4", {1, -1, -1}},
        {"no number", CWheel::SelectedSections, "x", "2", "First Section = 0", {1, -1, -1}},
        {"last beyond the file", CWheel::SelectedSections, "1", "9", "Last Section = 9", {1, -1, -1}},
        {"folder keeps the numbers", CWheel::AllFiles, "", "", "", {0, -1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CartwheelRange range;
        answers_->clear();
        CWheel dialog(0, range);
        dialog.showModeless();
        EXPECT_EQ(dialog.check(CWheel::AllSections), 1) << "the range's mode is checked";
        EXPECT_EQ(dialog.text(CWheel::First), "");
        dialog.setCheck(CWheel::AllSections, 0);
        dialog.setCheck(c.button, 1);
        dialog.setText(CWheel::First, c.first);
        dialog.setText(CWheel::Last, c.last);
        dialog.click(plat::IDOK);
        EXPECT_EQ(dialog.isOpen(), !c.refusal.empty());
        if (!c.refusal.empty()) {
            ASSERT_EQ(answers_->shown().size(), 1u);
            EXPECT_EQ(answers_->shown()[0].text, c.refusal);
            EXPECT_EQ(answers_->shown()[0].caption, "Parameter out of range...");
            dialog.click(plat::IDCANCEL);
        }
        EXPECT_EQ(range.mode, c.range.mode);
        EXPECT_EQ(range.first, c.range.first);
        EXPECT_EQ(range.last, c.range.last);
    }
}

TEST_F(CartwheelsDialogTest, ShowsTheRangeAndClosesAtOnceWithoutSections)
{
    CartwheelRange range{3, 12, 1000};
    {
        CWheel dialog(0, range);
        dialog.showModeless();
        EXPECT_EQ(dialog.caption(), "Cartwheels Output Options...");
        EXPECT_EQ(dialog.check(CWheel::SelectedSections), 1);
        EXPECT_EQ(dialog.text(CWheel::First), "12");
        EXPECT_EQ(dialog.text(CWheel::Last), "1000") << "shown whole, though only three digits can be typed";
        EXPECT_TRUE(plat::grabWindowToPng(dialog.handle(), std::string(VELMORA_BUILD_DIR) + "/app_cartwheels_dialog.png"));
        dialog.click(plat::IDCANCEL);
    }
    DeleteAllSections();
    CWheel dialog(0, range);
    dialog.showModeless();
    dialog.setCheck(CWheel::SelectedSections, 0);
    dialog.setCheck(CWheel::AllSections, 1);
    dialog.click(plat::IDOK);
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_EQ(range.mode, 3u) << "nothing changes without sections";
    EXPECT_EQ(range.first, 12);
}

} // namespace
