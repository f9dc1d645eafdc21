#include "test_settings_support.h"

#include "model/DefaultsFile.h"
#include "model/FilePathParts.h"
#include "model/LocalDefaultsFile.h"
#include "model/SettingsRecord.h"
#include "model/WavFileInfo.h"
#include "platform/files/IniFile.h"

namespace {

using namespace settings_test;

class DefaultsFileTest : public SettingsTest {
protected:
    std::filesystem::path defaultsPath() const { return folder_ / "SDXDefs.dat"; }

    void writeDefaults(std::uint32_t mask) { writeRecordFile(defaultsPath(), mask); }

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
    SetConfigurationName("first");
    SetConfigurationName("second");
    EXPECT_EQ(MainWindowTitle(), "Velmora Click - second");
    SetConfigurationName("");
}

TEST_F(DefaultsFileTest, FirstRunCreatesTheFile)
{
    CheckDefaultSettings();
    EXPECT_EQ(texts(), std::vector<std::string>{"Velmora Click | Creating VelmoraClick defaults file"});
    const Bytes file = readAll(defaultsPath());
    ASSERT_EQ(file.size(), 1987u);
    EXPECT_EQ(valueAt<std::uint32_t>(file, 16), kDefaultsFileMask);
    EXPECT_EQ(+g_PreFilterParams.order, 1) << "the reset sets the pre-filter";
    EXPECT_EQ(valueAt<std::int32_t>(file, 1987 - 44 + 16), 1);
    EXPECT_EQ(valueAt<std::int32_t>(file, 1987 - 44 + 4), 200);
}

TEST_F(DefaultsFileTest, CompleteFileIsLoaded)
{
    g_TriggerParams.onThreshold = 2500;
    g_EventStorageParams.storage = 2;
    writeDefaults(kDefaultsFileMask);
    InitSettingsRecords();
    g_EventStorageParams.storage = 2;

    CheckDefaultSettings();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(+g_TriggerParams.onThreshold, 2500);
    EXPECT_EQ(+g_EventStorageParams.storage, 2u);
    EXPECT_EQ(readAll(defaultsPath()).size(), 1987u);
}

TEST_F(DefaultsFileTest, FileOfAnOlderBuildIsReplacedByDefaults)
{
    struct {
        const char* name;
        std::function<void()> damage;
    } const cases[] = {
        {"mask without the pre-filter", [this] { writeDefaults(0xFFFFF); }},
        {"file ends inside a block",
         [this] {
             writeDefaults(kDefaultsFileMask);
             std::filesystem::resize_file(defaultsPath(), 1000);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answers_->clear();
        g_TriggerParams.onThreshold = 2500;
        c.damage();
        CheckDefaultSettings();
        EXPECT_EQ(texts(), std::vector<std::string>{
                               "Velmora Click | Default settings structures have changes .... \nupdating defaults file"});
        EXPECT_EQ(+g_TriggerParams.onThreshold, 2000) << "blocks just read go back to their defaults too";
        const Bytes file = readAll(defaultsPath());
        ASSERT_EQ(file.size(), 1987u);
        EXPECT_EQ(valueAt<std::uint32_t>(file, 16), kDefaultsFileMask);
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
    const std::string opening = "Default File Open | Error opening file " + (blocked / "SDXDefs.dat").string();

    CheckDefaultSettings();
    EXPECT_EQ(texts(), (std::vector<std::string>{opening, "Velmora Click | Creating VelmoraClick defaults file",
                                                  opening, "Error | Trouble writing default file"}));
    EXPECT_EQ(+g_TriggerParams.onThreshold, 2000);
}

TEST_F(DefaultsFileTest, SavingOneBlockChangesOnlyItsBytes)
{
    writeDefaults(kDefaultsFileMask);
    const Bytes before = readAll(defaultsPath());
    g_TriggerParams.onThreshold = 3100;
    g_TriggerParams.sensitivityDb = -160.0f;
    g_DisplayParams.windowLength = 99;   // not saved

    EXPECT_EQ(SaveDefaultSettings(0x2), 0x2u);
    const Bytes after = readAll(defaultsPath());
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        if (i < 52 || i > 129)
            EXPECT_EQ(after[i], before[i]) << "byte " << i;
    EXPECT_EQ(valueAt<std::int16_t>(after, 52 + 24), 3100);
    EXPECT_EQ(valueAt<float>(after, 52 + 70), -160.0f);

    // Blocks the file lacks are not saved; the caller sees it in the result.
    writeDefaults(0x2);
    EXPECT_EQ(SaveDefaultSettings(0x102), 0x2u);
    EXPECT_EQ(readAll(defaultsPath()).size(), 36u + 78u);
}

TEST_F(DefaultsFileTest, SaveAllKeepsTheFileLength)
{
    writeDefaults(kDefaultsFileMask);
    EXPECT_EQ(SaveAllDefaultSettings(0x2), 0x2u);
    const Bytes file = readAll(defaultsPath());
    EXPECT_EQ(file.size(), 1987u);
    EXPECT_EQ(valueAt<std::uint32_t>(file, 16), 0x2u);
    EXPECT_EQ(LoadDefaultSettings(kDefaultsFileMask), 0x2u);
}

TEST_F(DefaultsFileTest, ConfigurationSelectsItsDefaultsFile)
{
    SetConfigurationName("ship1");
    CheckDefaultSettings();
    EXPECT_TRUE(std::filesystem::exists(folder_ / "SDXDefs_ship1.dat"));
    EXPECT_FALSE(std::filesystem::exists(defaultsPath()));
    EXPECT_EQ(shown().at(0).caption, "Velmora Click - ship1");
}

TEST_F(DefaultsFileTest, LocalDefaultsBesideTheClickFile)
{
    // A folder with a '.' and a long base name both still have local settings.
    const std::filesystem::path data = folder_ / "survey.2023";
    std::filesystem::create_directories(data);
    g_ClickFilePath = (data / "VLX_20230612_093000_long_name.clk").string();

    g_TriggerParams.onThreshold = 2222;
    g_PlaybackParams.gain = -6;
    g_EventStorageParams.storage = 2;
    g_DisplayParams.windowLength = 44;   // not a local block
    EXPECT_EQ(SaveLocalSettings(), kLocalDefaultsMask);
    const Bytes file = readAll(data / "LocalVCDefs.dat");
    ASSERT_EQ(file.size(), 600u);
    EXPECT_EQ(valueAt<std::uint32_t>(file, 16), kLocalDefaultsMask);

    InitSettingsRecords();
    EXPECT_EQ(LoadLocalSettings(), kLocalDefaultsMask);
    EXPECT_EQ(+g_TriggerParams.onThreshold, 2222);
    EXPECT_EQ(+g_PlaybackParams.gain, -6);
    EXPECT_EQ(+g_EventStorageParams.storage, 2u);
    EXPECT_EQ(+g_DisplayParams.windowLength, 20);

    // Another folder without a local file.
    g_ClickFilePath = (folder_ / "b.clk").string();
    EXPECT_EQ(LoadLocalSettings(), 0u);
    // No click file: nothing read or written.
    g_ClickFilePath.clear();
    EXPECT_EQ(LocalSettingsPath(), std::nullopt);
    EXPECT_EQ(SaveLocalSettings(), 0u);
    EXPECT_EQ(LoadLocalSettings(), 0u);
    EXPECT_TRUE(shown().empty());
}

TEST_F(DefaultsFileTest, LocalDefaultsInAFolderThatCannotBeWritten)
{
    writeAll(folder_ / "plain", Bytes{1});
    g_ClickFilePath = (folder_ / "plain" / "a.clk").string();
    EXPECT_EQ(SaveLocalSettings(), 0u);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].caption, "Default File Open");
    EXPECT_EQ(shown()[0].text, "Error opening file " + (folder_ / "plain" / "LocalVCDefs.dat").string());
}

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
    EXPECT_EQ(g_WavFileInfo.alternateLocation, DefaultClickFolder());
    g_WavFileInfo.search = true;
    ASSERT_TRUE(WriteWavFileInfo(g_WavFileInfo));
    EXPECT_EQ(plat::IniFile(folder_ / "VelmoraClick_ship1.ini").readString("WAVFileInfo", "search"), "1");
    EXPECT_EQ(ini.readString("WAVFileInfo", "search"), "0");
}

} // namespace
