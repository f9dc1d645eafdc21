// The click file's life cycle without windows: the names of click files,
// the rename that never replaces (and the copy where it cannot cross file
// systems, which lets the original go only once the copy is on the disk),
// the leftovers of copies and runs cut short, the exclusive hold, a new
// file made under its temporary name and saved under its final one (never
// over a file the user did not agree to lose), the hold that refuses a
// second opening, the
// neighbours of an opened file, what closing keeps or deletes, a file that
// may only be read, and a section taken out of the middle of a file.
#include "model/ClickFileRecords.h"
#include "model/ClickFileStream.h"
#include "model/ClickPoint.h"
#include "model/LocalDefaultsFile.h"
#include "model/NewClick.h"
#include "model/OldClick.h"
#include "model/OpenFileState.h"
#include "model/PlotThing.h"
#include "model/ReadOnlyClickFile.h"
#include "model/SectionPoint.h"
#include "model/SectionSettings.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsRecord.h"
#include "platform/core/Seams.h"
#include "session/ClickFileLeftovers.h"
#include "session/ClickFileLock.h"
#include "session/ClickFileMove.h"
#include "session/ClickFileNames.h"
#include "session/ClickFileSession.h"
#include "session/SectionDelete.h"
#include "tests/support/FileSystemFaults.h"
#include "tests/support/UserFilePermissions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& path) { std::ofstream(path).put('x'); }

std::string FileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class LifeCycleNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/velmora_names_XXXXXX";
        ASSERT_TRUE(::mkdtemp(pattern));
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(LifeCycleNames, NamesNeverRepeatAnExistingFile)
{
    const std::string folder = dir_.string();
    EXPECT_EQ(TemporaryClickFileName(folder), folder + "/noname00.clk");
    for (int n = 0; n < 100; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "noname%2.2d.clk", n);
        Touch(dir_ / name);
    }
    EXPECT_EQ(TemporaryClickFileName(folder), folder + "/noname100.clk");

    plat::SystemTime day;
    day.year = 2010;
    day.month = 3;
    day.day = 15;
    day.hour = 14;
    day.minute = 25;
    day.second = 1;
    EXPECT_EQ(DateStem("VLX", day), "VLX100315");
    EXPECT_EQ(DateTimeFileName(folder, "VLX", day), folder + "/VLX_100315_142501.clk");
    for (int n = 0; n < 26; ++n)
        Touch(dir_ / ("VLX100315" + SuffixLetters(n) + ".clk"));
    EXPECT_EQ(FreeSuffixedName(folder, "VLX100315", false), folder + "/VLX100315BA.clk");

    EXPECT_EQ(WavStem("/tapes/t12.wav"), "t12");
    EXPECT_EQ(WavStem("/tapes/t12.part.wav"), "t12");
    EXPECT_EQ(FreeSuffixedName(folder, "t12", true), folder + "/t12.clk");
    Touch(dir_ / "t12.clk");
    EXPECT_EQ(FreeSuffixedName(folder, "t12", true), folder + "/t12AA.clk");
    EXPECT_EQ(FreeClickFileName(folder + "/t12.clk"), folder + "/t12AA.clk");
    EXPECT_EQ(FreeClickFileName(folder + "/free.clk"), folder + "/free.clk");

    for (const char* name : {"a.clk", "a.CLK", "a.Clk"})
        EXPECT_TRUE(IsClickFileName(name)) << name;
    for (const char* name : {"a.clkx", "clk", "a.wav"})
        EXPECT_FALSE(IsClickFileName(name)) << name;
}

TEST_F(LifeCycleNames, RenameErrorsAndNoReplace)
{
    const struct {
        int error;
        const char* text;
    } cases[] = {
        {ENOENT, "No such file or directory \n Cannot rename file a to b"},
        {EACCES, "Permission Denied \n Cannot rename file a to b"},
        {EPERM, "Permission Denied \n Cannot rename file a to b"},
        {EXDEV, "PNot same device \n Cannot rename file a to b"},
        {EIO, "Unknown error \n Cannot rename file a to b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RenameErrorText(c.error, "a", "b"), c.text) << c.error;

    std::ofstream(dir_ / "old.clk") << "new data";
    std::ofstream(dir_ / "taken.clk") << "precious";
    EXPECT_EQ(RenameNoReplace((dir_ / "old.clk").string(), (dir_ / "taken.clk").string()), EEXIST);
    EXPECT_EQ(FileText(dir_ / "taken.clk"), "precious");
    EXPECT_EQ(RenameNoReplace((dir_ / "missing.clk").string(), (dir_ / "x.clk").string()), ENOENT);
    EXPECT_EQ(RenameNoReplace((dir_ / "old.clk").string(), (dir_ / "free.clk").string()), 0);
    EXPECT_EQ(FileText(dir_ / "free.clk"), "new data");
}

// Across file systems (/dev/shm beside /tmp, when they differ) the move is
// a copy that never replaces a file, keeps the bytes and the permissions,
// and removes the original only once the copy stands under its name.
TEST_F(LifeCycleNames, AMoveAcrossFileSystemsCopiesWholeAndNeverReplaces)
{
    struct stat here {}, there {};
    if (::stat(dir_.c_str(), &here) != 0 || ::stat("/dev/shm", &there) != 0 || here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    char pattern[] = "/dev/shm/velmora_move_XXXXXX";
    ASSERT_TRUE(::mkdtemp(pattern));
    const fs::path other = pattern;
    const std::string old = (dir_ / "noname00.clk").string();
    std::ofstream(old, std::ios::binary) << std::string(3 << 20, 'c') << "end";
    fs::permissions(old, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    std::ofstream(other / "taken.clk") << "precious";

    ClickFileMove move = MoveClickFile(old, (other / "taken.clk").string());
    EXPECT_EQ(move.error, EEXIST);
    EXPECT_EQ(FileText(other / "taken.clk"), "precious");
    EXPECT_EQ(FileText(old).size(), (3u << 20) + 3u);

    const std::string bytes = FileText(old);
    move = MoveClickFile(old, (other / "f1.clk").string());
    EXPECT_EQ(move.error, 0);
    EXPECT_TRUE(move.copied);
    EXPECT_FALSE(fs::exists(old));
    EXPECT_EQ(FileText(other / "f1.clk"), bytes);
    EXPECT_EQ(fs::status(other / "f1.clk").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(other))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"f1.clk", "taken.clk"}));
    fs::remove_all(other);
}

// The names of the folder, hidden ones too.
std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Renames between folders failing as across file systems: the original
// goes only once its copy is known to be on the disk, and a move into a
// folder first takes away the copies into it that were cut short (held by
// no copy under way, of its own naming); other files stay.
TEST_F(LifeCycleNames, AnOriginalGoesOnlyOnceItsCopyIsOnTheDisk)
{
    const CrossDeviceRenames acrossDisks;
    const fs::path usb = dir_ / "usb";
    fs::create_directories(usb);
    const std::string old = (dir_ / "noname00.clk").string();
    std::ofstream(old, std::ios::binary) << "the clicks of a run";
    const std::string bytes = FileText(old);
    const std::string target = (usb / "f1.clk").string();
    {
        const FailingFolderFlushes pulledOut;
        const ClickFileMove move = MoveClickFile(old, target);
        EXPECT_EQ(move.error, EIO);
        EXPECT_TRUE(move.copied);
        EXPECT_EQ(MoveErrorText(move, old, target), "Input/output error \n Cannot copy file " + old + " to " + target);
    }
    EXPECT_EQ(FileText(old), bytes);
    EXPECT_EQ(Names(usb), std::vector<std::string>{});

    for (const char* name : {".f1.clk.partAb12Cd", ".f2.CLK.partQw34Er", ".f3.clk.partZz99Yy", ".notes.txt.partAb12Cd",
                             ".f4.clk.part12", "f5.clk.partAb12Cd"})
        std::ofstream(usb / name) << "cut short";
    ClickFileLock underWay;
    ASSERT_TRUE(underWay.acquire((usb / ".f3.clk.partZz99Yy").string()));
    const ClickFileMove move = MoveClickFile(old, target);
    EXPECT_EQ(move.error, 0);
    EXPECT_FALSE(fs::exists(old));
    EXPECT_EQ(FileText(target), bytes);
    EXPECT_EQ(Names(usb), (std::vector<std::string>{".f3.clk.partZz99Yy", ".f4.clk.part12", ".notes.txt.partAb12Cd",
                                                    "f1.clk", "f5.clk.partAb12Cd"}));
}

// What runs that did not end left in the folder of new files: temporary
// click files no program holds with more than a header, by name; the
// copies cut short there are taken away.
TEST_F(LifeCycleNames, LeftoverClickFilesAreTheUnheldTemporaryFilesWithClicks)
{
    const std::string clicks(sizeof(ClickFileHeader) + 1, 'c');
    const std::string header(sizeof(ClickFileHeader), 'h');
    const std::pair<const char*, const std::string&> files[] = {
        {"noname00.clk", clicks}, {"noname01.clk", clicks},   {"noname02.clk", header},
        {"noname103.clk", clicks}, {"VLX100315AA.clk", clicks}, {"noname3.clk", clicks},
        {".noname04.clk.partAb12Cd", clicks},
    };
    for (const auto& [name, contents] : files)
        std::ofstream(dir_ / name) << contents;
    ClickFileLock running;
    ASSERT_TRUE(running.acquire((dir_ / "noname01.clk").string()));
    EXPECT_EQ(LeftoverClickFiles(dir_.string()),
              (std::vector<std::string>{(dir_ / "noname00.clk").string(), (dir_ / "noname103.clk").string()}));
    EXPECT_FALSE(fs::exists(dir_ / ".noname04.clk.partAb12Cd"));
}

TEST_F(LifeCycleNames, TheHoldKeepsOtherProcessesOut)
{
    Touch(dir_ / "held.clk");
    ClickFileLock lock;
    ASSERT_TRUE(lock.acquire((dir_ / "held.clk").string()));
    // Another process cannot take it while this one holds it...
    const auto otherProcessGets = [&] {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ClickFileLock other;
            ::_exit(other.acquire((dir_ / "held.clk").string()) ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    EXPECT_FALSE(otherProcessGets());
    // ...also after a rename, and can once it is released.
    fs::rename(dir_ / "held.clk", dir_ / "moved.clk");
    Touch(dir_ / "held.clk");
    lock.release();
    EXPECT_TRUE(otherProcessGets());
}

// True when another holder could take the file now.
bool OthersCanHold(const fs::path& path)
{
    ClickFileLock other;
    return other.acquire(path.string());
}

class ClickFileSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/velmora_session_XXXXXX";
        ASSERT_TRUE(::mkdtemp(pattern));
        dir_ = pattern;
        previousFolder_ = fs::current_path();
        answers_ = std::make_shared<plat::ScriptedAnswers>();
        previousUi_ = plat::installUiServices(answers_);
        std::snprintf(g_FileOptionParams.folder, sizeof g_FileOptionParams.folder, "%s", (dir_ / "final").c_str());
        g_OutputFolder = (dir_ / "temporary").string();
        g_ClickFileHeader.formatVersion = 5;
    }
    void TearDown() override
    {
        ReleaseClickFile();
        DeleteAllSections();
        g_CurrentSection = nullptr;
        g_FileClickCount = 0;
        plat::installUiServices(previousUi_);
        ResetAllSettings();
        g_ClickFilePath.clear();
        g_ClickFileFinalName.clear();
        g_OutputFolder.clear();
        g_NextClickFile.clear();
        g_PreviousClickFile.clear();
        clickFileState() = ClickFileState{};
        fs::current_path(previousFolder_);
        fs::remove_all(dir_);
    }
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> out;
        for (const auto& box : answers_->shown())
            out.push_back(box.caption + "|" + box.text);
        return out;
    }

    fs::path dir_, previousFolder_;
    std::shared_ptr<plat::ScriptedAnswers> answers_;
    std::shared_ptr<plat::UiServices> previousUi_;
};

TEST_F(ClickFileSessionTest, ANewFileIsSavedUnderItsFinalNameAndNeverOverAnother)
{
    ASSERT_TRUE(CreateNewClickFile(0));
    StartNewClickFile();
    const std::string temporary = g_ClickFilePath;
    const std::string finalName = g_ClickFileFinalName;
    EXPECT_EQ(temporary, (dir_ / "temporary" / "noname00.clk").string());
    EXPECT_EQ(fs::path(finalName).parent_path(), dir_ / "final") << "both folders are made";
    EXPECT_TRUE(clickFileState().newFile);
    EXPECT_TRUE(g_AskForFileName);
    EXPECT_FALSE(OthersCanHold(temporary));

    // The final name was taken meanwhile: the file goes to the next free
    // suffix and the other file keeps its bytes.
    std::ofstream(finalName) << "precious";
    SaveClickFile(0, finalName, false);
    const std::string suffixed = finalName.substr(0, finalName.size() - 4) + "AA.clk";
    EXPECT_EQ(g_ClickFilePath, suffixed);
    EXPECT_EQ(g_ClickFileFinalName, suffixed);
    EXPECT_EQ(FileText(finalName), "precious");
    const std::string header = FileText(suffixed);
    EXPECT_EQ(header.size(), sizeof(ClickFileHeader)) << "the new file's header went with it";
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_FALSE(clickFileState().newFile);
    EXPECT_EQ(clickFileState().folder, (dir_ / "final").string());
    // The hold followed the file, which is open again at its end.
    ASSERT_TRUE(g_ClickFile);
    EXPECT_FALSE(OthersCanHold(suffixed));
    EXPECT_EQ(g_ClickFile->size(), static_cast<std::int64_t>(header.size()));
    EXPECT_TRUE(Shown().empty()) << ::testing::PrintToString(Shown());
    ReleaseClickFile();
    EXPECT_TRUE(OthersCanHold(suffixed));

    // A name the user confirmed in the Save dialog replaces the file there.
    ASSERT_TRUE(CreateNewClickFile(0));
    SaveClickFile(0, finalName, true);
    EXPECT_EQ(g_ClickFilePath, finalName);
    EXPECT_NE(FileText(finalName), "precious");
}

// The disk fills during a run: the clicks that no longer fit wait in
// memory for room, and the save tells of them once (the file and the
// reason), not once for each of them.
TEST_F(ClickFileSessionTest, ClicksThatDidNotFitAreToldOfOnceAtTheSave)
{
    ASSERT_TRUE(CreateNewClickFile(0));
    StartNewClickFile();
    g_ClickFile->limitSpace(sizeof(ClickFileHeader) + 600);
    int stored = 0;
    for (int i = 0; i < 5; ++i) {
        auto* click = new OldClick(NewClick{}, std::vector<std::int16_t>(2 * 100, 7));
        click->HeaderSet(1).Samples = 100;
        click->LinkAsNewest();
        stored += click->AppendToFile() ? 1 : 0;
    }
    EXPECT_EQ(stored, 1);
    const std::vector<std::string> once{"File Error|Unable to write to " + g_ClickFileFinalName +
                                        "\nNo space left on device\n4 clicks are kept in memory, not yet in the "
                                        "file; File Save writes them once there is room."};
    SaveClickFile(0, g_ClickFileFinalName, false);
    EXPECT_EQ(Shown(), once);
    // Closing saves and flushes again: nothing new to tell.
    FlushClickStore();
    EXPECT_EQ(Shown(), once);
    // A click more that does not fit is told of at the next save.
    auto* later = new OldClick(NewClick{}, std::vector<std::int16_t>(2 * 100, 7));
    later->HeaderSet(1).Samples = 100;
    later->LinkAsNewest();
    EXPECT_FALSE(later->AppendToFile());
    FlushClickStore();
    EXPECT_EQ(Shown().size(), 2u);
    OldClick::DeleteAll();
}

TEST_F(ClickFileSessionTest, AHeldFileRefusesASecondOpening)
{
    ASSERT_TRUE(CreateNewClickFile(0));
    const std::string held = g_ClickFilePath;
    ClickFileLock mine;
    EXPECT_FALSE(mine.acquire(held)) << "held: even this process cannot take it a second time";

    // Opening it as well is refused, told only when interactive.
    ClickFileLock holder;
    ReleaseClickFile();
    ASSERT_TRUE(holder.acquire(held));
    EXPECT_FALSE(HoldOpenedClickFile(0, held, false));
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(HoldOpenedClickFile(0, held, true));
    EXPECT_FALSE(g_ClickFile);
    EXPECT_EQ(Shown(), std::vector<std::string>{"File Open|Error opening file " + held +
                                                ". \nIt is possibly locked by another program."});
    holder.release();
    EXPECT_TRUE(HoldOpenedClickFile(0, held, true));
    EXPECT_TRUE(g_ClickFile);
    EXPECT_FALSE(clickFileState().newFile);
    EXPECT_FALSE(g_AskForFileName);
    EXPECT_EQ(g_ClickFileFinalName, held);
}

TEST_F(ClickFileSessionTest, AnOpenedFileFindsItsNeighboursByName)
{
    const fs::path folder = dir_ / "walk";
    fs::create_directories(folder);
    for (const char* name : {"a.clk", "b.clk", "bb.CLK", "c.clk", "b.wav", "ba.txt"})
        std::ofstream(folder / name) << "x";
    const struct {
        const char* opened;
        const char* previous;
        const char* next;
    } cases[] = {
        {"b.clk", "a.clk", "bb.CLK"},
        {"a.clk", "", "b.clk"},
        {"c.clk", "bb.CLK", ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(HoldOpenedClickFile(0, (folder / c.opened).string(), false)) << c.opened;
        FindNeighbourFiles();
        const auto path = [&](const char* name) { return *name ? (folder / name).string() : std::string(); };
        EXPECT_EQ(g_PreviousClickFile, path(c.previous)) << c.opened;
        EXPECT_EQ(g_NextClickFile, path(c.next)) << c.opened;
        EXPECT_EQ(fs::current_path(), folder);
        ReleaseClickFile();
    }
}

TEST_F(ClickFileSessionTest, ClosingKeepsOrDeletesTheFile)
{
    // Discarded: gone.
    ASSERT_TRUE(CreateNewClickFile(0));
    const std::string discarded = g_ClickFilePath;
    DiscardClickFile();
    EXPECT_FALSE(g_ClickFile);
    EXPECT_FALSE(fs::exists(discarded));

    // Kept: a file named by time takes its final name, a free one when
    // that is taken.
    g_FileOptionParams.timeInName = 1;
    ASSERT_TRUE(CreateNewClickFile(0));
    const std::string recorded = g_ClickFilePath;
    const std::string finalName = g_ClickFileFinalName;
    std::ofstream(finalName) << "earlier";
    KeepClickFile(0);
    EXPECT_FALSE(g_ClickFile);
    EXPECT_EQ(g_ClickFilePath, finalName.substr(0, finalName.size() - 4) + "AA.clk");
    EXPECT_TRUE(fs::exists(g_ClickFilePath));
    EXPECT_FALSE(fs::exists(recorded));
    EXPECT_EQ(FileText(finalName), "earlier");
    EXPECT_TRUE(Shown().empty());
}

// A file that may only be read is opened for viewing: held shared (other
// viewers may hold it, a writer may not), scanned, and nothing the program
// would write reaches it or its folder. An old format, which is read only
// after a conversion into a new file, is refused with a message instead.
TEST_F(ClickFileSessionTest, AFileThatMayOnlyBeReadIsViewedAndNeverWritten)
{
    const UserFilePermissions asUser;
    const fs::path folder = dir_ / "archive";
    fs::create_directories(folder);
    const fs::path current = folder / "current.clk", old = folder / "old.clk";
    {
        ClickFileStream file(current.string(), BinaryFile::Mode::CreateAlways);
        const ClickFileHeader header;
        file.write(&header, sizeof header);
        g_SectionTime.durationSamples = 44100;
        ASSERT_EQ(AppendSettingsRecord(0x2A807B, &file), 0x2A807Bu);
        ClickHeader click;
        click.StartSample = 4410;
        click.Samples = 4;
        ASSERT_TRUE(AppendClickRecord(file, click, std::vector<std::int16_t>(8, 100).data()));
    }
    {
        ClickFileHeader header;
        header.formatVersion = 2;
        std::ofstream(old, std::ios::binary).write(reinterpret_cast<const char*>(&header), sizeof header);
    }
    for (const fs::path& path : {current, old})
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string currentBytes = FileText(current), oldBytes = FileText(old);

    ASSERT_TRUE(HoldOpenedClickFile(0, current.string(), true));
    EXPECT_TRUE(ClickFileReadOnly());
    ClickFileLock viewer;
    EXPECT_TRUE(viewer.acquire(current.string(), ClickFileLock::Kind::Shared));
    viewer.release();
    EXPECT_FALSE(OthersCanHold(current)) << "no writer while it is viewed";
    ASSERT_EQ(ScanOpenedClickFile(0, current.string(), true), ClickFileScan::Ready);
    ASSERT_EQ(SectionCount(), 1u);
    g_CurrentSection = FirstSection();
    // A click changed in memory, a section's settings, the local files.
    auto* click = OldClick::OldClickFromFile(FirstSection()->firstClickPoint->fileOffset);
    click->HeaderSet(1).EventId = 7;
    click->SetModified(ModifiedSet1, true);
    click->LinkAsNewest();
    FlushClickStore();
    const std::string refusal =
        "Read-only file|The click file " + current.string() + " is read-only: it can be viewed but not changed.";
    const plat::WithBoxes<std::uint32_t> updated = UpdateSectionSettings(BitSectionTime);
    EXPECT_EQ(updated.value, 0u);
    ASSERT_EQ(updated.boxes.size(), 1u);
    EXPECT_EQ(updated.boxes[0].caption + "|" + updated.boxes[0].text, refusal);
    EXPECT_EQ(UpdateEverySectionSettings(BitPlaybackParams).size(), 1u);
    EXPECT_EQ(SaveLocalSettings().value, 0u);
    OldClick::DeleteAll();
    ReleaseClickFile();
    DeleteAllSections();
    g_CurrentSection = nullptr;
    g_FileClickCount = 0;
    EXPECT_TRUE(Shown().empty()) << ::testing::PrintToString(Shown());

    ASSERT_TRUE(HoldOpenedClickFile(0, old.string(), true));
    EXPECT_EQ(ScanOpenedClickFile(0, old.string(), true), ClickFileScan::Refused);
    EXPECT_FALSE(g_ClickFile);
    EXPECT_EQ(Shown(), std::vector<std::string>{"File Open|Old file format 2: the click file " + old.string() +
                                                " is read-only and cannot be converted."});

    EXPECT_EQ(FileText(current), currentBytes);
    EXPECT_EQ(FileText(old), oldBytes);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"current.clk", "old.clk"}));
}

// A file of a running byte pattern with sections at the offsets, each with
// seek entries 100 and 200 bytes into it and a tracked-click marker at 150.
class SectionDeletion : public ClickFileSessionTest {
protected:
    void MakeFile(std::size_t size, std::initializer_list<std::uint64_t> offsets)
    {
        path_ = dir_ / "sections.clk";
        bytes_.resize(size);
        for (std::size_t i = 0; i < size; ++i)
            bytes_[i] = static_cast<char>(i * 7 + i / 251);
        std::ofstream(path_, std::ios::binary).write(bytes_.data(), static_cast<std::streamsize>(size));
        file_ = std::make_unique<ClickFileStream>(path_, BinaryFile::Mode::ReadWrite);
        g_ClickFile = file_.get();
        for (std::uint64_t offset : offsets) {
            auto* s = new SectionPoint(offset, plat::SystemTime{}, 5000, 2);
            s->clicks = 4;
            g_FileClickCount += 4;
            s->firstClickPoint = new ClickPoint(offset + 100, 10, true);
            new ClickPoint(offset + 200, 20, false);
            new PlotThing(ClickHeader{}, offset + 150, s);
        }
    }
    void TearDown() override
    {
        PlotThing::DeleteAll();
        g_ClickFile = nullptr;
        g_FileClickCount = 0;
        file_.reset();
        ClickFileSessionTest::TearDown();
    }
    fs::path path_;
    std::string bytes_;
    std::unique_ptr<ClickFileStream> file_;
};

TEST_F(SectionDeletion, AMiddleSectionLeavesTheRestWhereTheirOffsetsSay)
{
    MakeFile(9000, {100, 3000, 6000});
    g_CurrentSection = SectionNext(FirstSection());
    std::string why;
    ASSERT_TRUE(DeleteSection(g_CurrentSection, &why)) << why;
    EXPECT_EQ(g_CurrentSection, nullptr);
    EXPECT_EQ(g_FileClickCount, 8u);

    EXPECT_EQ(FileText(path_), bytes_.substr(0, 3000) + bytes_.substr(6000));
    const std::uint64_t starts[] = {100, 3000};
    std::size_t i = 0;
    for (SectionPoint* s = FirstSection(); s; s = SectionNext(s), ++i) {
        ASSERT_LT(i, 2u);
        EXPECT_EQ(s->fileOffset, starts[i]);
        // Every seek entry and marker still points at the bytes it did.
        for (ClickPoint* entry = s->firstClickPoint; entry; entry = ClickPoint::Next(entry)) {
            const std::uint64_t was = entry->fileOffset + (i == 1 ? 3000 : 0);
            char byte = 0;
            ASSERT_TRUE(file_->readExactAt(entry->fileOffset, &byte, 1));
            EXPECT_EQ(byte, bytes_[was]);
        }
    }
    EXPECT_EQ(i, 2u);
    std::vector<std::uint64_t> markers;
    for (PlotThing* marker = PlotThing::First(); marker; marker = PlotThing::Next(marker))
        markers.push_back(marker->recordOffset);
    EXPECT_EQ(markers, (std::vector<std::uint64_t>{250, 3150})) << "its own marker went, the later one moved";
}

} // namespace
