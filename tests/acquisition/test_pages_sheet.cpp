// The detection settings sheet on the real pages: a refused field keeps the
// operator on the page and saves nothing, text that is not a number is
// refused in every numeric field, confirmed values round-trip
// through the defaults file, untouched fields keep their stored values, and
// the sheet and the noise-reduction dialog do nothing while busy.
#include "acquisition/windows/ClickLengthPageFields.h"
#include "acquisition/windows/DetectionSheet.h"
#include "acquisition/windows/FirstLevelPageFields.h"
#include "acquisition/windows/ForwardVetoPageFields.h"
#include "acquisition/windows/HydrophonePageFields.h"
#include "acquisition/windows/NoisePageFields.h"
#include "acquisition/windows/OverloadVetoPageFields.h"
#include "acquisition/windows/SecondLevelPageFields.h"
#include "app/SettingsCommandsDetection.h"
#include "model/ConfigurationName.h"
#include "model/DefaultsFile.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "test_pages_gui.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Appends the object's raw memory, padding included, so two snapshots match only when every bit
// does. That suits plain data blocks only: a block holding pointers would compare addresses, not
// contents.
template <class Block>
void AppendBytes(std::string& out, const Block& block)
{
    out.append(reinterpret_cast<const char*>(&block), sizeof(Block));
}

// Every block the sheet's pages edit, and the defaults file, byte for byte.
std::string SettingsAsStored()
{
    std::string bytes;
    AppendBytes(bytes, g_TriggerParams);
    AppendBytes(bytes, g_ThresholdParams);
    AppendBytes(bytes, g_InputDeviceParams);
    AppendBytes(bytes, g_SecondLevelParams);
    AppendBytes(bytes, g_OfflineAnalysisParams);
    AppendBytes(bytes, g_DetectionAnalysisParams);
    // A file that cannot be opened adds nothing, so the snapshot then covers the blocks alone.
    std::ifstream file(DefaultsFilePath(), std::ios::binary);
    bytes.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return bytes;
}

// Gives each test a temporary home named after the process id, so test programs running side by
// side do not share one. Settings start from their reset values, already saved to a defaults file,
// and message boxes go to a scripted service that records text and caption for the tests to check.
class DetectionSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PagesTestApplication();
        home_ = std::filesystem::temp_directory_path() / ("velmora_sheet_" + std::to_string(::getpid()));
        std::filesystem::create_directories(home_);
        setenv("VELMORA_HOME", home_.c_str(), 1);
        ResetAllSettings();
        // The save returns the mask of what it wrote, so equality means that nothing was left out.
        // Tests rely on this file: one loads it back, another cuts it to zero length, which needs
        // an existing file.
        ASSERT_EQ(SaveAllDefaultSettings(kDefaultsFileMask), kDefaultsFileMask);
        answers_ = std::make_shared<plat::ScriptedAnswers>();
        previous_ = plat::installUiServices(answers_);
    }
    void TearDown() override
    {
        plat::installUiServices(previous_);
        // Drops the callback that the busy test installs; left in place, it would make the tests
        // after it run as busy too.
        plat::installApplicationMode(nullptr);
        ResetAllSettings();
        std::filesystem::remove_all(home_);
    }
    std::filesystem::path home_;
    std::shared_ptr<plat::ScriptedAnswers> answers_;
    std::shared_ptr<plat::UiServices> previous_;
};

TEST_F(DetectionSheetTest, PagesInOrderWithTheFilterPlacesLeftEmpty)
{
    AnalParmsSheet sheet(0);
    const char* titles[] = {"First Level", "Second Level", "Hydrophone", "Forward Veto",
                            "Click Length", "Seismic Veto", "Noise"};
    // This must be fatal: with more than seven pages the loop would read past the end of titles.
    ASSERT_EQ(sheet.PageCount(), 7);
    for (int i = 0; i < sheet.PageCount(); ++i)
        EXPECT_EQ(sheet.Page(i).title(), titles[i]);
}

TEST_F(DetectionSheetTest, RefusalKeepsThePageAndSavesNothing)
{
    AnalParmsSheet sheet(0);
    sheet.Sheet().showModeless();
    plat::PropertyPage& first = sheet.Page(0);
    ASSERT_TRUE(first.isSetUp());
    first.setText(IdcOnThreshold, "40000");
    EXPECT_FALSE(sheet.Sheet().selectPage(1));
    EXPECT_EQ(sheet.Sheet().currentPage(), 0);
    ASSERT_EQ(answers_->shown().size(), 1u);
    EXPECT_EQ(answers_->shown()[0].text, "On Threshold = 40000");
    EXPECT_EQ(answers_->shown()[0].caption, "Parameter out of range");
    // The unary plus yields a temporary copy, so the macro's reference parameter does not bind to
    // the field itself. 2000 is the value the reset in SetUp left there.
    EXPECT_EQ(+g_TriggerParams.onThreshold, 2000);

    sheet.Sheet().pressButton(plat::IDOK);   // refused again: the sheet stays
    EXPECT_TRUE(sheet.Sheet().isOpen());
    // Loading puts the file's trigger block back into memory, so the 2000 expected next comes from
    // the file and shows that the refused OK wrote no 40000 there.
    EXPECT_EQ(LoadDefaultSettings(BitTriggerParams), BitTriggerParams);
    EXPECT_EQ(+g_TriggerParams.onThreshold, 2000);
    sheet.Sheet().pressButton(plat::IDCANCEL);
}

// Text that is not a number, typed into any numeric field of any page, is
// refused with the message and caption that field shows for a value out of
// its range; the sheet stays open and nothing is stored or saved. The check
// boxes listed make the page read the field.
TEST_F(DetectionSheetTest, TextThatIsNotANumberIsRefusedInEveryField)
{
    constexpr const char* Range = "Parameter out of range";
    const std::string title = MainWindowTitle();
    struct Case {
        int page;
        int id;
        const char* text;
        std::vector<std::pair<int, bool>> checks;
        const char* message;
        std::string caption;
    };
    // The page reads the automatic threshold fields only with this box ticked, while the plain on
    // and off thresholds need it cleared.
    const std::vector<std::pair<int, bool>> automatic = {{IdcAutoThresholds, true}};
    const std::vector<std::pair<int, bool>> narrowRange = {{IdcNarrowBandActive, true}, {IdcLimitRange, true}};
    // Messages must match to the last blank. Some quote the typed text after the equals sign, so
    // an empty field gives "Off Threshold = " with one trailing space and a single blank in ADC
    // Range gives two; others are fixed sentences whatever was typed.
    const std::vector<Case> cases = {
        {0, IdcSignalFilter, "abc", {}, "Short Filter = abc", Range},
        {0, IdcNoiseFilter, "-", {}, "Long Filter = -", Range},
        {0, IdcNoiseFilter2, ".", {}, "Long Filter #2 = .", Range},
        {0, IdcOnThreshold, "abc", {{IdcAutoThresholds, false}}, "On Threshold = abc", Range},
        {0, IdcOffThreshold, "", {{IdcAutoThresholds, false}}, "Off Threshold = ", Range},
        {0, IdcClickSeparation, "x", {}, "Min click Separation = x", Range},
        {0, IdcAutoOnSetting, "abc", automatic, "Automatic Threshold must be more than 1.0 Sigmas", Range},
        {0, IdcOnOffRatio, "abc", automatic, "Automatic Threshold ratio must be > 1.0", Range},
        {1, IdcStartFrequency, "abc", narrowRange, "Invalid Start Frequency", title},
        {1, IdcEndFrequency, "abc", narrowRange, "Invalid End Frequency", title},
        {1, IdcNarrowThreshold, "abc", {{IdcNarrowBandActive, true}, {IdcLimitRange, false}},
         "Invalid Threshold (should be between 0 and 100)", title},
        {1, IdcMinEnergy, "abc", {{IdcEnergyActive, true}}, "Min T2 energy = abc", Range},
        {2, IdcSeparation, "abc", {}, "The hydrophone separation cannot be zero", "Invalid parameter"},
        {2, IdcSensitivity, "abc", {}, "Sensitivity = abc", Range},
        {2, IdcAdcRange, " ", {}, "ADC Range =  ", Range},
        {3, IdcVetoAngle, "abc", {}, "Forward Veto angle = abc", Range},
        {4, IdcPresample, "abc", {}, "Presample = abc", Range},
        {4, IdcPostsample, "+", {}, "Postsample = +", Range},
        {4, IdcMaxLength, "abc", {}, "Maximum Click Length = abc", Range},
        {5, IdcSeismicLevel, "abc", {{IdcSeismicAuto, false}}, "Seismic veto threshold = abc", Range},
        {5, IdcSeismicTime, "abc", {}, "Seismic veto time = abc", Range},
        {5, IdcSeismicSigmas, "abc", {{IdcSeismicAuto, true}}, "Automatic Threshold must be more than 1.0 Sigmas",
         Range},
        {6, IdcNoiseInterval, "abc", {{IdcMeasureNoise, true}}, "abc",
         "Interval for noise measurements muct be greater than 0"},
    };
    // Taken once before the loop, so a change leaked by one case also fails the cases after it.
    const std::string stored = SettingsAsStored();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + ": " + c.message);
        // Clears the messages of the case before, so that the count of one below belongs to this
        // case alone.
        answers_->clear();
        // A new sheet for each case keeps the bad text and ticked boxes of one case out of the
        // next.
        AnalParmsSheet sheet(0);
        sheet.Sheet().showModeless();
        ASSERT_TRUE(sheet.Sheet().selectPage(c.page));
        plat::PropertyPage& page = sheet.Page(c.page);
        for (const auto& [id, on] : c.checks)
            page.setCheck(id, on ? 1 : 0);
        page.setText(c.id, c.text);
        sheet.Sheet().pressButton(plat::IDOK);
        EXPECT_TRUE(sheet.Sheet().isOpen());
        EXPECT_EQ(sheet.Sheet().currentPage(), c.page);
        ASSERT_EQ(answers_->shown().size(), 1u);
        EXPECT_EQ(answers_->shown()[0].text, c.message);
        EXPECT_EQ(answers_->shown()[0].caption, c.caption);
        // Compared inside EXPECT_TRUE so that a failure does not print the raw bytes of both
        // snapshots.
        EXPECT_TRUE(SettingsAsStored() == stored);
        sheet.Sheet().pressButton(plat::IDCANCEL);
    }
}

TEST_F(DetectionSheetTest, ConfirmedValuesRoundTripThroughTheDefaultsFile)
{
    g_TriggerParams.preSamples = 1024;   // shown whole, kept though the field takes 3 characters
    // Not edited anywhere in this test, so finding 0.5 after the reload shows that confirming the
    // sheet keeps a stored value the operator left alone.
    g_TriggerParams.minClickEnergy = 0.5f;
    {
        // Two pages are edited and one only visited. Leaving the first page must accept 3000 and
        // 1200, the click length page is merely looked at, and OK on the noise page then stores
        // the edits of both pages together.
        AnalParmsSheet sheet(0);
        sheet.Sheet().showModeless();
        sheet.Page(0).setText(IdcOnThreshold, "3000");
        sheet.Page(0).setText(IdcOffThreshold, "1200");
        ASSERT_TRUE(sheet.Sheet().selectPage(4));   // click length, untouched
        EXPECT_EQ(sheet.Page(4).text(1084), "1024");
        ASSERT_TRUE(sheet.Sheet().selectPage(6));   // noise
        // Ticked so that the page reads the interval typed next.
        sheet.Page(6).setCheck(IdcMeasureNoise, 1);
        sheet.Page(6).setText(IdcNoiseInterval, "2.5");
        sheet.Sheet().pressButton(plat::IDOK);
        EXPECT_FALSE(sheet.Sheet().isOpen());
    }
    // No message at all means that no field was refused and no failed save was reported.
    EXPECT_TRUE(answers_->shown().empty());
    // Wipes the values in memory, so those checked below can only have come from the file.
    ResetAllSettings();
    ASSERT_EQ(LoadDefaultSettings(kDefaultsFileMask), kDefaultsFileMask);
    EXPECT_EQ(+g_TriggerParams.onThreshold, 3000);
    EXPECT_EQ(+g_TriggerParams.offThreshold, 1200);
    EXPECT_EQ(+g_TriggerParams.preSamples, 1024);
    EXPECT_FLOAT_EQ(+g_TriggerParams.minClickEnergy, 0.5f);
    EXPECT_FLOAT_EQ(+g_TriggerParams.noiseInterval, 2.5f);
}

TEST_F(DetectionSheetTest, FailedSaveIsReported)
{
    // A defaults file that holds no record: nothing can be rewritten in place.
    std::filesystem::resize_file(DefaultsFilePath(), 0);
    AnalParmsSheet sheet(0);
    sheet.Sheet().showModeless();
    sheet.Sheet().pressButton(plat::IDOK);
    // Fatal because the next lines index the first message; further messages would not fail the
    // test.
    ASSERT_FALSE(answers_->shown().empty());
    EXPECT_EQ(answers_->shown()[0].text, "Problem writing to defaults file");
    EXPECT_EQ(answers_->shown()[0].caption, "Error");
}

TEST_F(DetectionSheetTest, NothingOpensWhileBusy)
{
    // Any mode the commands treat as busy would do here; the callback stays installed until
    // TearDown removes it.
    plat::installApplicationMode([] { return 2; });
    CmAnalysisParameters(0);   // would block in the modal sheet if it opened
    CmNoiseReduction(0);
    CmOfflineFilters(0);
    // Reaching this line already shows that no modal window opened; the empty list adds that the
    // commands were ignored without a message.
    EXPECT_TRUE(answers_->shown().empty());
}

} // namespace
