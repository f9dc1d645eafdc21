// Bulk analysis in the running program through the "Bulk Sound File
// Analysis" form of command 22, on a folder of generated recordings: two
// WAV files, "b.aif" and a sub-folder with one more WAV file. Every WAV
// file gives one click file in the output folder with every planned click;
// "b.aif" is skipped and named and the run goes on; each file read directly
// is followed by the next at once, with the program's clock standing still;
// Stop during the second file ends the run with the overall progress at 2.
#include "AppTestSupport.h"
#include "test_end_to_end_recording.h"

#include "../platform_audio/SoundTestSupport.h"
#include "model/ApplicationMode.h"
#include "app/ExternalControl.h"
#include "app/MainMessages.h"
#include "app/RunControl.h"
#include "app/SonadexMDIClient.h"
#include "identification/BulkSoundFiles.h"
#include "model/OpenFileState.h"
#include "model/SettingsBlocks.h"
#include "platform/ui/ProgressBar.h"
#include "model/CommandIds.h"
#include "platform/ui/Frame.h"
#include "platform/ui/private/TemplateControlsImpl.h"
#include "tests/support/DesktopInput.h"
#include "tests/support/TestDrivenClock.h"

#include <gmock/gmock.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using Form = TBulkSoundFiles;

class BulkSoundFilesProgram : public AppFixture {
protected:
    void SetUp() override
    {
        soundtest::SoundConfig::get();
        AppFixture::SetUp();
        input_ = home_ / "sound";
        output_ = home_ / "clicks";
        fs::create_directories(input_ / "s");
        fs::create_directories(output_);
        app_ = StartApp();
        e2e::UseDirectWavInput(home_ / "none.wav", output_.string());
        answers_->clear();
        planned_["a"] = Wav(input_ / "a.wav", 3, 7);
        planned_["d"] = Wav(input_ / "d.wav", 30, 90);
        std::ofstream(input_ / "b.aif") << "FORM....AIFF";
        planned_["c"] = Wav(input_ / "s" / "c.wav", 2, 4);
    }
    void TearDown() override
    {
        if (g_ClickFile && app_) {
            DiscardClickFile(*app_->MDIClient());
        }
        app_.reset();
        ResetAllSettings();
        AppFixture::TearDown();
    }
    static e2e::Recording Wav(const fs::path& path, double seconds, std::uint32_t clicks)
    {
        const e2e::Recording recording =
            e2e::PlanRecording(44100, static_cast<std::uint32_t>(seconds * 44100), clicks, 9001);
        e2e::WriteWav(path, recording);
        return recording;
    }
    // The click file holds one section with every planned click, each at
    // its start with its delay, numbered from 1.
    static void ExpectRecorded(const fs::path& clickFile, const e2e::Recording& recording)
    {
        std::vector<ClickHeader> clicks;
        int sections = 0;
        for (const auto& record : e2e::ReadRecords(clickFile)) {
            sections += record.header.KindOf() == RecordKind::Settings;
            if (record.header.KindOf() == RecordKind::Click)
                clicks.push_back(record.header);
        }
        EXPECT_EQ(sections, 1) << clickFile;
        ASSERT_EQ(clicks.size(), recording.clicks.size()) << clickFile;
        for (std::size_t i = 0; i < clicks.size(); ++i) {
            const std::uint32_t number = clicks[i].ClickNumber, start = clicks[i].StartSample;
            const int delay = clicks[i].Delay;
            EXPECT_EQ(number, i + 1) << clickFile << " " << i;
            EXPECT_EQ(start, recording.clicks[i].ExpectedStart()) << clickFile << " " << i;
            EXPECT_EQ(delay, recording.clicks[i].delay) << clickFile << " " << i;
        }
    }
    Form& StartRun()
    {
        app_->MDIClient()->runCommand(22);
        Form& form = *BulkSoundFilesForm();
        form.setText(Form::soundDir, input_.string());
        form.setText(Form::clickDir, output_.string());
        form.setCheck(Form::includeSubFolders, 1);
        form.setCheck(Form::playback, 0);
        form.setCheck(Form::noplayback, 1);
        form.click(Form::buttonStart);
        return form;
    }

    std::unique_ptr<TSonadexApp> app_;
    fs::path input_, output_;
    std::map<std::string, e2e::Recording> planned_;
};

TEST_F(BulkSoundFilesProgram, EveryWavFileGivesItsClickFileAndTheAifIsSkipped)
{
    Form& form = StartRun();
    ASSERT_TRUE(form.Running());
    ASSERT_TRUE(RunUntil(*app_, [&] { return !form.Running(); }, std::chrono::seconds(120)));
    EXPECT_EQ(plat::ProgressBar(form, Form::overallProgress).position(), 4);
    EXPECT_EQ(form.SkippedFiles(), std::vector<std::string>{"b.aif"});
    // The form says the batch has ended, with its counts and the click
    // files written; nothing of the last file is left as if it went on.
    EXPECT_EQ(form.text(Form::currentFile), "Batch ended");
    EXPECT_EQ(form.text(Form::overallText), "3 of 4 recordings analysed, 1 skipped");
    EXPECT_EQ(form.text(Form::skippedText), "Click files written to " + output_.string() +
                                                ": a.clk, d.clk, c.clk\nSkipped: b.aif (not a RIFF WAVE file)");
    for (const int id : {Form::currentPos, Form::fileLength, Form::speedText})
        EXPECT_EQ(form.text(id), "") << id;
    for (const int id : {Form::buttonStart, Form::buttonClose})
        EXPECT_TRUE(form.isEnabled(id)) << id;
    for (const auto& [name, recording] : planned_)
        ExpectRecorded(output_ / (name + ".clk"), recording);
    EXPECT_FALSE(fs::exists(output_ / "b.clk"));
    // The unattended run waited on no box: the form says why the file was skipped.
    EXPECT_TRUE(Shown().empty()) << Shown().front();
}

// WAV files the detector cannot read are skipped with their reasons, one
// after the other, and the files after them are analysed.
TEST_F(BulkSoundFilesProgram, RefusedWavFilesAreSkippedWithTheirReasons)
{
    Wav(input_ / "s" / "b.wav", 1, 1);
    {
        // 24 bits per sample (offset 34).
        std::fstream patch(input_ / "s" / "b.wav", std::ios::binary | std::ios::in | std::ios::out);
        patch.seekp(34);
        const std::uint16_t bits = 24;
        patch.write(reinterpret_cast<const char*>(&bits), 2);
    }
    std::ofstream(input_ / "s" / "a.wav") << "RIFF";
    Form& form = StartRun();
    ASSERT_TRUE(RunUntil(*app_, [&] { return !form.Running(); }, std::chrono::seconds(120)));
    EXPECT_EQ(plat::ProgressBar(form, Form::overallProgress).position(), 6);
    EXPECT_EQ(form.SkippedFiles(), (std::vector<std::string>{"b.aif", "a.wav", "b.wav"}));
    EXPECT_THAT(form.text(Form::skippedText),
                testing::EndsWith("\nSkipped: b.aif (not a RIFF WAVE file), a.wav (not a RIFF WAVE file), b.wav "
                                  "(24-bit samples: the program reads 16-bit PCM)"));
    ExpectRecorded(output_ / "c.clk", planned_["c"]);
    EXPECT_TRUE(Shown().empty()) << Shown().front();
}

// A folder as the built-in settings meet it: a recording at 500 kHz, whose
// run the hydrophone separation refuses (no click would fit), one whose
// header gives 4294967295 Hz, and a good one. The user types the folders
// and clicks Start: the run makes one pass without a box, lists the two
// refused recordings with their reasons, and analyses the good one once.
// Return then held down on the form (a key whose release was lost) starts
// nothing more.
TEST_F(BulkSoundFilesProgram, RecordingsWhoseRunIsRefusedAreSkippedInOnePassWithoutABox)
{
    const fs::path folder = home_ / "refused", clicks = home_ / "refused_clicks";
    fs::create_directories(folder);
    e2e::WriteWav(folder / "fast500k.wav", e2e::PlanRecording(500000, 100000, 2, 30000));
    Wav(folder / "huge_rate.wav", 2, 4);
    {
        std::fstream patch(folder / "huge_rate.wav", std::ios::binary | std::ios::in | std::ios::out);
        const std::uint32_t rate = 4294967295u, bytesPerSecond = 4294967292u;
        patch.seekp(24);
        patch.write(reinterpret_cast<const char*>(&rate), 4);
        patch.write(reinterpret_cast<const char*>(&bytesPerSecond), 4);
    }
    Wav(folder / "ok_control.wav", 3, 20);
    ResetAllSettings();

    plat::Frame& frame = *app_->MainFrame();
    frame.updateCommands();
    ASSERT_TRUE(frame.chooseCommand(CmBulkSoundFileAnalysisId));
    ASSERT_TRUE(RunUntil(*app_, [] { return BulkSoundFilesForm() && BulkSoundFilesForm()->isOpen(); }));
    Form& form = *BulkSoundFilesForm();
    const auto control = [&form](int id) {
        QWidget* widget = plat::controlAs<QWidget>(form.controlsImpl(), id);
        EXPECT_NE(widget, nullptr) << id;
        return widget;
    };
    desktop::TypeInto(*control(Form::soundDir), QString::fromStdString(folder.string()));
    desktop::TypeInto(*control(Form::clickDir), QString::fromStdString(clicks.string()));
    desktop::Click(*control(Form::noplayback));
    desktop::Click(*control(Form::buttonStart));
    ASSERT_TRUE(form.Running());
    ASSERT_TRUE(RunUntil(*app_, [&] { return !form.Running(); }, std::chrono::seconds(60)));

    const auto clickFiles = [&clicks] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(clicks))
            if (entry.path().extension() == ".clk")
                names.push_back(entry.path().filename().string());
        return names;
    };
    EXPECT_TRUE(Shown().empty()) << Shown().front();
    EXPECT_EQ(plat::ProgressBar(form, Form::overallProgress).position(), 3);
    EXPECT_EQ(form.SkippedFiles(), (std::vector<std::string>{"fast500k.wav", "huge_rate.wav"}));
    const std::string skipped = form.text(Form::skippedText);
    EXPECT_THAT(skipped, testing::StartsWith("Click files written to " + clicks.string() +
                                             ": ok_control.clk\nSkipped: fast500k.wav (The Hydrophone "
                                             "Separation of 2 ms is 1000 samples at 500000 Hz: "));
    EXPECT_EQ(form.text(Form::currentFile), "Batch ended");
    EXPECT_EQ(form.text(Form::overallText), "1 of 3 recordings analysed, 2 skipped");
    EXPECT_THAT(skipped, testing::HasSubstr("no click would fit. Set a smaller Hydrophone Separation, Presample, "
                                            "Minimum Click Separation or Postsample, or a Max Length of at least "
                                            "2160 samples.), huge_rate.wav (a sample rate of 4294967295 Hz: the "
                                            "program analyses 500 Hz to 1000 kHz)"));
    ASSERT_EQ(clickFiles(), std::vector<std::string>{"ok_control.clk"});
    int sections = 0, stored = 0;
    for (const auto& record : e2e::ReadRecords(clicks / "ok_control.clk")) {
        sections += record.header.KindOf() == RecordKind::Settings;
        stored += record.header.KindOf() == RecordKind::Click;
    }
    EXPECT_EQ(sections, 1);
    EXPECT_GT(stored, 0);

    desktop::HoldKey(*control(Form::buttonStart), Qt::Key_Return, 20);
    RunUntil(*app_, [&] { return form.Running(); }, std::chrono::milliseconds(500));
    ASSERT_TRUE(RunUntil(*app_, [&] { return !form.Running(); }, std::chrono::seconds(60)));
    EXPECT_EQ(clickFiles(), std::vector<std::string>{"ok_control.clk"});
}

// The program runs on the given clock while this object lives.
class ClockInstalled {
public:
    explicit ClockInstalled(std::shared_ptr<plat::Clock> clock) : previous_(plat::installClock(std::move(clock))) {}
    ClockInstalled(const ClockInstalled&) = delete;
    ClockInstalled& operator=(const ClockInstalled&) = delete;
    ~ClockInstalled() { plat::installClock(previous_); }

private:
    std::shared_ptr<plat::Clock> previous_;
};

// A file read directly has its click file saved when its code 5 reaches the
// form: the form asks for the next file there and then, and the whole run
// ends without a timer of the program firing.
TEST_F(BulkSoundFilesProgram, FilesReadDirectlyFollowEachOtherWithoutAPause)
{
    const ClockInstalled frozen(std::make_shared<testclock::TestDrivenClock>());
    Form& form = StartRun();
    ASSERT_TRUE(form.Running());
    ASSERT_TRUE(RunUntil(*app_, [&] { return !form.Running() || form.Pausing(); }, std::chrono::seconds(120)));
    EXPECT_FALSE(form.Pausing()) << form.text(Form::currentFile);
    EXPECT_EQ(plat::ProgressBar(form, Form::overallProgress).position(), 4);
    for (const auto& [name, recording] : planned_)
        ExpectRecorded(output_ / (name + ".clk"), recording);
}

TEST_F(BulkSoundFilesProgram, StopDuringTheSecondFileEndsTheRunAtTwo)
{
    Form& form = StartRun();
    // The second file ("d.wav", 30 s) has started.
    ASSERT_TRUE(RunUntil(*app_, [&] { return form.text(Form::currentFile) == "d.wav"; }, std::chrono::seconds(60)));
    form.click(Form::buttonStop);
    ASSERT_TRUE(RunUntil(*app_, [&] { return !form.Running(); }, std::chrono::seconds(60)));
    EXPECT_EQ(plat::ProgressBar(form, Form::overallProgress).position(), 2);
    EXPECT_TRUE(form.isEnabled(Form::buttonStart));
    ExpectRecorded(output_ / "a.clk", planned_["a"]);
    EXPECT_FALSE(fs::exists(output_ / "c.clk"));
    // The form says the batch was stopped, during which file, and what the
    // stopped file's click file holds.
    EXPECT_EQ(form.text(Form::currentFile), "Batch stopped");
    EXPECT_EQ(form.text(Form::overallText), "1 of 4 recordings analysed, 0 skipped");
    EXPECT_EQ(form.text(Form::skippedText), "Click files written to " + output_.string() +
                                                ": a.clk, d.clk\nStopped during d.wav: d.clk holds its clicks up "
                                                "to the stop");
    EXPECT_TRUE(fs::exists(output_ / "d.clk"));
}

} // namespace

namespace {

// The end of a run is taken for the file it ended, however late it is
// taken: by then the next file may be open, made by the user or by the bulk
// run, and that file is neither saved for it nor ended. (A program driving
// this one can start the next run in the turn that sees the last stop.)
TEST_F(BulkSoundFilesProgram, ALateEndOfARunTouchesNeitherTheNextFileNorTheNextRun)
{
    const fs::path direct = home_ / "direct";
    std::snprintf(g_FileOptionParams.folder, sizeof g_FileOptionParams.folder, "%s", direct.c_str());
    TSonadexMDIClient& client = *app_->MDIClient();
    g_WavInputName.Clear();
    std::snprintf(g_WavInputName.name, sizeof g_WavInputName.name, "%s", (input_ / "a.wav").c_str());
    client.CmFileNew();
    ASSERT_EQ(client.OpenWavFile(), 0);
    const std::uint32_t directFile = g_ClickFileSerial;
    client.CmStart();
    // A file read directly is saved at its end.
    ASSERT_TRUE(RunUntil(*app_, [&] { return !g_DetectionThread && app_->GetMode() == ModeIdle && !client.NewFile; },
                         std::chrono::seconds(60)));
    const fs::path saved = g_ClickFilePath;
    EXPECT_EQ(saved.parent_path(), direct);
    ExpectRecorded(saved, planned_["a"]);

    // The user's next file, then the direct run's end arriving late.
    client.CmFileNew();
    plat::postMessage(client.handle(), MainMsgBulkAnalysis, BulkFileFinished, directFile);
    app_->processEvents();
    EXPECT_TRUE(client.NewFile) << "the next file was saved for the run before it";

    // A bulk run, and the end of a run before it arriving during its first file.
    Form& form = StartRun();
    ASSERT_TRUE(form.Running());
    plat::postMessage(client.handle(), MainMsgBulkAnalysis, BulkFileFinished, directFile);
    ASSERT_TRUE(RunUntil(*app_, [&] { return !form.Running(); }, std::chrono::seconds(120)));
    EXPECT_EQ(form.SkippedFiles(), std::vector<std::string>{"b.aif"});
    for (const auto& [name, recording] : planned_)
        ExpectRecorded(output_ / (name + ".clk"), recording);
    EXPECT_TRUE(Shown().empty()) << Shown().front();
}

} // namespace
