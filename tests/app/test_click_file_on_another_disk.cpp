// Click files whose final name lies on another file system than the folder
// of new files (a USB disk, a share): a bulk run's output folder, and the
// name chosen in Save As. Each case runs on a real second file system when
// the machine has one beside the test's folder (/dev/shm, /run, /var/tmp),
// and always with renames between folders failing as across file systems
// (EXDEV) through a layer under the program's rename calls.
#include "BulkFormFixture.h"

#include "app/RunControl.h"
#include "model/CommandIds.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PressKeys.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/MainMenuClicks.h"
#include "tests/support/UserFilePermissions.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <optional>

namespace {

std::atomic<bool> g_RenamesCrossDevices{false};

} // namespace

// The program's renames: while g_RenamesCrossDevices is set, a rename from
// one folder into another fails with EXDEV, as between two file systems.
extern "C" int renameat2(int oldDir, const char* oldPath, int newDir, const char* newPath, unsigned flags) __THROW
{
    using Rename = int (*)(int, const char*, int, const char*, unsigned);
    static const auto real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "renameat2"));
    if (g_RenamesCrossDevices &&
        std::filesystem::path(oldPath).parent_path() != std::filesystem::path(newPath).parent_path()) {
        errno = EXDEV;
        return -1;
    }
    return real(oldDir, oldPath, newDir, newPath, flags);
}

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

// Renames between folders fail as across file systems while this lives.
class CrossDeviceRenames {
public:
    CrossDeviceRenames() { g_RenamesCrossDevices = true; }
    ~CrossDeviceRenames() { g_RenamesCrossDevices = false; }
    CrossDeviceRenames(const CrossDeviceRenames&) = delete;
    CrossDeviceRenames& operator=(const CrossDeviceRenames&) = delete;
};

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
    QMainWindow* window = mainmenu::MainWindowWidget();
    ASSERT_TRUE(window);
    e2e::UseDirectWavInput(sound_ / "f1.wav", (home_ / "clicks").string());
    ASSERT_EQ(client.OpenWavFile(), 0);
    const fs::path target = other_ / "saved.clk";
    const auto newFile = [&] {
        EXPECT_TRUE(plat::pressKeys(frame.handle(), "Ctrl+N"));
        EXPECT_TRUE(RunUntil(*app_, [] { return g_ClickFile != nullptr; }));
        EXPECT_EQ(fs::path(g_ClickFilePath).parent_path(), home_ / "clicks");
        return g_ClickFilePath;
    };
    const auto saveAs = [&] {
        answers_->answerFile(target.string());
        const std::size_t shown = Shown().size();
        EXPECT_TRUE(mainmenu::Choose(*window, "&File", CmFileSaveAsId));
        EXPECT_TRUE(RunUntil(*app_, [&] { return Shown().size() > shown || g_ClickFilePath == target.string(); }));
    };
    {
        const std::string temporary = newFile();
        const std::vector<unsigned char> bytes = FileBytes(temporary);
        FileSizeLimit limit;
        limit.Set(bytes.size() - 1);
        saveAs();
        limit.Lift();
        EXPECT_EQ(Shown().back(), "File error|File too large \n Cannot copy file " + temporary + " to " +
                                      target.string());
        EXPECT_EQ(ClickFileNames(other_), std::vector<std::string>{});
        EXPECT_EQ(g_ClickFilePath, temporary);
        EXPECT_EQ(FileBytes(temporary), bytes);
        // It holds no section: Close takes it away without a question.
        ASSERT_TRUE(plat::pressKeys(frame.handle(), "Ctrl+W"));
        ASSERT_TRUE(RunUntil(*app_, [] { return !g_ClickFile; }));
        EXPECT_FALSE(fs::exists(temporary));
    }

    const std::string temporary = newFile();
    const std::size_t shown = Shown().size();
    saveAs();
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

// The output folder takes no new file (its disk is full, or it may only be
// read): the first recording's click file cannot reach it, and the batch
// stops there with one message; the file stays open where it was made.
TEST_P(ClickFileOnAnotherDisk, ABulkRunWhoseFilesCannotReachTheOutputFolderStopsWithOneMessage)
{
    const fs::path out = other_ / "out";
    fs::create_directories(out);
    Form& form = OpenForm(sound_, out);
    const std::size_t shown = Shown().size();
    {
        const UserFilePermissions asAUser;
        fs::permissions(out, fs::perms::owner_read | fs::perms::owner_exec);
        desktop::Click(Control(form, Form::buttonStart));
        ASSERT_TRUE(RunUntil(*app_, [&] { return !form.Running(); }, std::chrono::seconds(60)));
        app_->processEvents();
        fs::permissions(out, fs::perms::owner_all);
    }
    ASSERT_EQ(Shown().size(), shown + 1) << testing::PrintToString(Shown());
    ASSERT_TRUE(g_ClickFile);
    const std::string temporary = g_ClickFilePath;
    EXPECT_EQ(fs::path(temporary).parent_path(), home_ / "clicks");
    EXPECT_EQ(Shown().back(), "Bulk sound file analysis|Permission denied \n Cannot copy file " + temporary +
                                  " to " + (out / "f1.clk").string() +
                                  "\nThe batch has been stopped in f1.wav. Not analysed: f2.wav, f3.wav");
    EXPECT_EQ(ClickRecordCount(temporary), 20u);
    EXPECT_EQ(ClickFileNames(out), std::vector<std::string>{});
    EXPECT_TRUE(form.isEnabled(Form::buttonStart));
}

INSTANTIATE_TEST_SUITE_P(Disks, ClickFileOnAnotherDisk, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "RenamesFailAcrossFolders" : "SecondFileSystem";
                         });

} // namespace
