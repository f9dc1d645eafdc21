// The progress pop-up, the message window and the click pop-up's place.
#include "app/FormLaunchers.h"
#include "app/MessageInfo.h"
#include "app/ProgressInfo.h"
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

namespace {

// Checks the progress pop-up, the message window and the click hover through free functions that
// act on one shared window of each kind. Showing again reuses the open window, and closing makes
// the current pointer null. Because that state outlives a test, the fixture closes all three
// afterwards.
class ProgressInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An application that already exists is used as it is; app_ then stays null and the
        // fixture destroys nothing it did not create.
        if (!plat::Application::instance())
            app_ = std::make_unique<plat::Application>(0, nullptr, "Velmora Click");
    }
    void TearDown() override
    {
        // Runs before app_ is destroyed, so the windows go while the application still exists,
        // also after a failed ASSERT.
        CloseProgress();
        CloseMessageInfo();
        CloseClickHover();
    }
    std::unique_ptr<plat::Application> app_;
};

} // namespace

TEST_F(ProgressInfoTest, WithoutAPopUpNothingHappens)
{
    // An update without a pop-up must not create one.
    SetProgress(50, "text");
    CloseProgress();
    EXPECT_EQ(CurrentProgressInfo(), nullptr);
}

TEST_F(ProgressInfoTest, ASecondShowKeepsTheWindowAndItsCaption)
{
    ShowProgress(0, 0, 200, 50, "Loading clicks from file", "Processing Unprocessed Clicks");
    TProgressInfo* first = CurrentProgressInfo();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsShown());
    // Position 50 in the range 0 to 200 gives 25 percent.
    EXPECT_EQ(first->Percent(), 25);

    ShowProgress(0, 100, 300, 250, "Analysing Click File Structure", "Another caption");
    EXPECT_EQ(CurrentProgressInfo(), first);
    EXPECT_EQ(first->Caption(), "Processing Unprocessed Clicks");
    EXPECT_EQ(first->Text(), "Analysing Click File Structure");
    // The second call replaces the range too: (250 - 100) / (300 - 100) is 75 percent.
    EXPECT_EQ(first->Percent(), 75);

    // Without a text argument the shown text stays.
    SetProgress(300);
    EXPECT_EQ(first->Text(), "Analysing Click File Structure");
    EXPECT_EQ(first->Percent(), 100);
    SetProgress(100, "Nearly");
    EXPECT_EQ(first->Text(), "Nearly");
    // 100 is the lower end of the current range, hence 0 percent.
    EXPECT_EQ(first->Percent(), 0);

    CloseProgress();
    EXPECT_EQ(CurrentProgressInfo(), nullptr);
}

// Lower layers reach the pop-up through the progress seam.
TEST_F(ProgressInfoTest, TheProgressSeamShowsThePopUp)
{
    const auto previous = InstallProgressInfo();
    plat::progress().show("", "Converting Click File");
    ASSERT_NE(CurrentProgressInfo(), nullptr);
    EXPECT_EQ(CurrentProgressInfo()->Caption(), "Velmora Click");
    plat::progress().set(40);
    EXPECT_EQ(CurrentProgressInfo()->Percent(), 40);
    plat::progress().close();
    EXPECT_EQ(CurrentProgressInfo(), nullptr);
    // Puts back the handler that was installed before.
    plat::installProgress(previous);
}

TEST_F(ProgressInfoTest, OneMessageWindowCaptionedWithTheProgram)
{
    ShowMessageInfo(0, "Saving re-processed clicks to file");
    TMessageInfo* window = CurrentMessageInfo();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->caption(), ProgramFilePath());
    // Keeps the caption comparison from passing with two empty strings.
    EXPECT_FALSE(ProgramFilePath().empty());
    ShowMessageInfo(0, "Second");
    EXPECT_EQ(CurrentMessageInfo(), window);
    EXPECT_EQ(window->Message(), "Second");
    CloseMessageInfo();
    EXPECT_EQ(CurrentMessageInfo(), nullptr);
}

TEST_F(ProgressInfoTest, ClickHoverShowsNothingWithoutAClick)
{
    EXPECT_FALSE(ShowClickHover(nullptr, 100, 50));
    EXPECT_FALSE(ClickHoverShown().has_value());
}
