// The click-file option pages and the WAV location form: refusals with
// their texts, the folder made current or created one level deep, the
// hours of automatic files, saving to the defaults file, and the form's
// enabling and ini round trip.
#include "app/FileOptionPages.h"
#include "app/WavLocationForm.h"
#include "model/DefaultsFile.h"
#include "model/SettingsBlocks.h"
#include "model/WavFileInfo.h"
#include "platform/core/Seams.h"
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A packed field's value (never a reference to it).
template <class T>
T Copy(T value)
{
    return value;
}

// Gives each test its own home folder, current folder, scripted message boxes and default file
// options. A test sets the globals it needs, calls ShowSheet and then works the pages. TearDown
// puts back what the process had before.
class FileOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int run = 0;
        // The process id keeps parallel runs apart and the counter keeps tests within one process
        // apart, so no two tests share a folder.
        dir_ = fs::temp_directory_path() / ("vfileopt-" + std::to_string(::getpid()) + "-" + std::to_string(++run));
        fs::create_directories(dir_ / "home");
        const char* home = std::getenv("VELMORA_HOME");
        // An unset variable is kept apart from an empty one, so that TearDown can unset it again
        // instead of leaving it empty.
        oldHome_ = home ? std::optional<std::string>(home) : std::nullopt;
        ::setenv("VELMORA_HOME", (dir_ / "home").c_str(), 1);
        // Start in a folder of our own: the pages change the current folder.
        fs::current_path(dir_);
        oldFolder_ = dir_;
        // An application that already exists is used as it is; app_ then stays null and TearDown
        // does not end it.
        if (!plat::Application::instance())
            app_ = std::make_unique<plat::Application>(0, nullptr, "Velmora Click");
        answers_ = std::make_shared<plat::ScriptedAnswers>();
        previous_ = plat::installUiServices(answers_);
        g_FileOptionParams = FileOptionParams{};
        // The defaults file exists from here on, holding default file options; the returned mask
        // must name every block asked for.
        ASSERT_EQ(SaveAllDefaultSettings(kDefaultsFileMask), kDefaultsFileMask);
    }
    void TearDown() override
    {
        // The sheet goes first, while its pages and the application still exist.
        sheet_.reset();
        // The current folder may lie inside dir_, so it is moved out before the tree is removed.
        fs::current_path(fs::temp_directory_path());
        plat::installUiServices(previous_);
        app_.reset();
        g_FileOptionParams = FileOptionParams{};
        g_WavFileInfo = WAVFileInfo{};
        if (oldHome_)
            ::setenv("VELMORA_HOME", oldHome_->c_str(), 1);
        else
            ::unsetenv("VELMORA_HOME");
        std::error_code ignored;
        // With the error code, a folder that cannot be removed does not throw out of TearDown.
        fs::remove_all(dir_, ignored);
    }
    // Set g_FileOptionParams before calling this, as the pages show its values. The sheet is
    // modeless, so the call returns and the test can go on to drive it.
    void ShowSheet()
    {
        sheet_ = std::make_unique<plat::PropertySheet>("Options");
        files_ = std::make_unique<FileOptDlg>(0);
        autoFiles_ = std::make_unique<AutoFileDialog>(0);
        // The order of adding gives the page numbers used with selectPage: 0 for the files, 1 for
        // the automatic files.
        sheet_->addPage(*files_);
        sheet_->addPage(*autoFiles_);
        sheet_->showModeless();
    }
    // Each box shown since the last clear, as "caption|text", so one comparison covers both parts
    // and the number of boxes.
    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> out;
        for (const auto& box : answers_->shown())
            out.push_back(box.caption + "|" + box.text);
        return out;
    }

    fs::path dir_, oldFolder_;
    std::optional<std::string> oldHome_;
    std::unique_ptr<plat::Application> app_;
    std::shared_ptr<plat::ScriptedAnswers> answers_;
    std::shared_ptr<plat::UiServices> previous_;
    std::unique_ptr<plat::PropertySheet> sheet_;
    std::unique_ptr<FileOptDlg> files_;
    std::unique_ptr<AutoFileDialog> autoFiles_;
};

TEST_F(FileOptionsTest, FilePageRefusesAndCreatesOneLevelOfFolder)
{
    std::snprintf(g_FileOptionParams.folder, sizeof g_FileOptionParams.folder, "%s", dir_.c_str());
    ShowSheet();
    EXPECT_EQ(files_->text(InitialsField), "VLX");
    const std::string missingTwo = (dir_ / "no" / "such").string();
    const std::string newOne = (dir_ / "new").string();
    // The accepted case must stay last: it stores "Q", while the refused ones expect the initials
    // to be "VLX" still.
    const struct {
        const char* initials;
        std::string folder;
        std::string refusal;
    } cases[] = {
        {"", dir_.string(), "Velmora Click|Must enter initials"},
        {"AB", missingTwo, "Unable to open directory :|" + missingTwo},
        {"Q", newOne, ""},
    };
    for (const auto& c : cases) {
        answers_->clear();
        // Each case starts from the same current folder, so a refused one can be checked for
        // having returned to it.
        fs::current_path(oldFolder_);
        files_->setText(InitialsField, c.initials);
        files_->setText(FolderField, c.folder);
        // Leaving the page is what makes it check and store its fields; false means that it
        // refused and stays shown.
        const bool left = sheet_->selectPage(1);
        EXPECT_EQ(left, c.refusal.empty()) << c.initials;
        EXPECT_EQ(Boxes(), c.refusal.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.refusal});
        if (!left) {
            EXPECT_EQ(fs::current_path(), oldFolder_) << "the previous folder is current again";
            EXPECT_STREQ(g_FileOptionParams.initials, "VLX") << "nothing stored";
        }
        sheet_->selectPage(0);
    }
    EXPECT_TRUE(fs::is_directory(newOne));
    EXPECT_EQ(fs::current_path(), fs::path(newOne));
    EXPECT_STREQ(g_FileOptionParams.initials, "Q");
    EXPECT_STREQ(g_FileOptionParams.folder, newOne.c_str());
    // For "no/such" not even the first level may be left behind.
    EXPECT_FALSE(fs::exists(dir_ / "no"));
}

TEST_F(FileOptionsTest, AutomaticFilesCheckTheHoursOnlyWhenOn)
{
    g_FileOptionParams.fileHours = 0.5f;
    ShowSheet();
    ASSERT_TRUE(sheet_->selectPage(1));
    EXPECT_EQ(autoFiles_->text(HoursField), "0.5");
    EXPECT_FALSE(autoFiles_->isEnabled(HoursField));
    EXPECT_FALSE(autoFiles_->isEnabled(OneFileOnlyCheck));

    // Off: a bad text is not looked at and the hours stay.
    autoFiles_->setText(HoursField, "abc");
    ASSERT_TRUE(sheet_->selectPage(0));
    // The value is copied because EXPECT_EQ takes its arguments by reference, which a packed field
    // does not allow. 0.5 and 2.25 are exact in binary, so plain equality holds.
    EXPECT_EQ(Copy(g_FileOptionParams.fileHours), 0.5f);
    EXPECT_TRUE(answers_->shown().empty());

    ASSERT_TRUE(sheet_->selectPage(1));
    autoFiles_->click(AutoNewFileCheck);
    EXPECT_TRUE(autoFiles_->isEnabled(HoursField));
    // Zero, a negative number and a text that is no number all get the same refusal, once per
    // attempt.
    for (const char* bad : {"0", "-1", "abc"}) {
        answers_->clear();
        autoFiles_->setText(HoursField, bad);
        EXPECT_FALSE(sheet_->selectPage(0)) << bad;
        EXPECT_EQ(Boxes(), std::vector<std::string>{"Velmora Click|File Length must be greater than 0"}) << bad;
    }
    autoFiles_->setText(HoursField, "2.25");
    autoFiles_->setCheck(OneFileOnlyCheck, 1);
    // Apply stores and saves the block.
    sheet_->pressButton(plat::PropertySheet::ApplyButtonId);
    EXPECT_EQ(Copy(g_FileOptionParams.fileHours), 2.25f);
    EXPECT_EQ(Copy(g_FileOptionParams.autoNewFile), 1);
    EXPECT_EQ(Copy(g_FileOptionParams.oneFileOnly), 1);
    // Memory is cleared first, so the 2.25 hours checked below can only have come from the
    // defaults file.
    g_FileOptionParams = FileOptionParams{};
    ASSERT_EQ(LoadDefaultSettings(BitFileOptionParams), BitFileOptionParams);
    EXPECT_EQ(Copy(g_FileOptionParams.fileHours), 2.25f);
    EXPECT_EQ(Copy(g_FileOptionParams.autoNewFile), 1);
}

TEST_F(FileOptionsTest, ApplyReportsADefaultsFileThatCannotBeWritten)
{
    std::snprintf(g_FileOptionParams.folder, sizeof g_FileOptionParams.folder, "%s", dir_.c_str());
    ShowSheet();
    fs::remove(DefaultsFilePath());
    // A folder in the file's place makes opening it for writing fail whatever rights the user has,
    // unlike a read-only file, which root could still write.
    fs::create_directory(DefaultsFilePath());
    files_->setText(InitialsField, "ZZ");
    sheet_->pressButton(plat::PropertySheet::ApplyButtonId);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Default File Open|Error opening file " + DefaultsFilePath().string() +
                                                "\nIs a directory"});
    // The new initials reach the global block even though saving it failed.
    EXPECT_STREQ(g_FileOptionParams.initials, "ZZ") << "kept in memory";
}

TEST_F(FileOptionsTest, WavLocationFormEnablesByTheSearchBoxAndWritesTheIni)
{
    g_WavFileInfo.search = true;
    g_WavFileInfo.alternateLocation = "/data/tapes";
    g_WavFileInfo.searchSubFolders = false;
    {
        // The inner scope destroys the cancelled form before a second one is opened on the same
        // settings.
        TWavFileLocation form(0);
        form.showModeless();
        EXPECT_EQ(form.caption(), "Wav File Location");
        EXPECT_EQ(form.text(TWavFileLocation::wavLocation), "/data/tapes");
        EXPECT_TRUE(form.isEnabled(TWavFileLocation::wavLocation));
        // The box starts checked from g_WavFileInfo.search, so this click clears it and shuts both
        // fields that depend on it.
        form.click(TWavFileLocation::search);
        EXPECT_FALSE(form.isEnabled(TWavFileLocation::wavLocation));
        EXPECT_FALSE(form.isEnabled(TWavFileLocation::searchSubFolders));
        // The answer has to be waiting before Browse is clicked, since that click asks for the
        // folder. Browse works with the search off, too.
        answers_->answerFile((dir_ / "other").string());
        form.click(TWavFileLocation::browseWavLocation);
        EXPECT_EQ(form.text(TWavFileLocation::wavLocation), (dir_ / "other").string());
        form.click(TWavFileLocation::cancelButton);
        EXPECT_FALSE(form.isOpen());
        EXPECT_TRUE(g_WavFileInfo.search) << "Cancel changes nothing";
    }
    TWavFileLocation form(0);
    form.showModeless();
    // Cancel left the search on, so one click turns it off again for the values that OK will
    // write.
    form.click(TWavFileLocation::search);
    form.setText(TWavFileLocation::wavLocation, std::string(300, 'w'));
    form.click(TWavFileLocation::okButton);
    EXPECT_FALSE(form.isOpen());
    WAVFileInfo stored;
    // Set to the opposite of what is expected, so the false checked below must have been read from
    // the ini.
    stored.search = true;
    ReadWavFileInfo(stored);
    EXPECT_FALSE(stored.search);
    // Of the 300 letters entered, 259 come back, although the field was shut when OK was clicked.
    EXPECT_EQ(stored.alternateLocation, std::string(259, 'w')) << "kept as it stood, at most 259 characters";
    EXPECT_FALSE(stored.searchSubFolders);
}

} // namespace
