// The "Bulk Sound File Analysis" form against a stand-in main window that
// answers its requests: the output folder's length limit, the run from
// file to file (at once after a file read directly, after a one-second
// pause on the program's clock after a played one), Stop during a file, a
// skipped file named, the progress timer's texts, the refusal while the
// program is busy, the one form of the menu, and a picture of the form
// during a run.
#include "app/ExternalControl.h"
#include "app/MainMessages.h"
#include "identification/BulkSoundFiles.h"
#include "model/SettingsBlocks.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageCore.h"
#include "platform/core/Seams.h"
#include "platform/system/MessageBeep.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/WindowGrab.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Form = TBulkSoundFiles;

// The main window's side of the protocol: a file ending in ".aif" is
// skipped at once (code 5, lParam 1); any other runs until Finish().
class MainStandIn : public plat::MessageWindow {
public:
    MainStandIn() { create("main"); }
    ~MainStandIn() override { destroy(); }
    plat::LResult handleMessage(std::uint32_t id, plat::WParam code, plat::LParam argument) override
    {
        if (id != MainMsgBulkAnalysis)
            return 0;
        codes.push_back(code);
        switch (code) {
        case BulkRegister:
            form = static_cast<plat::WindowHandle>(argument);
            return 0;
        case BulkAnalyseFast:
        case BulkAnalysePlaying: {
            const std::string path = reinterpret_cast<const char*>(argument);
            requested.push_back(fs::path(path).filename().string());
            if (path.ends_with(".aif")) {
                plat::postMessage(form, MainMsgBulkAnalysis, BulkFileFinished, BulkFileSkipped);
                return 0;
            }
            return 65;
        }
        case BulkPosition:
            return position;
        case BulkStop:
            plat::postMessage(form, MainMsgBulkAnalysis, BulkFileFinished, BulkFileSaved);
            return 0;
        default:
            return 0;
        }
    }
    void Finish() { plat::postMessage(form, MainMsgBulkAnalysis, BulkFileFinished, BulkFileSaved); }

    plat::WindowHandle form = 0;
    std::vector<plat::WParam> codes;
    std::vector<std::string> requested;
    plat::LResult position = 0;
};

void Touch(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

void Pump()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

class BulkSoundFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = fs::temp_directory_path() / ("velmora-bulk-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        Touch(root_ / "in" / "a.wav");
        Touch(root_ / "in" / "b.aif");
        Touch(root_ / "in" / "s" / "c.wav");
        fs::create_directories(root_ / "out");
        previousUi_ = plat::installUiServices(answers_);
        previousClock_ = plat::installClock(clock_);
        previousBeep_ = plat::installMessageBeep([this] { ++beeps_; });
        g_BulkSoundFileChoices = {};
        g_BulkSoundFileChoices.firstUse = false;
        g_BulkSoundFileChoices.inputFolder = (root_ / "in").string();
        g_BulkSoundFileChoices.outputFolder = (root_ / "out").string();
    }
    void TearDown() override
    {
        CloseBulkSoundFiles();
        plat::installApplicationMode(nullptr);
        plat::installMessageBeep(previousBeep_);
        plat::installClock(previousClock_);
        plat::installUiServices(previousUi_);
        fs::remove_all(root_);
    }
    Form& OpenForm()
    {
        ShowBulkSoundFiles(0, main_.handle());
        return *BulkSoundFilesForm();
    }
    // The one-second pause after a file, and the timers it lets run.
    void Second()
    {
        clock_->advance(1000);
        Pump();
    }
    static int Overall(Form& form) { return plat::ProgressBar(form, Form::overallProgress).position(); }

    fs::path root_;
    MainStandIn main_;
    std::shared_ptr<plat::ScriptedAnswers> answers_ = std::make_shared<plat::ScriptedAnswers>();
    std::shared_ptr<plat::ManualClock> clock_ = std::make_shared<plat::ManualClock>(1000);
    std::shared_ptr<plat::UiServices> previousUi_;
    std::shared_ptr<plat::Clock> previousClock_;
    std::function<void()> previousBeep_;
    int beeps_ = 0;
};

TEST_F(BulkSoundFiles, OutputFolderOf258BytesIsTakenAnd259Refused)
{
    Form& form = OpenForm();
    const std::string base = (root_ / "out").string() + "/";
    for (const auto& [length, accepted] : std::vector<std::pair<std::size_t, bool>>{{258, true}, {259, false}}) {
        const std::string folder = base + std::string(length - base.size(), 'o');
        answers_->clear();
        std::snprintf(g_FileOptionParams.folder, sizeof g_FileOptionParams.folder, "%s", "before");
        // The chooser.
        answers_->answerFile(folder);
        form.click(Form::selectClickDir);
        EXPECT_EQ(form.text(Form::clickDir) == folder, accepted) << length;
        EXPECT_EQ(std::string(g_FileOptionParams.folder) == folder, accepted) << length;
        // Start with the folder typed in.
        form.setText(Form::clickDir, folder);
        std::snprintf(g_FileOptionParams.folder, sizeof g_FileOptionParams.folder, "%s", "before");
        form.setText(Form::soundDir, (root_ / "empty").string());
        form.click(Form::buttonStart);
        EXPECT_EQ(std::string(g_FileOptionParams.folder) == folder, accepted) << length;
        const auto shown = answers_->shown();
        if (accepted) {
            EXPECT_TRUE(shown.empty()) << length;
        } else {
            ASSERT_EQ(shown.size(), 2u);
            EXPECT_EQ(shown[0].text, "Output directory name is too long");
            EXPECT_EQ(shown[0].caption, "Error");
            EXPECT_EQ(shown[1].text, "Directory name for output files is too long");
            EXPECT_EQ(shown[1].caption, "Error ...");
        }
        EXPECT_FALSE(form.Running());
    }
}

// Every file is asked for in list order; a file the main window skips is
// named and the run goes on; the run ends after the last. A file read as
// fast as possible is followed by the next one as soon as its code 5
// arrives, with the clock standing still; a played file by a one-second
// pause on the clock.
TEST_F(BulkSoundFiles, RunsEveryFileSkippingOnesThatNeverStart)
{
    for (const bool played : {true, false}) {
        main_.codes.clear();
        main_.requested.clear();
        Form& form = OpenForm();
        form.setCheck(Form::includeSubFolders, 1);
        form.setCheck(Form::playback, played ? 1 : 0);
        form.setCheck(Form::noplayback, played ? 0 : 1);
        form.click(Form::buttonStart);
        ASSERT_TRUE(form.Running()) << played;
        EXPECT_EQ(main_.codes.front(), BulkRegister);
        EXPECT_EQ(main_.requested, std::vector<std::string>{"a.wav"});
        EXPECT_EQ(form.text(Form::currentFile), "a.wav");
        EXPECT_EQ(form.text(Form::fileLength), "00:01:05");
        EXPECT_EQ(form.text(Form::overallText), "Analysing file 1/3");
        EXPECT_FALSE(form.isEnabled(Form::buttonStart));
        EXPECT_FALSE(form.isEnabled(Form::buttonClose));
        EXPECT_TRUE(form.isEnabled(Form::buttonStop));

        main_.Finish();
        Pump();
        EXPECT_EQ(form.Pausing(), played);
        if (played) {
            // The pause runs on the clock: nothing is asked before the second is up.
            clock_->advance(999);
            Pump();
            EXPECT_EQ(main_.requested.size(), 1u);
            clock_->advance(1);
            Pump();
            EXPECT_EQ(main_.requested, (std::vector<std::string>{"a.wav", "b.aif"}));
        }
        Pump();   // the skip comes at once
        // The skipped file had no length, yet its bar did not turn into a busy one.
        EXPECT_GT(plat::ProgressBar(form, Form::fileProgress).maximum(), 0);
        if (played)
            Second();
        EXPECT_EQ(main_.requested, (std::vector<std::string>{"a.wav", "b.aif", "c.wav"})) << played;
        EXPECT_EQ(form.SkippedFiles(), std::vector<std::string>{"b.aif"});
        EXPECT_EQ(form.text(Form::skippedText), "Skipped: b.aif");
        EXPECT_EQ(form.text(Form::overallText), "Analysing file 3/3");
        const std::vector<plat::WParam> asked(main_.codes.begin() + 1, main_.codes.end());
        EXPECT_EQ(std::count(asked.begin(), asked.end(), played ? BulkAnalysePlaying : BulkAnalyseFast), 3);

        main_.Finish();
        Pump();
        if (played)
            Second();
        EXPECT_FALSE(form.Running()) << played;
        EXPECT_EQ(Overall(form), 3);
        EXPECT_TRUE(form.isEnabled(Form::buttonStart));
        EXPECT_EQ(main_.requested.size(), 3u);
    }
}

// Stop during file k of n leaves the overall progress at k.
TEST_F(BulkSoundFiles, StopDuringAFileEndsTheRunThere)
{
    for (int k : {1, 2}) {
        main_.requested.clear();
        Form& form = OpenForm();
        form.setCheck(Form::includeSubFolders, 0);
        Touch(root_ / "in" / "d.wav");
        form.click(Form::buttonStart);
        for (int file = 1; file < k; ++file) {
            main_.Finish();
            Pump();
            Second();
        }
        form.click(Form::buttonStop);
        Pump();
        Second();
        // A late answer for the stopped file starts nothing.
        main_.Finish();
        Pump();
        Second();
        EXPECT_FALSE(form.Running()) << k;
        EXPECT_EQ(Overall(form), k);
        EXPECT_EQ(static_cast<int>(main_.requested.size()), k);
        EXPECT_TRUE(form.isEnabled(Form::buttonStart));
        EXPECT_EQ(std::count(main_.codes.begin(), main_.codes.end(), BulkStop), k);
    }
}

// Once a second the position is asked for; the speed shows only when it
// moved on.
TEST_F(BulkSoundFiles, ProgressTimerShowsPositionAndSpeed)
{
    Form& form = OpenForm();
    form.click(Form::buttonStart);
    main_.position = 125;
    Second();
    EXPECT_EQ(form.text(Form::currentPos), "00:00:12");
    EXPECT_EQ(plat::ProgressBar(form, Form::fileProgress).position(), 12);
    EXPECT_EQ(form.text(Form::speedText), "Speed X 12.5");
    Second();
    EXPECT_EQ(form.text(Form::speedText), "Speed X 12.5");
    main_.position = 5000;
    Second();
    EXPECT_EQ(form.text(Form::currentPos), "00:08:20");
    EXPECT_EQ(form.text(Form::speedText), "Speed X 487.5");
    EXPECT_EQ(g_BulkSoundFileChoices.lastPosition, 5000);
}

// The next file starts again from 0: neither the position nor the speed
// of the file before stays on the form, and its speed shows from the first
// second on.
TEST_F(BulkSoundFiles, NextFileStartsItsPositionAndSpeedAfresh)
{
    Touch(root_ / "in" / "d.wav");
    Form& form = OpenForm();
    form.click(Form::buttonStart);
    main_.position = 5000;
    Second();
    main_.Finish();
    main_.position = 0;
    Pump();
    Second();
    ASSERT_EQ(main_.requested.size(), 2u);
    EXPECT_EQ(form.text(Form::currentPos), "00:00:00");
    EXPECT_EQ(form.text(Form::speedText), "");
    main_.position = 125;
    Second();
    EXPECT_EQ(form.text(Form::currentPos), "00:00:12");
    EXPECT_EQ(form.text(Form::speedText), "Speed X 12.5");
}

TEST_F(BulkSoundFiles, PlaybackChoiceAppliesFromTheNextFile)
{
    Form& form = OpenForm();
    form.click(Form::playback);
    EXPECT_TRUE(answers_->shown().empty());
    form.setCheck(Form::playback, 0);
    form.setCheck(Form::noplayback, 1);
    form.click(Form::buttonStart);
    form.setCheck(Form::playback, 1);
    form.setCheck(Form::noplayback, 0);
    form.click(Form::playback);
    ASSERT_EQ(answers_->shown().size(), 1u);
    EXPECT_EQ(answers_->shown()[0].text, "This change will only take effect when the next file starts");
    EXPECT_EQ(answers_->shown()[0].caption, "Bulk sound file analysis");
    main_.Finish();
    Pump();
    Second();
    const std::vector<plat::WParam> asked(main_.codes.begin() + 1, main_.codes.end());
    EXPECT_EQ(std::count(asked.begin(), asked.end(), BulkAnalyseFast), 1);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), BulkAnalysePlaying), 1);
    EXPECT_TRUE(g_BulkSoundFileChoices.playback);
}

// While the program detects or plays, Start only beeps: the requests would
// switch the input under the running detection.
TEST_F(BulkSoundFiles, StartWhileBusyOnlyBeeps)
{
    Form& form = OpenForm();
    plat::installApplicationMode([] { return 2; });
    form.click(Form::buttonStart);
    EXPECT_EQ(beeps_, 1);
    EXPECT_FALSE(form.Running());
    EXPECT_TRUE(main_.codes.empty());
}

// The menu used twice shows the one form, as it was left.
TEST_F(BulkSoundFiles, OneFormForTheProgram)
{
    Form& first = OpenForm();
    first.setCheck(Form::includeSubFolders, 1);
    first.click(Form::buttonStart);
    Form& second = OpenForm();
    EXPECT_EQ(&first, &second);
    EXPECT_TRUE(second.Running());
    EXPECT_TRUE(second.isOpen());
}

TEST_F(BulkSoundFiles, PictureDuringARun)
{
    Form& form = OpenForm();
    form.setCheck(Form::includeSubFolders, 1);
    form.click(Form::buttonStart);
    main_.Finish();
    Pump();
    Second();
    Pump();
    Second();
    main_.position = 412;
    Second();
    Second();
    Pump();
    const std::string path = std::string(VELMORA_BUILD_DIR) + "/bulk_sound_files_run.png";
    ASSERT_TRUE(plat::grabWindowToPng(form.handle(), path));
}

} // namespace
