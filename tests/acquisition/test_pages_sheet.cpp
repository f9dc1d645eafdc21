// The detection settings sheet on the real pages: a refused field keeps the
// operator on the page and saves nothing, confirmed values round-trip
// through the defaults file, untouched fields keep their stored values, and
// the sheet and the noise-reduction dialog do nothing while busy.
#include "acquisition/DetectionSheet.h"
#include "acquisition/FirstLevelPageFields.h"
#include "acquisition/NoisePageFields.h"
#include "app/SettingsCommandsDetection.h"
#include "model/DefaultsFile.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Seams.h"
#include "test_pages_gui.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

class DetectionSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PagesTestApplication();
        home_ = std::filesystem::temp_directory_path() / ("velmora_sheet_" + std::to_string(::getpid()));
        std::filesystem::create_directories(home_);
        setenv("VELMORA_HOME", home_.c_str(), 1);
        ResetAllSettings();
        ASSERT_EQ(SaveAllDefaultSettings(kDefaultsFileMask), kDefaultsFileMask);
        answers_ = std::make_shared<plat::ScriptedAnswers>();
        previous_ = plat::installUiServices(answers_);
    }
    void TearDown() override
    {
        plat::installUiServices(previous_);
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
    EXPECT_EQ(+g_TriggerParams.onThreshold, 2000);

    sheet.Sheet().pressButton(plat::IDOK);   // refused again: the sheet stays
    EXPECT_TRUE(sheet.Sheet().isOpen());
    EXPECT_EQ(LoadDefaultSettings(BitTriggerParams), BitTriggerParams);
    EXPECT_EQ(+g_TriggerParams.onThreshold, 2000);
    sheet.Sheet().pressButton(plat::IDCANCEL);
}

TEST_F(DetectionSheetTest, ConfirmedValuesRoundTripThroughTheDefaultsFile)
{
    g_TriggerParams.preSamples = 1024;   // shown whole, kept though the field takes 3 characters
    g_TriggerParams.minClickEnergy = 0.5f;
    {
        AnalParmsSheet sheet(0);
        sheet.Sheet().showModeless();
        sheet.Page(0).setText(IdcOnThreshold, "3000");
        sheet.Page(0).setText(IdcOffThreshold, "1200");
        ASSERT_TRUE(sheet.Sheet().selectPage(4));   // click length, untouched
        EXPECT_EQ(sheet.Page(4).text(1084), "1024");
        ASSERT_TRUE(sheet.Sheet().selectPage(6));   // noise
        sheet.Page(6).setCheck(IdcMeasureNoise, 1);
        sheet.Page(6).setText(IdcNoiseInterval, "2.5");
        sheet.Sheet().pressButton(plat::IDOK);
        EXPECT_FALSE(sheet.Sheet().isOpen());
    }
    EXPECT_TRUE(answers_->shown().empty());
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
    ASSERT_FALSE(answers_->shown().empty());
    EXPECT_EQ(answers_->shown()[0].text, "Problem writing to defaults file");
    EXPECT_EQ(answers_->shown()[0].caption, "Error");
}

TEST_F(DetectionSheetTest, NothingOpensWhileBusy)
{
    plat::installApplicationMode([] { return 2; });
    CmAnalysisParameters(0);   // would block in the modal sheet if it opened
    CmNoiseReduction(0);
    EXPECT_TRUE(answers_->shown().empty());
}

} // namespace
