// The "Auto Id" page of the sheet "Offline Click Train Identification"
// (command 81): the texts it shows, each field's range and refusal (only
// the first failing field is named), text without a number refused, and
// a confirmed page reaching the defaults file and every section of the
// open click file that holds the block, while the sections without it and
// a busy program are left alone.
#include "AppTestSupport.h"

#include "app/SonadexMDIClient.h"
#include "identification/OfflineIdPage.h"
#include "model/ClickFileRecords.h"
#include "model/ClickFileStream.h"
#include "model/DefaultsFile.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SectionSettings.h"
#include "model/SettingsRecord.h"
#include "platform/ui/Frame.h"
#include "tests/support/FileBytes.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// The stored value behind a control, by value (the block is packed).
double Stored(const OfflineIdParams& p, int id)
{
    // Each field comes back as a double copy, so one comparison serves the integer and the float
    // fields alike, and no reference is bound to a member of the packed block.
    switch (id) {
    case IdcSpectrumUpdate: return p.spectrumUpdate;
    case IdcAmplitudeDifference: return p.amplitudeDifference;
    case IdcBearingDifference: return p.bearingDifference;
    case IdcWeighting: return p.spectrumBearingWeight;
    case IdcAcceptance: return p.acceptanceThreshold;
    case IdcEchoWindow: return p.echoTimeWindow;
    case IdcEchoCorrelation: return p.echoCorrelation;
    }
    // An id outside the seven edit fields gives NAN, which equals nothing, so a table row with a
    // wrong id fails its comparison instead of passing by chance.
    return NAN;
}

// One row types a single text into one field of an otherwise default page. For a refused row the
// stored value is never looked at; the 0 there is only a filler.
struct FieldCase {
    int id;
    const char* typed;
    const char* refusal;   // "" when accepted
    double stored;         // the value then stored
};

TEST(OfflineIdPage, ShowsTheBlockWithItsFormats)
{
    const PageInput shown = ShowOfflineId(OfflineIdParams{});
    // The texts are compared exactly, padding included. The leading space of " 3.0" matters twice:
    // the sheet test further down finds the bearing field by that very text.
    const std::pair<int, const char*> texts[] = {
        {IdcSpectrumUpdate, "0.5"}, {IdcAmplitudeDifference, "10"}, {IdcBearingDifference, " 3.0"},
        {IdcWeighting, "0.5"},      {IdcAcceptance, "0.80"},        {IdcEchoWindow, "30"},
        {IdcEchoCorrelation, "0.8"},
    };
    for (const auto& [id, text] : texts)
        EXPECT_EQ(shown.edit(id).shown, text) << id;
    // The four buttons form two either/or pairs, and a default block must show exactly one of each
    // pair as chosen.
    EXPECT_TRUE(shown.checked(IdcTopHat));
    EXPECT_FALSE(shown.checked(IdcGaussian));
    EXPECT_TRUE(shown.checked(IdcConstant));
    EXPECT_FALSE(shown.checked(IdcDifferential));
}

TEST(OfflineIdPage, EachFieldKeepsToItsRangeAndTextWithoutANumberIsRefused)
{
    // The rows sit on and just past each limit. A refusal quotes the parsed number when there is
    // one ("1.01" gives 1.010000) and the typed text when there is none ("x.5"). Reading stops at
    // the first character that does not fit a decimal number: "0x20" is taken as 0, not 32, and
    // "0x1p3" as 0, not 8, which would be out of range.
    const FieldCase cases[] = {
        {IdcSpectrumUpdate, "0", "", 0},
        {IdcSpectrumUpdate, "1", "", 1},
        {IdcSpectrumUpdate, "0.25", "", 0.25},   // more decimals than shown
        {IdcSpectrumUpdate, "1.01", "spectrum Update constant = 1.010000", 0},
        {IdcSpectrumUpdate, "-0.1", "spectrum Update constant = -0.100000", 0},
        {IdcAmplitudeDifference, "1000", "", 1000},
        {IdcAmplitudeDifference, "1001", "Max amplitude difference = 1001", 0},
        {IdcAmplitudeDifference, "-1", "Max amplitude difference = -1", 0},
        {IdcAmplitudeDifference, "123456", "Max amplitude difference = 12345", 0},   // five characters read
        {IdcAmplitudeDifference, "0x20", "", 0},
        {IdcBearingDifference, "180", "", 180},
        {IdcBearingDifference, "181", "Bearing difference = 181.000000", 0},
        {IdcBearingDifference, "abc", "Bearing difference = abc", 0},
        {IdcSpectrumUpdate, "x.5", "spectrum Update constant = x.5", 0},
        {IdcWeighting, "1", "", 1},
        {IdcWeighting, "1.5", "Bearing / spectrum weighting = 1.500000", 0},
        {IdcWeighting, "nan", "Bearing / spectrum weighting = nan", 0},
        {IdcAcceptance, "1", "", 1},
        {IdcAcceptance, "1.01", "Acceptance threshold weighting = 1.010000", 0},
        {IdcAcceptance, "inf", "Acceptance threshold weighting = inf", 0},
        {IdcEchoWindow, "99", "", 99},
        {IdcEchoWindow, "100", "Echo time window = 100", 0},
        {IdcEchoWindow, "", "Echo time window = ", 0},
        {IdcEchoCorrelation, "0", "", 0},
        {IdcEchoCorrelation, "1.1", "Echo correlation = 1.100000", 0},
        {IdcEchoCorrelation, "0x1p3", "", 0},
    };
    for (const FieldCase& c : cases) {
        // A new block and page for each row keep an accepted value from reaching the next row, and
        // leave the typed field as the only one that can fail.
        OfflineIdParams block;
        PageInput input = ShowOfflineId(block);
        input.type(c.id, c.typed);
        const PageResult result = ReadOfflineId(input, block);
        const std::string context = std::to_string(c.id) + " = '" + c.typed + "'";
        if (*c.refusal) {
            ASSERT_TRUE(result.has_value()) << context;
            EXPECT_EQ(result->text, c.refusal) << context;
            EXPECT_EQ(result->caption, "Parameter out of range") << context;
            EXPECT_EQ(result->style, 0u) << context;
            const OfflineIdParams untouched;
            // Comparing the raw bytes covers the spare fields and both choices too, so a partial
            // store anywhere in the block shows up.
            EXPECT_EQ(std::memcmp(&block, &untouched, sizeof block), 0) << context;
        } else {
            EXPECT_FALSE(result.has_value()) << context << ": " << result.value_or(PageRefusal{}).text;
            // Both sides are narrowed to float, since fractions in the block are held as floats;
            // the whole numbers used here, up to 1000, are exact in that type.
            EXPECT_FLOAT_EQ(static_cast<float>(Stored(block, c.id)), static_cast<float>(c.stored)) << context;
        }
    }
}

TEST(OfflineIdPage, OnlyTheFirstFailingFieldIsNamedAndNothingIsStored)
{
    OfflineIdParams block;
    // A spare value other than the default reveals a reader that rebuilds the block instead of
    // changing only its own fields.
    block.spare32[3] = 9;
    const OfflineIdParams before = block;
    PageInput input = ShowOfflineId(block);
    // Bearing 200 (limit 180) is typed before amplitude 2000 (limit 1000), yet the amplitude must
    // be named: the page's own checking order decides, not the order of typing. The valid echo
    // window and the changed choice must be held back as well, because a page is stored whole or
    // not at all.
    input.type(IdcBearingDifference, "200");
    input.type(IdcAmplitudeDifference, "2000");
    input.type(IdcEchoWindow, "5");
    input.setCheck(IdcTopHat, false);
    input.setCheck(IdcGaussian, true);
    const PageResult result = ReadOfflineId(input, block);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->text, "Max amplitude difference = 2000");
    EXPECT_EQ(std::memcmp(&block, &before, sizeof block), 0);

    // Put right, every field and both choices are taken; the spare bytes stay.
    input.type(IdcAmplitudeDifference, "0");
    input.type(IdcBearingDifference, "10");
    input.setCheck(IdcConstant, false);
    input.setCheck(IdcDifferential, true);
    ASSERT_FALSE(ReadOfflineId(input, block).has_value());
    // The unary plus makes a temporary copy; the test macros take their arguments by reference,
    // which a packed member does not allow.
    EXPECT_EQ(+block.amplitudeDifference, 0);
    EXPECT_FLOAT_EQ(+block.bearingDifference, 10.0f);
    EXPECT_EQ(+block.echoTimeWindow, 5);
    EXPECT_EQ(+block.topHat, 0u);
    EXPECT_EQ(+block.constantAcceptance, 0u);
    EXPECT_EQ(+block.spare32[3], 9);
    // The block is asserted through one flag per pair, so showing it again proves that a cleared
    // flag comes back as the other button.
    const PageInput again = ShowOfflineId(block);
    EXPECT_TRUE(again.checked(IdcGaussian));
    EXPECT_TRUE(again.checked(IdcDifferential));
}

TEST(OfflineIdPage, AnUntouchedFieldKeepsItsStoredValue)
{
    OfflineIdParams block;
    block.spectrumUpdate = 0.55f;   // shown rounded as "0.6" or "0.5"
    block.acceptanceThreshold = 0.875f;
    // Reading the shown text back would lose digits: 0.875 has three decimals and the page shows
    // two. The reader therefore has to keep the block's value wherever the text was not edited.
    ASSERT_FALSE(ReadOfflineId(ShowOfflineId(block), block).has_value());
    EXPECT_EQ(+block.spectrumUpdate, 0.55f);
    EXPECT_EQ(+block.acceptanceThreshold, 0.875f);
}

class OfflineIdProgram : public AppFixture {
protected:
    void TearDown() override
    {
        // The parameters are a global that outlives the test, so they go back to the defaults
        // before the next test reads them.
        g_OfflineIdParams = OfflineIdParams{};
        AppFixture::TearDown();
    }
    // A click file of three sections; the first and third hold block 0x80
    // besides the blocks every section start holds, the second does not.
    fs::path WriteClickFile()
    {
        fs::create_directories(home_ / "clicks");
        const fs::path path = home_ / "clicks" / "offline.clk";
        ClickFileStream file(path.string(), BinaryFile::Mode::CreateAlways);
        const ClickFileHeader header;
        file.write(&header, sizeof header);
        // The low byte of Plain is 0x7B, which lacks bit 0x80; adding it gives 0x2A80FB, so the
        // two masks differ in this one block.
        constexpr std::uint32_t Plain = 0x2A807B, WithBlock = Plain | BitOfflineIdParams;
        for (std::uint32_t mask : {WithBlock, Plain, WithBlock}) {
            g_SectionTime.durationSamples = 44100;
            EXPECT_EQ(AppendSettingsRecord(mask, &file), mask);
            ClickHeader click;
            click.ClickNumber = 1;
            click.StartSample = 4410;
            click.Samples = 16;
            // Two values for each of the 16 samples, one per channel.
            const std::vector<std::int16_t> frames(32, 100);
            EXPECT_TRUE(AppendClickRecord(file, click, frames.data()).has_value());
        }
        return path;
    }
    // Runs command 81 from the menu; answer gets the sheet once it shows and
    // must close it. False when no sheet showed.
    bool RunCommand81(TSonadexApp& app, const std::function<void(QWidget&)>& answer)
    {
        bool shown = false;
        // The timer is started before the command is sent, so the sheet gets its answer even if
        // the command does not return until the sheet is closed.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || shown)
                return;
            // Set before the answer is called, because an answer may process events; the timer can
            // then tick again and would otherwise answer the same sheet twice.
            shown = true;
            answer(*modal);
        });
        poll.start();
        app.MainFrame()->routeCommand(81);
        RunUntil(app, [] { return !QApplication::activeModalWidget(); });
        return shown;
    }
};

TEST_F(OfflineIdProgram, ConfirmedPageReachesTheDefaultsFileAndEverySectionHoldingTheBlock)
{
    const fs::path path = WriteClickFile();
    auto app = StartApp();
    app->MainFrame()->show(plat::ShowCommand::Normal);
    TSonadexMDIClient& client = *app->MDIClient();
    client.OpenClickFile(path.string(), false);   // no section list to choose from
    ASSERT_TRUE(g_ClickFile);
    ASSERT_EQ(SectionCount(), 3u);
    // Taken after the opening, so the later comparison counts only what the command wrote.
    const std::vector<unsigned char> before = FileBytes(path);

    const std::size_t boxes = Shown().size();   // those of the start and the opening
    std::string caption;
    std::vector<std::string> tabs;
    const bool shown = RunCommand81(*app, [&](QWidget& sheet) {
        caption = sheet.windowTitle().toStdString();
        auto* tabWidget = sheet.findChild<QTabWidget*>();
        // Without a tab widget the list stays empty and the comparison below fails, rather than
        // the loop following a null pointer.
        for (int i = 0; tabWidget && i < tabWidget->count(); ++i)
            tabs.push_back(tabWidget->tabText(i).toStdString());
        QApplication::processEvents();
        sheet.grab().save(QString(VELMORA_BUILD_DIR) + "/offline_id_auto_id_page.png");
        for (QLineEdit* edit : sheet.findChildren<QLineEdit*>())
            if (edit->text() == " 3.0")
                edit->setText("7.5");
        // Clicking the default button confirms the page and closes the sheet, as RunCommand81
        // requires.
        for (QPushButton* button : sheet.findChildren<QPushButton*>())
            if (button->isDefault())
                button->click();
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(caption, "Offline Click Train Identification");
    EXPECT_EQ(tabs, std::vector<std::string>{"Auto Id"});
    EXPECT_FLOAT_EQ(+g_OfflineIdParams.bearingDifference, 7.5f);
    EXPECT_EQ(Shown().size(), boxes) << Shown().back();

    // The defaults file and the first and third sections hold the new value.
    g_OfflineIdParams = OfflineIdParams{};
    // The global was just reset, so 7.5 can only have come from the defaults file; the loop below
    // does the same before each section.
    EXPECT_EQ(LoadDefaultSettings(BitOfflineIdParams), std::uint32_t{BitOfflineIdParams});
    EXPECT_FLOAT_EQ(+g_OfflineIdParams.bearingDifference, 7.5f);
    for (std::uint32_t number : {1u, 3u}) {
        g_OfflineIdParams = OfflineIdParams{};
        EXPECT_EQ(ReadSectionSettings(BitOfflineIdParams, FindSection(number), 5),
                  std::uint32_t{BitOfflineIdParams});
        EXPECT_FLOAT_EQ(+g_OfflineIdParams.bearingDifference, 7.5f) << "section " << number;
    }
    // Apart from those two blocks, not a byte of the file changed.
    const std::vector<unsigned char> after = FileBytes(path);
    // An equal size shows that the blocks were rewritten in place, with no record added.
    ASSERT_EQ(after.size(), before.size());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < after.size(); ++i)
        changed += after[i] != before[i];
    // As floats, 3.0 is 0x40400000 and 7.5 is 0x40F00000: only the byte 0x40 against 0xF0 differs,
    // once in section 1 and once in section 3. Any other write, such as one to section 2, would
    // raise the count.
    EXPECT_EQ(changed, 2u) << "3.0 and 7.5 differ in one byte of a float, in two sections";

    answers_->answerBox(plat::IDYES);
    EXPECT_TRUE(client.CloseClickFile());
}

TEST_F(OfflineIdProgram, RefusedWithoutAMessageWhileBusy)
{
    auto app = StartApp();
    app->SetMode(1024);
    const std::size_t boxes = Shown().size();
    // The answer closes a sheet that should not have appeared, so a failure is reported instead of
    // leaving the test waiting on it.
    const bool shown = RunCommand81(*app, [](QWidget& sheet) { sheet.close(); });
    EXPECT_FALSE(shown);
    EXPECT_EQ(Shown().size(), boxes);
    // Back to the idle mode, so that the program is not shut down while it still counts as busy.
    app->SetMode(1);
}

} // namespace
