// A batch over a folder of three sperm whale recordings with the built-in
// settings (the trigger on the channel difference), the middle one a train
// of buzz clicks a little more than a click's length apart, closer than the
// Minimum Click Separation. The user works the "Bulk Sound File Analysis"
// form: the batch runs without a box, and its end text names the train with
// the count of its clicks not stored one to a record under the batch's
// usual text, and names neither recording whose clicks all came apart.
#include "BulkFormFixture.h"

#include "model/SettingsBlocks.h"
#include "tests/support/SpeciesRecording.h"
#include "tests/support/TestWav.h"

#include <gmock/gmock.h>

#include <regex>
#include <sstream>

namespace {

using Form = TBulkSoundFiles;
using species::Species;

// The lines of a text.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class BulkCrowdedClicks : public BulkFormFixture {
protected:
    void SetUp() override
    {
        BulkFormFixture::SetUp();
        Write("a_sparse.wav", species::Make(Species::SpermWhale, species::Plan{8, 2.0, 3}));
        // 60 buzz clicks 45 frames (about 1 ms) apart, all from 0.5 ms off the beam.
        species::Layout train;
        train.clicks = species::Runs({species::DelayFrames(0.5, 44100)}, 60, 45, 4410, 8820);
        Write("b_train.wav", species::Make(Species::SpermWhale, train));
        Write("c_sparse.wav", species::Make(Species::SpermWhale, species::Plan{6, 2.0, 5}));
        app_ = StartApp();
        ResetAllSettings();
        g_OutputFolder = (home_ / "clicks").string();
        ASSERT_EQ(+g_InputDeviceParams.triggerMethod, 2u);
    }
    void Write(const std::string& name, const species::Recording& recording)
    {
        testwav::WriteWav(input_ / name, recording.rate, 2, recording.samples);
    }
};

TEST_F(BulkCrowdedClicks, TheEndTextNamesEachRecordingWhoseClicksCameTooCloseWithTheCount)
{
    const std::size_t shownAtStart = Shown().size();
    Form& form = StartBatch();
    ASSERT_TRUE(form.Running());
    ASSERT_TRUE(RunUntil(*app_, [&] { return !form.Running(); }, std::chrono::seconds(120)));
    app_->processEvents();

    // The unattended batch waited on no box.
    EXPECT_EQ(Shown(shownAtStart), std::vector<std::string>{});
    EXPECT_EQ(form.text(Form::currentFile), "Batch ended");
    EXPECT_EQ(form.text(Form::overallText), "3 of 3 recordings analysed, 0 skipped");
    // The batch's end text as it was, and under it the crowded recordings.
    const std::vector<std::string> lines = Lines(form.text(Form::skippedText));
    ASSERT_EQ(lines.size(), 2u) << form.text(Form::skippedText);
    EXPECT_EQ(lines[0], "Click files written to " + output_.string() + ": a_sparse.clk, b_train.clk, c_sparse.clk");
    std::smatch count;
    ASSERT_TRUE(std::regex_match(lines[1], count,
                                 std::regex("Clicks not stored one to a record with their own delay: "
                                            "b_train\\.wav ([0-9]+) clicks?")))
        << lines[1];
    // Each of the train's clicks ran into the next within the Minimum Click
    // Separation: all 60 are told, no more.
    EXPECT_EQ(std::stoi(count[1]), 60);
    EXPECT_THAT(lines[1], testing::Not(testing::HasSubstr("sparse")));
}

} // namespace
