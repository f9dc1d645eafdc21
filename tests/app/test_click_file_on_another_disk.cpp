// Click files whose final name lies on another file system than the folder
// of new files (a USB disk, a share): a bulk run's output folder, and the
// name chosen in Save As. Each case runs on a real second file system when
// the machine has one beside the test's folder (/dev/shm, /run, /var/tmp),
// and always with renames between folders failing as across file systems
// (EXDEV) through a layer under the program's rename calls
// (tests/support/FileSystemFaults.h).
#include "BulkFormFixture.h"

#include "app/RunControl.h"
#include "model/CommandIds.h"
#include "model/DefaultsFile.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PressKeys.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FileSystemFaults.h"
#include "tests/support/MainMenuClicks.h"
#include "tests/support/UserFilePermissions.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Form = TBulkSoundFiles;

// The click files of the folder, and any hidden file a copy left behind.
std::vector<std::string> ClickFileNames(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".clk" || name.front() == '.')
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::size_t ClickRecordCount(const fs::path& file)
{
    std::size_t clicks = 0;
    for (const e2e::StoredRecord& record : e2e::ReadRecords(file))
        clicks += record.header.KindOf() == RecordKind::Click ? 1 : 0;
    return clicks;
}

// A new folder on another file system than near, when the machine has one.
std::optional<fs::path> FolderOnAnotherFileSystem(const fs::path& near)
{
    struct stat here {};
    if (::stat(near.c_str(), &here) != 0)
        return std::nullopt;
    for (const char* place : {"/dev/shm", "/run", "/var/tmp"}) {
        struct stat there {};
        if (::stat(place, &there) != 0 || there.st_dev == here.st_dev)
            continue;
        std::string pattern = std::string(place) + "/velmora_disk_XXXXXX";
        if (::mkdtemp(pattern.data()))
            return fs::path(pattern);
    }
    return std::nullopt;
}

class ClickFileOnAnotherDisk : public BulkFormFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        BulkFormFixture::SetUp();
        if (GetParam()) {
            injected_.emplace();
            other_ = home_ / "usb";
            fs::create_directories(other_);
        } else if (const auto folder = FolderOnAnotherFileSystem(home_)) {
            other_ = *folder;
        } else {
            GTEST_SKIP() << "no second file system beside " << home_;
        }
        sound_ = home_ / "sound";
        fs::create_directories(sound_);
        for (const char* name : {"f1.wav", "f2.wav", "f3.wav"})
            e2e::WriteWav(sound_ / name, e2e::PlanRecording(44100, 4 * 44100, 20, 4410));
        app_ = StartApp();
        e2e::UseDirectWavInput(home_ / "none.wav", (home_ / "clicks").string());
    }
    void TearDown() override
    {
        BulkFormFixture::TearDown();
        injected_.reset();
        if (!GetParam() && !other_.empty()) {
            std::error_code error;
            fs::remove_all(other_, error);
        }
    }

    // File > New by its keys: the new file's temporary name.
    std::string NewFileByKeys()
    {
        EXPECT_TRUE(plat::pressKeys(app_->MainFrame()->handle(), "Ctrl+N"));
        EXPECT_TRUE(RunUntil(*app_, [] { return g_ClickFile != nullptr; }));
        EXPECT_EQ(fs::path(g_ClickFilePath).parent_path(), home_ / "clicks");
        return g_ClickFilePath;
    }
    // File > Save As from the menu, the Save dialog answered with target
    // (its overwrite question with Yes); until the file has that name or a
    // box was shown.
    void SaveAsByMenu(const fs::path& target)
    {
        QMainWindow* window = mainmenu::MainWindowWidget();
        ASSERT_TRUE(window);
        answers_->answerFile(target.string());
        const std::size_t shown = Shown().size();
        EXPECT_TRUE(mainmenu::Choose(*window, "&File", CmFileSaveAsId));
        EXPECT_TRUE(RunUntil(*app_, [&] { return Shown().size() > shown || g_ClickFilePath == target.string(); }));
    }

    // A new file, and Save As to target on a disk too full to take it: told
    // why, the new file stays open where it was made, as it was. Its name.
    std::string SaveAsOnAFullDisk(const fs::path& target)
    {
        const std::string temporary = NewFileByKeys();
        const std::vector<unsigned char> bytes = FileBytes(temporary);
        {
            FileSizeLimit limit;
            limit.Set(bytes.size() - 1);
            SaveAsByMenu(target);
        }
        EXPECT_EQ(Shown().back(), "File error|File too large \n Cannot copy file " + temporary + " to " +
                                      target.string());
        EXPECT_EQ(g_ClickFilePath, temporary);
        EXPECT_EQ(FileBytes(temporary), bytes);
        return temporary;
    }

    std::optional<CrossDeviceRenames> injected_;
    fs::path other_, sound_;
};

// A bulk run writes each recording's click file into the output folder on
// the other disk, under its final name, with every click; no file is left
// under a temporary name in the folder of new files, and nothing is asked.
TEST_P(ClickFileOnAnotherDisk, ABulkRunsClickFilesReachTheOutputFolderWhole)
{
    const fs::path out = other_ / "out";
    fs::create_directories(out);
    const std::size_t shown = Shown().size();
    Form& form = OpenForm(sound_, out);
    desktop::Click(Control(form, Form::buttonStart));
    ASSERT_TRUE(RunUntil(*app_, [&] { return !form.Running(); }, std::chrono::seconds(60)));
    EXPECT_EQ(Shown().size(), shown) << Shown().back();
    EXPECT_EQ(ClickFileNames(out), (std::vector<std::string>{"f1.clk", "f2.clk", "f3.clk"}));
    for (const char* name : {"f1.clk", "f2.clk", "f3.clk"})
        EXPECT_EQ(ClickRecordCount(out / name), 20u) << name;
    EXPECT_EQ(ClickFileNames(home_ / "clicks"), std::vector<std::string>{});
    // The last file stays open under its final name, held.
    ASSERT_TRUE(g_ClickFile);
    EXPECT_EQ(g_ClickFilePath, (out / "f3.clk").string());
    EXPECT_TRUE(app_->MDIClient()->CloseClickFile());
}

// File > New, Save As with a name on the other disk, then a run into it:
// the file moves there whole, stays held against other programs, and the
// run's records go into it. Before that, a copy the other disk cannot take
// whole leaves nothing there and the file where it was, told why.
TEST_P(ClickFileOnAnotherDisk, SaveAsMovesANewFileThereAndTheRunGoesOnInIt)
{
    TSonadexMDIClient& client = *app_->MDIClient();
    plat::Frame& frame = *app_->MainFrame();
    e2e::UseDirectWavInput(sound_ / "f1.wav", (home_ / "clicks").string());
    ASSERT_EQ(client.OpenWavFile(), 0);
    const fs::path target = other_ / "saved.clk";
    {
        const std::string temporary = SaveAsOnAFullDisk(target);
        EXPECT_EQ(ClickFileNames(other_), std::vector<std::string>{});
        // It holds no section: Close takes it away without a question.
        ASSERT_TRUE(plat::pressKeys(frame.handle(), "Ctrl+W"));
        ASSERT_TRUE(RunUntil(*app_, [] { return !g_ClickFile; }));
        EXPECT_FALSE(fs::exists(temporary));
    }

    const std::string temporary = NewFileByKeys();
    const std::size_t shown = Shown().size();
    SaveAsByMenu(target);
    EXPECT_EQ(g_ClickFilePath, target.string());
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_EQ(ClickFileNames(other_), std::vector<std::string>{"saved.clk"});
    {
        const int fd = ::open(target.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0) << "the file is no longer held";
        ::close(fd);
    }

    frame.routeCommand(CmStartId);
    ASSERT_TRUE(RunUntil(*app_, [&] { return app_->GetMode() == 1 && !g_DetectionThread && g_CurrentSection; }));
    EXPECT_EQ(Shown().size(), shown) << Shown().back();
    EXPECT_EQ(ClickRecordCount(target), 20u);
    client.OpenClickFile(target.string(), true);
    ASSERT_TRUE(g_ClickFile);
    ASSERT_EQ(SectionCount(), 1u);
    EXPECT_EQ(FirstSection()->clicks, 20u);
    EXPECT_TRUE(client.CloseClickFile());
}

// Save As onto a click file there that the user agreed to replace: a copy
// the other disk cannot take whole (it is full) leaves that file as it was
// and the new one where it was made, told why; with room, the whole new
// file takes its place.
TEST_P(ClickFileOnAnotherDisk, SaveAsOverAFileThereReplacesItOnlyWithTheWholeNewFile)
{
    const fs::path target = other_ / "saved.clk";
    const std::string kept = "a click file kept there";
    std::ofstream(target, std::ios::binary) << kept;
    SaveAsOnAFullDisk(target);
    const std::vector<unsigned char> there = FileBytes(target);
    EXPECT_EQ(std::string(there.begin(), there.end()), kept);
    EXPECT_EQ(ClickFileNames(other_), std::vector<std::string>{"saved.clk"});
    ASSERT_TRUE(app_->MDIClient()->CloseClickFile());

    const std::string temporary = NewFileByKeys();
    const std::vector<unsigned char> bytes = FileBytes(temporary);
    const std::size_t shown = Shown().size();
    SaveAsByMenu(target);
    EXPECT_EQ(Shown().size(), shown) << Shown().back();
    EXPECT_EQ(g_ClickFilePath, target.string());
    EXPECT_EQ(FileBytes(target), bytes);
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_EQ(ClickFileNames(other_), std::vector<std::string>{"saved.clk"});
    EXPECT_TRUE(app_->MDIClient()->CloseClickFile());
}

// The output folder takes no new file (it may only be read), or the copy
// of the first recording's click file cannot be known to be on its disk
// (the folder's flush fails, as when the disk is pulled out meanwhile):
// the batch stops there with one message naming the reason, and the file
// stays open, with every click, where it was made; nothing is left in the
// output folder.
TEST_P(ClickFileOnAnotherDisk, ABulkRunWhoseFilesCannotReachTheOutputFolderStopsWithOneMessage)
{
    enum class Fault { ReadOnlyFolder, FolderFlushFails };
    const std::pair<Fault, std::string> cases[] = {{Fault::ReadOnlyFolder, "Permission denied"},
                                                   {Fault::FolderFlushFails, "Input/output error"}};
    for (const auto& [fault, reason] : cases) {
        SCOPED_TRACE(reason);
        const fs::path out = other_ / (fault == Fault::ReadOnlyFolder ? "read-only" : "pulled");
        fs::create_directories(out);
        Form& form = OpenForm(sound_, out);
        const std::size_t shown = Shown().size();
        {
            std::optional<UserFilePermissions> asAUser;
            std::optional<FailingFolderFlushes> flushesFail;
            if (fault == Fault::ReadOnlyFolder) {
                asAUser.emplace();
                fs::permissions(out, fs::perms::owner_read | fs::perms::owner_exec);
            } else {
                flushesFail.emplace();
            }
            desktop::Click(Control(form, Form::buttonStart));
            ASSERT_TRUE(RunUntil(*app_, [&] { return !form.Running(); }, std::chrono::seconds(60)));
            app_->processEvents();
            fs::permissions(out, fs::perms::owner_all);
        }
        ASSERT_EQ(Shown().size(), shown + 1) << testing::PrintToString(Shown());
        ASSERT_TRUE(g_ClickFile);
        const std::string temporary = g_ClickFilePath;
        EXPECT_EQ(fs::path(temporary).parent_path(), home_ / "clicks");
        EXPECT_EQ(Shown().back(), "Bulk sound file analysis|" + reason + " \n Cannot copy file " + temporary +
                                      " to " + (out / "f1.clk").string() +
                                      "\nThe batch has been stopped in f1.wav. Not analysed: f2.wav, f3.wav");
        EXPECT_EQ(ClickRecordCount(temporary), 20u);
        EXPECT_EQ(ClickFileNames(out), std::vector<std::string>{});
        EXPECT_TRUE(form.isEnabled(Form::buttonStart));
        // It keeps its temporary name.
        EXPECT_TRUE(app_->MDIClient()->CloseClickFile());
        EXPECT_EQ(ClickRecordCount(temporary), 20u);
    }
}

INSTANTIATE_TEST_SUITE_P(Disks, ClickFileOnAnotherDisk, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "RenamesFailAcrossFolders" : "SecondFileSystem";
                         });

} // namespace

namespace {

constexpr const char* KilledCopyDirVariable = "VELMORA_KILLED_COPY_DIR";

// The recording a killed bulk run analyses, in the folder's "sound".
void WriteKilledRunRecording(const fs::path& dir)
{
    fs::create_directories(dir / "sound");
    e2e::WriteWav(dir / "sound" / "f1.wav", e2e::PlanRecording(44100, 4 * 44100, 20, 4410));
}

using KilledCopyChild = BulkFormFixture;

// Runs in the child, with the settings folder of the test that started it:
// a bulk run into "usb/out", a folder that renames do not reach, which
// stops for ever in the flush of its copy there, to be killed.
TEST_F(KilledCopyChild, DISABLED_BulkRunKilledWhileItCopies)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const char* dir = std::getenv(KilledCopyDirVariable);
    ASSERT_TRUE(dir);
    ::setenv("VELMORA_HOME", dir, 1);
    app_ = StartApp();
    const CrossDeviceRenames acrossDisks;
    const FlushesThatNeverEnd stopInTheCopy(".part", fs::path(dir) / "copying");
    Form& form = OpenForm(fs::path(dir) / "sound", fs::path(dir) / "usb" / "out");
    desktop::Click(Control(form, Form::buttonStart));
    RunUntil(*app_, [] { return false; }, std::chrono::minutes(10));
}

using KilledCopy = BulkFormFixture;

// A bulk run into another disk is killed while it copies a click file
// there. The next start names the temporary click file that holds the
// recording's clicks and offers to open it: it opens with every click.
// The copy the kill cut short goes with the next copy into that folder,
// which leaves the click file there whole.
TEST_F(KilledCopy, TheNextStartOffersTheClicksAndTheNextCopyThereTidiesUp)
{
    const fs::path clicks = home_ / "clicks", out = home_ / "usb" / "out";
    WriteKilledRunRecording(home_);
    fs::create_directories(out);
    e2e::UseDirectWavInput(home_ / "none.wav", clicks.string());
    ASSERT_EQ(SaveAllDefaultSettings(kDefaultsFileMask), kDefaultsFileMask);
    {
        testsupport::ChildProcess child(
            "/proc/self/exe",
            {"--gtest_filter=KilledCopyChild.DISABLED_BulkRunKilledWhileItCopies", "--gtest_also_run_disabled_tests"},
            testsupport::StartPlace{home_.string(), {std::string(KilledCopyDirVariable) + "=" + home_.string()}});
        ASSERT_GT(child.pid(), 0);
        const plat::Deadline limit(std::chrono::minutes(5));
        while (!fs::exists(home_ / "copying")) {
            ASSERT_FALSE(child.waitForExit(plat::Deadline(std::chrono::milliseconds(0))))
                << "the child ended before it was killed:\n"
                << child.readAll(plat::Deadline(std::chrono::seconds(10)));
            ASSERT_FALSE(limit.expired()) << "the child never copied";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        child.stop(SIGKILL);
    }
    const fs::path temporary = clicks / "noname00.clk";
    const std::vector<std::string> cutShort = ClickFileNames(out);
    ASSERT_EQ(cutShort.size(), 1u);
    EXPECT_TRUE(cutShort.front().starts_with(".f1.clk.part")) << cutShort.front();
    ASSERT_EQ(ClickRecordCount(temporary), 20u);

    answers_->answerBox(plat::IDYES);
    app_ = StartApp();
    ASSERT_TRUE(RunUntil(*app_, [] { return g_ClickFile != nullptr; }));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Velmora Click|Clicks of a run that was cut short, or whose click "
                                                "file could not take its final name, are in:\n" +
                                                temporary.string() + "\nOpen it now?"});
    EXPECT_EQ(g_ClickFilePath, temporary.string());
    ASSERT_EQ(SectionCount(), 1u);
    EXPECT_EQ(FirstSection()->clicks, 20u);

    const CrossDeviceRenames acrossDisks;
    Form& form = OpenForm(home_ / "sound", out);
    desktop::Click(Control(form, Form::buttonStart));
    ASSERT_TRUE(RunUntil(*app_, [&] { return !form.Running(); }, std::chrono::seconds(60)));
    EXPECT_EQ(Shown().size(), 1u) << Shown().back();
    EXPECT_EQ(ClickFileNames(out), std::vector<std::string>{"f1.clk"});
    EXPECT_EQ(ClickRecordCount(out / "f1.clk"), 20u);
    EXPECT_EQ(ClickRecordCount(temporary), 20u) << "the file opened at the start keeps its clicks";
    EXPECT_TRUE(app_->MDIClient()->CloseClickFile());
}

} // namespace
