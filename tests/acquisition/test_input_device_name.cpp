// Device names for the main window's read-out, and the ASIO driver list
// read from its plain list in the settings folder.
#include "../platform_audio/SoundTestSupport.h"

#include "acquisition/AsioDrivers.h"
#include "acquisition/windows/InputDeviceName.h"
#include "acquisition/PipeSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Returns what the call left in the string. The check on the return value doesn't stop the test,
// so a table of cases goes on past a failing row.
std::string Name(int type, int number, std::size_t size = 128)
{
    // If the call writes nothing, this word comes back and the comparison in the caller shows it.
    std::string name = "untouched";
    EXPECT_TRUE(GetInputDeviceName(type, number, name, size)) << type << " " << number;
    return name;
}

TEST(InputDeviceName, NamesOfEveryTypeAndOfAbsentDevices)
{
    soundtest::SoundConfig::get();
    const struct {
        int type, number;
        std::string name;
    } cases[] = {
        {1, 0, "Test default device"},
        {1, 99, "Un Installed"},
        {1, -1, "Un Installed"},
        {3, 0, "Unknown Device"},
        {5, 0, "No NIDaq DLL"},
        {8, 0, ""},
        {10, 1, "National Instruments mx (unistalled)"},
        // The WAV and piped inputs as the input device dialog lists them.
        {2, 0, "WAV File playback"},
        {4, 0, "WAV File, no playback"},
        {9, 0, "Tape Deck Piped Data"},
        {0, 0, "Unknown Device"},
        {42, 0, "Unknown Device"},
    };
    // A true return is expected of these rows too: an absent device counts as named by its
    // placeholder text, and type 8 succeeds with an empty name.
    for (const auto& c : cases)
        EXPECT_EQ(Name(c.type, c.number), c.name) << c.type << " " << c.number;

    // Piped input is named as the pipe program's own input device.
    g_PipeSettings.deviceType = 1;
    // The same text as row {1, 0} of the table: the type comes from the pipe settings, not from
    // the 6 passed in.
    EXPECT_EQ(Name(6, 0), "Test default device");
    g_PipeSettings.deviceType = 5;
    EXPECT_EQ(Name(6, 0), "No NIDaq DLL");
    // The settings are global, so they go back to their defaults before another test asks for type
    // 6.
    g_PipeSettings = PipeSettings{};
}

TEST(InputDeviceName, ANameAsLongAsTheRoomIsNotCopied)
{
    std::string name = "untouched";
    // "Unknown Device" has 14 characters.
    EXPECT_FALSE(GetInputDeviceName(3, 0, name, 14));
    // A refusal leaves the caller's string alone. The room includes a closing zero: 14 characters
    // need 15.
    EXPECT_EQ(name, "untouched");
    EXPECT_TRUE(GetInputDeviceName(3, 0, name, 15));
    EXPECT_EQ(name, "Unknown Device");
}

class AsioDriversTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process number keeps test programs running at the same time out of each other's
        // folder.
        dir_ = fs::temp_directory_path() / ("vasio-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // One character is enough for a driver's file here; missing.so, named in a test below, is
        // not created.
        std::ofstream(dir_ / "first.so") << "x";
        std::ofstream(dir_ / "third.so") << "x";
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Line(const std::string& key, const std::string& file, const std::string& description = "")
    {
        // Fields are parted by tabs. Without a description the second tab is left out too, so the
        // line has two fields.
        return key + "\t" + (dir_ / file).string() + (description.empty() ? "" : "\t" + description) + "\n";
    }
    fs::path dir_;
};

TEST_F(AsioDriversTest, DriversWithoutTheirFileGetNoId)
{
    const AsioDriverList list("# installed drivers\n\n" + Line("First", "first.so", "First Card ASIO")
                              + Line("Second", "missing.so", "Second Card") + Line("Third", "third.so"));
    ASSERT_EQ(list.Count(), 2u);
    char name[128];
    EXPECT_EQ(list.GetDriverName(0, name, sizeof name), AsioDriverList::AsioOk);
    EXPECT_STREQ(name, "First Card ASIO");
    // Ids are given after the missing file is dropped, so the third entry gets id 1. It has no
    // description, and its key serves as the name.
    EXPECT_EQ(list.GetDriverName(1, name, sizeof name), AsioDriverList::AsioOk);
    EXPECT_STREQ(name, "Third");
    EXPECT_EQ(list.GetDriverName(2, name, sizeof name), AsioDriverList::AsioNoDriver);
    EXPECT_EQ(list.GetDriverName(0, nullptr, 10), AsioDriverList::AsioNoOutput);
    EXPECT_EQ(AsioDriverList("").Count(), 0u);
    EXPECT_EQ(AsioDrivers("").CurrentDriver(), -1);
}

TEST_F(AsioDriversTest, LongNamesAreCutWithDots)
{
    const std::string sixty(60, 'n');
    // 49 characters and the closing zero fill the 50 bytes exactly, so the second name must come
    // back whole.
    const AsioDriverList list(Line("Long", "first.so", sixty) + Line("Exact", "third.so", std::string(49, 'e')));
    char name[50];
    list.GetDriverName(0, name, sizeof name);
    EXPECT_EQ(std::string(name), std::string(46, 'n') + "...");
    list.GetDriverName(1, name, sizeof name);
    EXPECT_EQ(std::string(name), std::string(49, 'e'));
}

TEST_F(AsioDriversTest, TheRunsListComesFromTheSettingsFolder)
{
    const char* old = std::getenv("VELMORA_HOME");
    // Copied before setenv, which may invalidate the text that getenv pointed to.
    const std::string oldHome = old ? old : "";
    ::setenv("VELMORA_HOME", dir_.c_str(), 1);
    // The temporary stream closes at the end of this statement, so the list is on disk before the
    // names are asked for.
    std::ofstream(dir_ / "AsioDrivers.lst") << Line("One", "first.so", std::string(60, 'a'));
    // The room is 128 here and 60 characters would fit, yet the name is still cut to 46 and three
    // dots.
    EXPECT_EQ(Name(11, 0), std::string(46, 'a') + "...");
    EXPECT_EQ(Name(11, 1), "Unknown ASIO device");
    if (old)
        ::setenv("VELMORA_HOME", oldHome.c_str(), 1);
    else
        ::unsetenv("VELMORA_HOME");
}

} // namespace
