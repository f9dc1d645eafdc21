// Run after run in one program instance, as an operator works at sea: a
// generated recording read directly (device 4), Start, the end of the data
// or Stop, then Start again; with the click file saved or closed in between
// and with another WAV file chosen in between. Each run's clicks must land
// in the click file named for it, and no box may be shown.
#include "AppTestSupport.h"
#include "test_end_to_end_recording.h"

#include "acquisition/OpenWavFile.h"
#include "acquisition/windows/InputDeviceDialog.h"
#include "app/RunControl.h"
#include "app/SettingsCommands.h"
#include "app/SonadexMDIClient.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlocks.h"
#include "platform/ui/Frame.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int SteadyClicks = 20;
constexpr int OtherClicks = 12;

struct Contents {
    int sections = 0;
    int clicks = 0;
    bool operator==(const Contents&) const = default;
};

void PrintTo(const Contents& c, std::ostream* os) { *os << c.sections << " sections, " << c.clicks << " clicks"; }

Contents Read(const fs::path& clickFile)
{
    Contents contents;
    for (const e2e::StoredRecord& record : e2e::ReadRecords(clickFile)) {
        contents.sections += record.header.KindOf() == RecordKind::Settings;
        contents.clicks += record.header.KindOf() == RecordKind::Click;
    }
    return contents;
}

class ConsecutiveRuns : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        folder_ = home_ / "clicks";
        e2e::WriteWav(home_ / "steady.wav", e2e::PlanRecording(44100, 6 * 44100, SteadyClicks, 9000));
        e2e::WriteWav(home_ / "other.wav", e2e::PlanRecording(44100, 4 * 44100, OtherClicks, 7000));
        app_ = StartApp();
        answers_->clear();   // the defaults file made at the first start
        e2e::UseDirectWavInput(home_ / "steady.wav", folder_.string());
        ASSERT_EQ(Client().OpenWavFile(), 0);
    }
    void TearDown() override
    {
        if (app_ && g_ClickFile) {
            // The program's own shut-down: the open file is saved and closed.
            answers_->answerBox(plat::IDYES);
            Client().CloseClickFile();
        }
        app_.reset();
        ResetAllSettings();
        AppFixture::TearDown();
    }

    TSonadexMDIClient& Client() { return *app_->MDIClient(); }
    fs::path ClickFile(const std::string& name) const { return folder_ / name; }

    // Start, and the wait until the data ends and the end has been handled.
    void RunToTheEnd()
    {
        Client().CmStart();
        ASSERT_TRUE(g_DetectionThread) << ::testing::PrintToString(Shown());
        ASSERT_TRUE(RunUntil(*app_, [&] {
            return !g_DetectionThread && app_->GetMode() == 1 && !Client().NewFile;
        }, std::chrono::seconds(60))) << ::testing::PrintToString(Shown());
        Drain();
    }
    // Start, and Stop once a few clicks are stored.
    void RunAndStop()
    {
        Client().CmStart();
        ASSERT_TRUE(g_DetectionThread);
        ASSERT_TRUE(RunUntil(*app_, [] { return g_CurrentSection && g_CurrentSection->clicks >= 3; },
                             std::chrono::seconds(30)));
        Client().CmStop();
        ASSERT_TRUE(RunUntil(*app_, [&] { return !g_DetectionThread && app_->GetMode() == 1; }));
        Drain();
    }
    // The messages the end of a run posts to itself are handled.
    void Drain() { RunUntil(*app_, [] { return false; }, std::chrono::milliseconds(300)); }

    // The input-device command with another WAV file chosen in its dialog.
    void ChooseWav(const fs::path& wav)
    {
        const InputChoice before{g_InputDeviceParams.deviceType, g_InputDeviceParams.deviceNumber,
                                 std::string(g_WavInputName.name, strnlen(g_WavInputName.name, sizeof g_WavInputName.name))};
        CloseInputWavFile();
        answers_->answerFile(wav.string());
        ASSERT_EQ(OpenInputWavFile(Client().handle()), 0);
        const InputChoice after{g_InputDeviceParams.deviceType, g_InputDeviceParams.deviceNumber, wav.string()};
        if (g_ClickFile && InputNeedsNewFile(before, after))
            Client().CmFileNew();
    }

    // No box was shown and no file was left under a temporary name.
    void ExpectCleanRuns()
    {
        EXPECT_TRUE(Shown().empty()) << ::testing::PrintToString(Shown());
        EXPECT_FALSE(fs::exists(ClickFile("noname00.clk")));
    }

    fs::path folder_;
    std::unique_ptr<TSonadexApp> app_;
};

// Start again on the file still open after the end of the data: each run is
// one more section of the same file, saved under the WAV file's name.
TEST_F(ConsecutiveRuns, StartAgainAfterTheEndAddsSectionsToTheSavedFile)
{
    for (int run = 1; run <= 3; ++run) {
        RunToTheEnd();
        ASSERT_FALSE(HasFatalFailure()) << run;
        EXPECT_EQ(g_ClickFilePath, ClickFile("steady.clk").string()) << run;
        EXPECT_EQ(SectionCount(), static_cast<std::size_t>(run));
        EXPECT_EQ(Read(ClickFile("steady.clk")), (Contents{run, run * SteadyClicks})) << run;
    }
    ExpectCleanRuns();
}

// Every name of the WAV file taken, bare and with each suffix: the run's
// file is named after the date and time instead, never left nameless.
TEST_F(ConsecutiveRuns, ARunWhoseNamesAreAllTakenIsSavedUnderItsDateAndTime)
{
    fs::create_directories(folder_);
    std::ofstream(ClickFile("steady.clk")).put('x');
    for (char first = 'A'; first <= 'Z'; ++first)
        for (char second = 'A'; second <= 'Z'; ++second)
            std::ofstream(ClickFile(std::string("steady") + first + second + ".clk")).put('x');
    RunToTheEnd();
    ASSERT_FALSE(HasFatalFailure());
    const fs::path saved = g_ClickFilePath;
    EXPECT_EQ(saved.parent_path(), folder_);
    EXPECT_FALSE(saved.stem().string().starts_with("steady")) << saved;
    EXPECT_EQ(Read(saved), (Contents{1, SteadyClicks}));
    ExpectCleanRuns();
}

// The file closed after each run: the next Start makes a new file, named
// after the WAV file with the next free suffix.
TEST_F(ConsecutiveRuns, CloseAfterEachRunGivesOneFileARun)
{
    const std::vector<std::string> names = {"steady.clk", "steadyAA.clk", "steadyAB.clk"};
    for (const std::string& name : names) {
        RunToTheEnd();
        ASSERT_FALSE(HasFatalFailure()) << name;
        EXPECT_EQ(g_ClickFilePath, ClickFile(name).string());
        Client().CmFileClose();
        EXPECT_FALSE(g_ClickFile) << name;
    }
    for (const std::string& name : names)
        EXPECT_EQ(Read(ClickFile(name)), (Contents{1, SteadyClicks})) << name;
    ExpectCleanRuns();
}

// A run stopped, the new file saved by hand or not, then a run to the end:
// both runs are sections of the one file named after the WAV file.
TEST_F(ConsecutiveRuns, StopThenStartAgainKeepsBothRunsInOneFile)
{
    for (const bool saveBetween : {false, true}) {
        SCOPED_TRACE(saveBetween ? "saved in between" : "not saved in between");
        RunAndStop();
        ASSERT_FALSE(HasFatalFailure());
        const int stoppedClicks = static_cast<int>(g_CurrentSection->clicks);
        if (saveBetween) {
            Client().CmFileSave();
            EXPECT_FALSE(Client().NewFile);
        }
        RunToTheEnd();
        ASSERT_FALSE(HasFatalFailure());
        const std::string name = saveBetween ? "steadyAA.clk" : "steady.clk";
        EXPECT_EQ(g_ClickFilePath, ClickFile(name).string());
        EXPECT_EQ(Read(ClickFile(name)), (Contents{2, stoppedClicks + SteadyClicks}));
        Client().CmFileClose();
        EXPECT_FALSE(g_ClickFile);
    }
    ExpectCleanRuns();
}

// Another WAV file chosen between runs, with the file open or closed: the
// next run goes to a new file named after the new WAV file, and the first
// file keeps its run.
TEST_F(ConsecutiveRuns, AnotherWavFileBetweenRunsGoesToItsOwnFile)
{
    for (const bool closeFirst : {false, true}) {
        SCOPED_TRACE(closeFirst ? "file closed first" : "file open");
        RunToTheEnd();
        ASSERT_FALSE(HasFatalFailure());
        const fs::path first = g_ClickFilePath;
        if (closeFirst)
            Client().CmFileClose();
        ChooseWav(home_ / "other.wav");
        ASSERT_FALSE(HasFatalFailure());
        RunToTheEnd();
        ASSERT_FALSE(HasFatalFailure());
        const fs::path second = g_ClickFilePath;
        EXPECT_EQ(second.stem().string().substr(0, 5), "other");
        EXPECT_EQ(Read(first), (Contents{1, SteadyClicks}));
        EXPECT_EQ(Read(second), (Contents{1, OtherClicks}));
        Client().CmFileClose();
        ChooseWav(home_ / "steady.wav");
        ASSERT_FALSE(HasFatalFailure());
    }
    for (const char* name : {"steady.clk", "other.clk", "steadyAA.clk", "otherAA.clk"})
        EXPECT_TRUE(fs::exists(ClickFile(name))) << name;
    ExpectCleanRuns();
}

// A second program instance in the same process after the first one was
// shut down as the program shuts down (its main window closed): the saved
// file of the first is closed with it, so the second makes its own file.
TEST_F(ConsecutiveRuns, SecondInstanceAfterAShutDownRecordsIntoItsOwnFile)
{
    RunToTheEnd();
    ASSERT_FALSE(HasFatalFailure());
    app_->MainFrame()->closeWindow();
    EXPECT_FALSE(g_ClickFile);
    app_.reset();

    app_ = StartApp();
    e2e::UseDirectWavInput(home_ / "steady.wav", folder_.string());
    ASSERT_EQ(Client().OpenWavFile(), 0);
    RunToTheEnd();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(g_ClickFilePath, ClickFile("steadyAA.clk").string());
    for (const char* name : {"steady.clk", "steadyAA.clk"})
        EXPECT_EQ(Read(ClickFile(name)), (Contents{1, SteadyClicks})) << name;
    ExpectCleanRuns();
}

} // namespace
