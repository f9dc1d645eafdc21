// The bulk run without its form: the sound files in the order the run
// takes them, the files it names one after the other, the skipped ones
// with their reasons, and a stop.
#include "session/BulkSoundRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

class BulkSoundRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = fs::temp_directory_path() / ("velmora-bulk-run-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        Touch(root_ / "in" / "a.wav");
        Touch(root_ / "in" / "b.aif");
        Touch(root_ / "in" / "s" / "c.wav");
    }
    void TearDown() override { fs::remove_all(root_); }
    std::string In() const { return (root_ / "in").string(); }

    fs::path root_;
};

// The names each NextFile gives until it gives none.
std::vector<std::string> Names(BulkSoundRun& run)
{
    std::vector<std::string> names;
    while (const std::string* next = run.NextFile())
        names.push_back(fs::path(*next).filename().string());
    return names;
}

} // namespace

TEST_F(BulkSoundRunTest, ListsWavThenAifThenSubFoldersInNameOrder)
{
    Touch(root_ / "in" / "A.WAV");
    Touch(root_ / "in" / ".hidden.wav");
    Touch(root_ / "in" / "notes.txt");
    Touch(root_ / "in" / ".git" / "d.wav");
    fs::create_directory_symlink(root_ / "in", root_ / "in" / "loop");
    const auto in = In();
    EXPECT_EQ(ListSoundFiles(in, true),
              (std::vector<std::string>{in + "/A.WAV", in + "/a.wav", in + "/b.aif", in + "/s/c.wav"}));
    EXPECT_EQ(ListSoundFiles(in, false), (std::vector<std::string>{in + "/A.WAV", in + "/a.wav", in + "/b.aif"}));
}

// Every file is named once in list order; a skipped file is the one in
// hand; a new start forgets the skips of the run before, and a start over
// a folder without sound files leaves them.
TEST_F(BulkSoundRunTest, NamesEachFileOnceAndTheSkippedOnesWithTheirReasons)
{
    BulkSoundRun run;
    run.FileSkipped("before any file");
    EXPECT_TRUE(run.SkippedFiles().empty());
    ASSERT_EQ(run.Start(In(), true), 3);
    ASSERT_NE(run.NextFile(), nullptr);
    ASSERT_NE(run.NextFile(), nullptr);
    run.FileSkipped("not a WAV file");
    EXPECT_EQ(Names(run), std::vector<std::string>{"c.wav"});
    run.FileSkipped("");
    EXPECT_EQ(run.Started(), 3);
    EXPECT_EQ(run.SkippedFiles(), (std::vector<std::string>{"b.aif", "c.wav"}));
    EXPECT_EQ(run.SkippedText(), "Skipped: b.aif (not a WAV file), c.wav");

    EXPECT_EQ(run.Start((root_ / "in" / "none").string(), false), 0);
    EXPECT_EQ(run.SkippedFiles().size(), 2u);
    EXPECT_EQ(run.NextFile(), nullptr);

    ASSERT_EQ(run.Start(In(), false), 2);
    EXPECT_TRUE(run.SkippedFiles().empty());
    EXPECT_EQ(Names(run), (std::vector<std::string>{"a.wav", "b.aif"}));
}

TEST_F(BulkSoundRunTest, StopLetsNoFileStartAfterTheOneInHand)
{
    BulkSoundRun run;
    ASSERT_EQ(run.Start(In(), true), 3);
    ASSERT_NE(run.NextFile(), nullptr);
    run.Stop();
    EXPECT_EQ(run.NextFile(), nullptr);
    EXPECT_EQ(run.Started(), 1);
    // A new start runs again.
    ASSERT_EQ(run.Start(In(), true), 3);
    EXPECT_EQ(Names(run).size(), 3u);
}

// The end text names, under the click files written, each recording whose
// run had crowded clicks with their count, in the order run, and no
// recording whose count was 0; a new start forgets them.
TEST_F(BulkSoundRunTest, TheEndNamesTheRecordingsWithCrowdedClicks)
{
    BulkSoundRun run;
    ASSERT_EQ(run.Start(In(), true), 3);
    const std::uint32_t counts[] = {7, 0, 1};
    for (const std::uint32_t count : counts) {
        ASSERT_NE(run.NextFile(), nullptr);
        run.FileEnded("/out/x.clk");
        run.FileCrowded(count);
    }
    EXPECT_EQ(run.End().report, "Click files written to /out: x.clk, x.clk, x.clk\n"
                                "Clicks not stored one to a record with their own delay: a.wav 7 clicks, c.wav 1 "
                                "click");
    ASSERT_EQ(run.Start(In(), true), 3);
    EXPECT_EQ(run.End().report, "No click file written");
}
