/*
 * Drives the saving and loading of settings records against real files in a test folder: the
 * per-configuration defaults file, the local one beside a click file, and the WAV search keys in
 * the ini file. A typical test changes the global settings, writes a record from them, resets or
 * damages something, then runs the start-up check and compares globals, file bytes and message
 * boxes. The check and most of the savers hand their boxes back, so nothing counts as shown until
 * plat::messageBoxes gets them. Settings, click file path and configuration name are process-wide,
 * so the order of set, write, reset and load decides what a test proves.
 */
#include "test_settings_support.h"

#include "model/DefaultsFile.h"
#include "model/FilePathParts.h"
#include "model/LocalDefaultsFile.h"
#include "model/SettingsRecord.h"
#include "model/WriteFailure.h"
#include "model/WavFileInfo.h"
#include "platform/files/IniFile.h"

#include <functional>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>

namespace {

using namespace settings_test;

class DefaultsFileTest : public SettingsTest {
protected:
    std::filesystem::path defaultsPath() const { return folder_ / "SDXDefs.dat"; }

    // The record takes its values from the settings globals at the moment of the call, so a test
    // sets them first. Blocks outside the mask are left out of the file altogether.
    void writeDefaults(std::uint32_t mask) { writeRecordFile(defaultsPath(), mask); }

    // Joins each box shown so far into "caption | text", so that one comparison checks the number,
    // order and wording of the boxes. Call answers_->clear() first when earlier boxes must not
    // count.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> result;
        for (const auto& box : shown())
            result.push_back(box.caption + " | " + box.text);
        return result;
    }
};

TEST(ConfigurationNames, DerivedNames)
{
    struct {
        const char* name;
        const char* ini;
        const char* defaults;
        const char* local;
        const char* title;
    } const table[] = {
        {"", "VelmoraClick.ini", "SDXDefs.dat", "LocalVCDefs.dat", "Velmora Click"},
        {"ship1", "VelmoraClick_ship1.ini", "SDXDefs_ship1.dat", "LocalVCDefs_ship1.dat", "Velmora Click - ship1"},
    };
    for (const auto& row : table) {
        SetConfigurationName(row.name);
        EXPECT_EQ(IniFileName(), row.ini);
        EXPECT_EQ(DefaultsFileName(), row.defaults);
        EXPECT_EQ(LocalDefaultsFileName(), row.local);
        EXPECT_EQ(MainWindowTitle(), row.title);
    }
    // A second name replaces the first: the title must not come out as "first - second" or
    // similar.
    SetConfigurationName("first");
    SetConfigurationName("second");
    EXPECT_EQ(MainWindowTitle(), "Velmora Click - second");
    // The name outlives the test, and this plain TEST has no fixture to put it back, so the
    // unnamed configuration is restored by hand.
    SetConfigurationName("");
}

TEST_F(DefaultsFileTest, FirstRunCreatesTheFile)
{
    plat::messageBoxes(0, CheckDefaultSettings());
    EXPECT_EQ(texts(), std::vector<std::string>{"Velmora Click | Creating VelmoraClick defaults file"});
    const Bytes file = readAll(defaultsPath());
    // The 1987 bytes are the 36-byte header followed by every block of kDefaultsFileMask. The
    // header holds the block mask at offset 16.
    ASSERT_EQ(file.size(), 1987u);
    EXPECT_EQ(valueAt<std::uint32_t>(file, 16), kDefaultsFileMask);
    // The unary plus passes EXPECT_EQ a plain value instead of a reference to the struct member;
    // the same form is used throughout.
    EXPECT_EQ(+g_PreFilterParams.order, 1) << "the reset sets the pre-filter";
    // The last block is 44 bytes long and so starts at 1987 - 44 = 1943; this reads its field at
    // 1943 + 16 = 1959, the next line the one at 1947.
    EXPECT_EQ(valueAt<std::int32_t>(file, 1987 - 44 + 16), 1);
    EXPECT_EQ(valueAt<std::int32_t>(file, 1987 - 44 + 4), 200);
}

TEST_F(DefaultsFileTest, CompleteFileIsLoaded)
{
    g_TriggerParams.onThreshold = 2500;
    g_EventStorageParams.storage = 2;
    writeDefaults(kDefaultsFileMask);
    // Puts the threshold back to its default of 2000, so the 2500 expected below can only have
    // come from the file.
    InitSettingsRecords();
    g_EventStorageParams.storage = 2;

    plat::messageBoxes(0, CheckDefaultSettings());
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(+g_TriggerParams.onThreshold, 2500);
    EXPECT_EQ(+g_EventStorageParams.storage, 2u);
    EXPECT_EQ(readAll(defaultsPath()).size(), 1987u);
}

TEST_F(DefaultsFileTest, FileOfAnOlderBuildIsReplacedByDefaults)
{
    struct {
        const char* name;
        // Run inside the loop after the threshold is set to 2500, so the damaged file carries that
        // value.
        std::function<void()> damage;
    } const cases[] = {
        {"mask without the pre-filter", [this] { writeDefaults(0xFFFFF); }},
        {"file ends inside a block",
         [this] {
             writeDefaults(kDefaultsFileMask);
             // The trigger block occupies bytes 52 to 129, so a file cut at 1000 still holds it
             // whole. The check can therefore read 2500 before it meets the cut, which is what the
             // test for 2000 below relies on.
             std::filesystem::resize_file(defaultsPath(), 1000);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answers_->clear();
        g_TriggerParams.onThreshold = 2500;
        c.damage();
        // Without this the second case would find .bak taken and the copy would get the next free
        // name, .bak2, which the expected text does not allow for. Removing a file that is not
        // there is no error.
        std::filesystem::remove(defaultsPath().string() + ".bak");
        plat::messageBoxes(0, CheckDefaultSettings());
        EXPECT_EQ(texts(), std::vector<std::string>{
                               "Velmora Click | Default settings structures have changes .... \nupdating defaults file"
                               "\nThe old file is kept as " + defaultsPath().string() + ".bak"});
        EXPECT_EQ(+g_TriggerParams.onThreshold, 2000) << "blocks just read go back to their defaults too";
        const Bytes file = readAll(defaultsPath());
        ASSERT_EQ(file.size(), 1987u);
        EXPECT_EQ(valueAt<std::uint32_t>(file, 16), kDefaultsFileMask);
        // The trigger block starts at 52, behind the 36-byte header and 16 bytes of block data,
        // and the threshold lies 24 bytes into it, at offset 76. The new file must hold the
        // default, not the 2500 of the old one.
        EXPECT_EQ(valueAt<std::int16_t>(file, 52 + 24), 2000);
    }
}

TEST_F(DefaultsFileTest, UnwritableFolder)
{
    // A settings folder below a plain file can be neither made nor written,
    // even by root.
    writeAll(folder_ / "plain", Bytes{1});
    const std::filesystem::path blocked = folder_ / "plain" / "settings";
    ::setenv("VELMORA_HOME", blocked.c_str(), 1);

    // One box at the start, with the folder and the reason.
    const plat::BoxMessages boxes = CheckDefaultSettings();
    EXPECT_TRUE(shown().empty()) << "the caller shows the boxes";
    plat::messageBoxes(0, boxes);
    EXPECT_EQ(texts(), std::vector<std::string>{"Error | Trouble writing default file\nThe settings folder " +
                                                blocked.string() +
                                                " cannot be written: Not a directory\nThe built-in settings are "
                                                "used; settings changed now will not be kept."});
    EXPECT_EQ(+g_TriggerParams.onThreshold, 2000);

    // Changes afterwards tell nothing more; the program's end names the
    // file once, with the reason.
    answers_->clear();
    // The result is the mask of blocks that reached the file, so 0 means none was saved. All three
    // ways of saving stay silent here because the start-up box has already reported the folder.
    EXPECT_EQ(plat::messageBoxes(0, SaveDefaultSettings(0x2)), 0u);
    EXPECT_EQ(plat::messageBoxes(0, SaveDefaultSettingsOrTell(0x100)), 0u);
    EXPECT_EQ(plat::messageBoxes(0, SaveDefaultSettingsOrComplain(0x100)), 0u);
    EXPECT_TRUE(shown().empty());
    // Allows one more message for each file that could not be written. Two saves follow, and
    // exactly one box must come of them: the first save uses the message up.
    NameUnwrittenSettingsFilesAgain();
    for (int save = 0; save < 2; ++save)
        EXPECT_EQ(plat::messageBoxes(0, SaveDefaultSettingsOrTell(0x100)), 0u);
    EXPECT_EQ(texts(), std::vector<std::string>{"Default File Open | Error opening file " +
                                                (blocked / "SDXDefs.dat").string() + "\nNot a directory"});
}

TEST_F(DefaultsFileTest, SavingOneBlockChangesOnlyItsBytes)
{
    writeDefaults(kDefaultsFileMask);
    const Bytes before = readAll(defaultsPath());
    g_TriggerParams.onThreshold = 3100;
    g_TriggerParams.sensitivityDb = -160.0f;
    // The display block is not in the mask 0x2 saved below, so this change must stay in memory; if
    // it leaked into the file, the byte comparison would find it.
    g_DisplayParams.windowLength = 99;   // not saved

    EXPECT_EQ(plat::messageBoxes(0, SaveDefaultSettings(0x2)), 0x2u);
    const Bytes after = readAll(defaultsPath());
    ASSERT_EQ(after.size(), before.size());
    // Bytes 52 to 129 are the 78 bytes of the trigger block (52 + 78 - 1 = 129). Everything
    // outside, the header and its mask included, must be as before.
    for (std::size_t i = 0; i < after.size(); ++i)
        if (i < 52 || i > 129) {
            EXPECT_EQ(after[i], before[i]) << "byte " << i;
        }
    EXPECT_EQ(valueAt<std::int16_t>(after, 52 + 24), 3100);
    EXPECT_EQ(valueAt<float>(after, 52 + 70), -160.0f);

    // Blocks the file lacks are not saved; the caller sees it in the result.
    writeDefaults(0x2);
    // 0x102 asks for blocks 0x100 and 0x2, but the file has only 0x2. The missing block is not
    // appended: the size stays 36 + 78 = 114 bytes and the result names only 0x2.
    EXPECT_EQ(plat::messageBoxes(0, SaveDefaultSettings(0x102)), 0x2u);
    EXPECT_EQ(readAll(defaultsPath()).size(), 36u + 78u);
}

// A longer file keeps nothing of what lay behind the new record.
TEST_F(DefaultsFileTest, SaveAllLeavesExactlyTheNewRecord)
{
    writeDefaults(kDefaultsFileMask);
    EXPECT_EQ(SaveAllDefaultSettings(0x2), 0x2u);
    const Bytes file = readAll(defaultsPath());
    EXPECT_EQ(file.size(), 36u + 78u);
    EXPECT_EQ(valueAt<std::uint32_t>(file, 16), 0x2u);
    // Asks for every block and gets 0x2 back: the result of a load is what the file really held,
    // not what was asked for.
    EXPECT_EQ(LoadDefaultSettings(kDefaultsFileMask), 0x2u);
}

TEST_F(DefaultsFileTest, ConfigurationSelectsItsDefaultsFile)
{
    SetConfigurationName("ship1");
    plat::messageBoxes(0, CheckDefaultSettings());
    EXPECT_TRUE(std::filesystem::exists(folder_ / "SDXDefs_ship1.dat"));
    EXPECT_FALSE(std::filesystem::exists(defaultsPath()));
    EXPECT_EQ(shown().at(0).caption, "Velmora Click - ship1");
}

TEST_F(DefaultsFileTest, LocalDefaultsBesideTheClickFile)
{
    // A folder with a '.' and a long base name both still have local settings.
    const std::filesystem::path data = folder_ / "survey.2023";
    std::filesystem::create_directories(data);
    // Only the folder of this path matters here; the click file itself is never created.
    g_ClickFilePath = (data / "VLX_20230612_093000_long_name.clk").string();

    g_TriggerParams.onThreshold = 2222;
    g_PlaybackParams.gain = -6;
    g_EventStorageParams.storage = 2;
    g_DisplayParams.windowLength = 44;   // not a local block
    EXPECT_EQ(plat::messageBoxes(0, SaveLocalSettings()), kLocalDefaultsMask);
    const Bytes file = readAll(data / "LocalVCDefs.dat");
    // A 36-byte header and 564 bytes of blocks, fewer than the full defaults file because
    // kLocalDefaultsMask leaves out blocks such as the display settings.
    ASSERT_EQ(file.size(), 600u);
    EXPECT_EQ(valueAt<std::uint32_t>(file, 16), kLocalDefaultsMask);

    InitSettingsRecords();
    EXPECT_EQ(LoadLocalSettings(), kLocalDefaultsMask);
    EXPECT_EQ(+g_TriggerParams.onThreshold, 2222);
    EXPECT_EQ(+g_PlaybackParams.gain, -6);
    EXPECT_EQ(+g_EventStorageParams.storage, 2u);
    // 20 is the default set by the reset. The 44 from before the save was not written, so the load
    // has nothing to bring back.
    EXPECT_EQ(+g_DisplayParams.windowLength, 20);

    // Another folder without a local file.
    g_ClickFilePath = (folder_ / "b.clk").string();
    EXPECT_EQ(LoadLocalSettings(), 0u);
    // No click file: nothing read or written.
    g_ClickFilePath.clear();
    EXPECT_EQ(LocalSettingsPath(), std::nullopt);
    EXPECT_EQ(plat::messageBoxes(0, SaveLocalSettings()), 0u);
    EXPECT_EQ(LoadLocalSettings(), 0u);
    EXPECT_TRUE(shown().empty());
}

TEST_F(DefaultsFileTest, LocalDefaultsInAFolderThatCannotBeWritten)
{
    writeAll(folder_ / "plain", Bytes{1});
    g_ClickFilePath = (folder_ / "plain" / "a.clk").string();
    const plat::WithBoxes<std::uint32_t> saved = SaveLocalSettings();
    EXPECT_EQ(saved.value, 0u);
    EXPECT_TRUE(shown().empty());   // the caller shows the box
    // The failure comes back as value 0 together with its box, so a caller that drops the boxes
    // would also drop the only explanation.
    ASSERT_EQ(saved.boxes.size(), 1u);
    EXPECT_EQ(saved.boxes[0].caption, "Default File Open");
    EXPECT_EQ(saved.boxes[0].text,
              "Error opening file " + (folder_ / "plain" / "LocalVCDefs.dat").string() + "\nNot a directory");
}

// The split is made at the last '/' and at the last '.' behind it. A dot in a folder name does not
// count, so "/data.d/noextension" does not split, and neither does a name ending in a dot, whose
// extension would be empty. For "/a.clk" the folder stays "/", not an empty string.
TEST(FilePaths, SplitFilePath)
{
    struct {
        const char* path;
        bool splits;
        const char* folder;
        const char* name;
        const char* extension;
    } const table[] = {
        {"/clicks/VLX_101210_093000.clk", true, "/clicks", "VLX_101210_093000", "clk"},
        {"a.clk", true, "", "a", "clk"},
        {"/data/survey.2023/a.clk", true, "/data/survey.2023", "a", "clk"},
        {"/data/a.b.clk", true, "/data", "a.b", "clk"},
        {"/data/a_very_long_base_name_of_forty_characters.clk", true, "/data",
         "a_very_long_base_name_of_forty_characters", "clk"},
        {"/a.clk", true, "/", "a", "clk"},
        {"/data/noextension", false, "", "", ""},
        {"/data.d/noextension", false, "", "", ""},
        {"/data/trailing.", false, "", "", ""},
    };
    for (const auto& row : table) {
        const auto parts = SplitFilePath(row.path);
        ASSERT_EQ(parts.has_value(), row.splits) << row.path;
        if (!parts)
            continue;
        EXPECT_EQ(parts->folder, row.folder) << row.path;
        EXPECT_EQ(parts->name, row.name) << row.path;
        EXPECT_EQ(parts->extension, row.extension) << row.path;
    }
}

TEST_F(DefaultsFileTest, OpenFileNameAndFolder)
{
    g_ClickFilePath = "a.clk";
    EXPECT_EQ(CurrentFileName(), "a.clk");
    // An empty folder and no folder are different answers: "a.clk" splits and has an empty folder
    // part, while "/data/x.y/a" below does not split and gives nullopt, which also leaves it
    // without a local settings path.
    EXPECT_EQ(ClickFileDirectory(), std::string());
    g_ClickFilePath = "/data/x.y/a.clk";
    EXPECT_EQ(CurrentFileName(), "a.clk");
    EXPECT_EQ(ClickFileDirectory(), "/data/x.y");
    g_ClickFilePath = "/data/x.y/a";
    EXPECT_EQ(ClickFileDirectory(), std::nullopt);
    EXPECT_EQ(LocalSettingsPath(), std::nullopt);
}

TEST_F(DefaultsFileTest, WavFileInfoRoundTrip)
{
    // The constructor reads the ini file of the current configuration, so each new object here
    // shows what the file holds at that moment. At this point none of the keys is written yet.
    WAVFileInfo defaults;
    EXPECT_FALSE(defaults.search);
    EXPECT_TRUE(defaults.searchSubFolders);
    EXPECT_EQ(defaults.alternateLocation, DefaultClickFolder());

    // Missing keys keep the defaults.
    plat::IniFile ini(folder_ / "VelmoraClick.ini");
    ASSERT_TRUE(ini.writeString("WAVFileInfo", "search", "1"));
    WAVFileInfo partial;
    EXPECT_TRUE(partial.search);
    EXPECT_TRUE(partial.searchSubFolders);
    EXPECT_EQ(partial.alternateLocation, DefaultClickFolder());

    WAVFileInfo info;
    info.search = false;
    info.alternateLocation = "/data/moved wavs";
    info.searchSubFolders = false;
    ASSERT_TRUE(WriteWavFileInfo(info));
    const WAVFileInfo back;
    EXPECT_FALSE(back.search);
    EXPECT_EQ(back.alternateLocation, "/data/moved wavs");
    EXPECT_FALSE(back.searchSubFolders);

    // A configuration reads and writes its own ini file.
    SetConfigurationName("ship1");
    // After the switch the global must no longer show the folder saved for the unnamed
    // configuration, since the ini file of ship1 has no such key yet.
    EXPECT_EQ(g_WavFileInfo.alternateLocation, DefaultClickFolder());
    g_WavFileInfo.search = true;
    ASSERT_TRUE(WriteWavFileInfo(g_WavFileInfo));
    EXPECT_EQ(plat::IniFile(folder_ / "VelmoraClick_ship1.ini").readString("WAVFileInfo", "search"), "1");
    // The unnamed configuration's file still has the "0" written from info.search = false, so the
    // write for ship1 did not reach it.
    EXPECT_EQ(ini.readString("WAVFileInfo", "search"), "0");
}

// A defaults file that held something is never lost: before it is written
// anew it is copied beside itself, to the first free copy name, and the
// message names the copy.
TEST_F(DefaultsFileTest, DamagedFileIsKeptBesideTheNewOne)
{
    g_DisplayParams.windowLength = 33;
    const Bytes whole = writeRecordFile(defaultsPath(), kDefaultsFileMask);
    Bytes random(700);
    // A repeatable byte pattern, 7, 158, 53 and so on modulo 256, so a failure can be reproduced.
    for (std::size_t i = 0; i < random.size(); ++i)
        random[i] = static_cast<unsigned char>(i * 151 + 7);
    const std::string text = "[Display]\nwindow=33\n";
    // The cut record still begins with a proper header and is reported as changed structures. The
    // other two do not, the 20-byte text being even shorter than the 36-byte header, and are
    // reported like a first run, but with their copy named.
    struct {
        const char* name;
        Bytes bytes;
        const char* first;
    } const cases[] = {
        {"cut inside a block", Bytes(whole.begin(), whole.begin() + 1000),
         "Default settings structures have changes .... \nupdating defaults file"},
        {"random bytes", random, "Creating VelmoraClick defaults file"},
        {"a text file", Bytes(text.begin(), text.end()), "Creating VelmoraClick defaults file"},
    };
    // The copies are left in place between the cases, so each case finds one more name taken and
    // must move on to the next.
    const std::string copies[] = {".bak", ".bak2", ".bak3"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        answers_->clear();
        writeAll(defaultsPath(), cases[i].bytes);
        plat::messageBoxes(0, CheckDefaultSettings());
        const std::filesystem::path kept = defaultsPath().string() + copies[i];
        EXPECT_EQ(texts(), std::vector<std::string>{"Velmora Click | " + std::string(cases[i].first)
                                                    + "\nThe old file is kept as " + kept.string()});
        EXPECT_EQ(readAll(kept), cases[i].bytes);
        EXPECT_EQ(readAll(defaultsPath()).size(), 1987u);
        EXPECT_EQ(+g_DisplayParams.windowLength, 20);
    }
    // A file that held nothing is simply made.
    answers_->clear();
    // With nothing to lose, no copy is made: the message names none and .bak4 does not appear.
    writeAll(defaultsPath(), {});
    plat::messageBoxes(0, CheckDefaultSettings());
    EXPECT_EQ(texts(), std::vector<std::string>{"Velmora Click | Creating VelmoraClick defaults file"});
    EXPECT_FALSE(std::filesystem::exists(defaultsPath().string() + ".bak4"));
}

// Takes from this process the super-user's right to read and write any file,
// so that the permission bits hold for it as for any user.
bool DropFileAccessOverride()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 of the interface passes capabilities as two 32-bit halves, so the kernel needs
    // room for two elements. Both capabilities dropped here have numbers below 32 and so lie in
    // data[0].
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        data[0].effective &= ~(1u << capability);
        // Cleared from the permitted set as well, since otherwise the process could simply raise
        // the capability again.
        data[0].permitted &= ~(1u << capability);
    }
    return ::syscall(SYS_capset, &header, data) == 0;
}

// Runs check() in a child process without the super-user's right to write
// any file, and returns what it gave.
std::string InChildWithoutPrivileges(const std::function<std::string()>& check)
{
    int out[2];
    if (::pipe(out) != 0)
        return "no pipe";
    // The rights are dropped in a child because the test process needs its own for the later tests
    // and for cleaning up. The child works on a copy of the memory: settings it loads and boxes it
    // shows do not reach the parent, so the result must travel through the pipe as text.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        // Exit code 3 makes the parent return "child failed", so a check that ran with full rights
        // is never taken for a pass. The child leaves by _exit, which skips the exit handlers and
        // stream buffers inherited from the test program.
        if (!DropFileAccessOverride())
            ::_exit(3);
        const std::string result = check();
        [[maybe_unused]] const auto written = ::write(out[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string result;
    char chunk[256];
    // Reads until the child's end of the pipe closes, which is seen only because the parent has
    // closed its own write end. Waiting for the child before reading could hang, as a child with
    // more text than the pipe holds blocks in write.
    for (ssize_t got; (got = ::read(out[0], chunk, sizeof chunk)) > 0;)
        result.append(chunk, static_cast<std::size_t>(got));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? result : "child failed";
}

// A defaults file the user made read-only is read and used, and left as it
// is; in a folder where no copy can be made, a damaged file is not touched
// and the user is told what was kept.
TEST_F(DefaultsFileTest, ReadOnlyFileIsReadAndNeverLost)
{
    const auto checkAndTell = [this] {
        plat::messageBoxes(0, CheckDefaultSettings());
        std::string result = "window " + std::to_string(+g_DisplayParams.windowLength);
        for (const std::string& text : texts())
            result += "; " + text;
        return result;
    };
    g_DisplayParams.windowLength = 33;
    const Bytes whole = writeRecordFile(defaultsPath(), kDefaultsFileMask);
    // Back to the default window of 20, so that "window 33" from the child proves the read-only
    // file was loaded.
    InitSettingsRecords();
    std::filesystem::permissions(defaultsPath(), std::filesystem::perms(0444));
    const std::string readOnly = InChildWithoutPrivileges(checkAndTell);
    EXPECT_EQ(readOnly, "window 33");
    EXPECT_EQ(readAll(defaultsPath()), whole);

    const Bytes cut(whole.begin(), whole.begin() + 1000);
    std::filesystem::permissions(defaultsPath(), std::filesystem::perms(0644));
    writeAll(defaultsPath(), cut);
    // Read and search only: nothing can be created in the folder, so no copy can be made. The file
    // itself stays writable at 0644, so it survives because the check declines to overwrite it
    // without a copy, not because the system refuses the write.
    std::filesystem::permissions(folder_, std::filesystem::perms(0500));
    const std::string lockedFolder = InChildWithoutPrivileges(checkAndTell);
    // Given back before the comparisons, so the folder can be changed and removed again whatever
    // they find.
    std::filesystem::permissions(folder_, std::filesystem::perms(0700));
    EXPECT_EQ(lockedFolder, "window 20; Error | Could not keep a copy of the defaults file " + defaultsPath().string()
                                + "\nThe file is left as it was; the built-in settings are used");
    EXPECT_EQ(readAll(defaultsPath()), cut);
}

} // namespace
