/*
 * Tests where the settings live, how ini files are read and edited in place, and how text lines
 * are read with a length limit. The ini tests work on a file in a scratch folder and compare its
 * whole text after the edits, so a change to a line that was not addressed shows up as well. Reads
 * through IniFile cover the values, while the raw text covers order, spacing and line ends.
 */
#include "platform/files/BoundedLine.h"
#include "platform/files/IniFile.h"
#include "platform/files/SettingsFolder.h"
#include "tests/platform_core/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <sys/stat.h>

using namespace plat;
using testing_core::readText;
using testing_core::ScopedEnv;
using testing_core::ScratchFolder;
using testing_core::writeText;

TEST(SettingsFolder, EnvironmentPrecedenceAndCreation)
{
    ScratchFolder scratch;
    const std::string root = scratch.path().string();
    const struct {
        // A nullopt stands for a variable that is not set. The rows run from the strongest
        // variable to the weakest: VELMORA_HOME is taken as it is, while the other two get a
        // subfolder added. A relative XDG_CONFIG_HOME is passed over in favour of HOME.
        std::optional<std::string> velmoraHome, xdgConfig, home;
        std::string expected;
    } cases[] = {
        {root + "/vh", root + "/xdg", root + "/home", root + "/vh"},
        {std::nullopt, root + "/xdg", root + "/home", root + "/xdg/velmoraclick"},
        {std::string(), root + "/xdg", root + "/home", root + "/xdg/velmoraclick"},   // empty counts as unset
        {std::nullopt, std::nullopt, root + "/home", root + "/home/.config/velmoraclick"},
        {std::nullopt, "relative/xdg", root + "/home", root + "/home/.config/velmoraclick"},
    };
    for (const auto& c : cases) {
        ScopedEnv home("VELMORA_HOME", c.velmoraHome), xdg("XDG_CONFIG_HOME", c.xdgConfig), user("HOME", c.home);
        EXPECT_EQ(settingsFolder(), std::filesystem::path(c.expected));
        // The test makes none of these folders itself, so settingsFolder() has to create them,
        // parents such as .config included.
        EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << c.expected;
        EXPECT_EQ(settingsFile("VelmoraClick.ini"), std::filesystem::path(c.expected) / "VelmoraClick.ini");
    }
}

class IniFiles : public ::testing::Test {
protected:
    // Must stay declared before file_, whose initializer uses it.
    ScratchFolder scratch_;
    std::filesystem::path file_ = scratch_ / "test.ini";
};

TEST_F(IniFiles, WritesCreateFileSectionAndKeyAndReadBack)
{
    IniFile ini(file_);
    EXPECT_EQ(ini.readString("Main", "Name", "none"), "none");
    ASSERT_TRUE(ini.writeString("Main", "Name", "Sperm whale survey"));
    ASSERT_TRUE(ini.writeInt("Main", "Count", -12));
    ASSERT_TRUE(ini.writeString("WAVFileInfo", "AlternateLocation", "/data/wav"));
    ASSERT_TRUE(ini.writeString("Main", "Empty", ""));
    // Empty was written after the second section existed, yet it lands at the end of Main, ahead
    // of the blank line that separates the sections.
    EXPECT_EQ(readText(file_),
              "[Main]\nName=Sperm whale survey\nCount=-12\nEmpty=\n\n[WAVFileInfo]\nAlternateLocation=/data/wav\n");
    EXPECT_EQ(ini.readString("Main", "Name"), "Sperm whale survey");
    // A key that is present with an empty value gives the empty string; the fallback is for keys
    // that are absent.
    EXPECT_EQ(ini.readString("Main", "Empty", "fallback"), "");
    EXPECT_EQ(ini.readInt("Main", "Count", 0), -12);
    EXPECT_EQ(ini.keys("Main"), (std::vector<std::string>{"Name", "Count", "Empty"}));
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Main", "WAVFileInfo"}));
    EXPECT_EQ(ini.keys("Missing"), std::vector<std::string>{});
    // Only the ini is there: the temporary file of each write was renamed over it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch_.path()), {}), 1);
}

TEST_F(IniFiles, NamesMatchWithoutRegardToCase)
{
    writeText(file_, "[EventDatabase]\nDataBase1 = events.db\n");
    IniFile ini(file_);
    EXPECT_EQ(ini.readString("EVENTDATABASE", "database1"), "events.db");
    // The changed line keeps the key's spelling from the file but loses the spaces around its
    // equals sign. A new key, as in the next write, is stored in the spelling given.
    ASSERT_TRUE(ini.writeString("eventdatabase", "DATABASE1", "other.db"));
    ASSERT_TRUE(ini.writeString("EVENTDATABASE", "Database2", "second.db"));
    EXPECT_EQ(readText(file_), "[EventDatabase]\nDataBase1=other.db\nDatabase2=second.db\n");
}

TEST_F(IniFiles, EditsLeaveEveryOtherLineAsItWas)
{
    // The sample mixes comments, padding, quotes and a line without an equals sign, with "\r\n"
    // ends throughout, so that a rewrite which normalized the text would be noticed.
    const std::string original =
        "; settings written by hand\r\n"
        "[First]\r\n"
        "  Spaced Key  =  padded value  \r\n"
        "# a comment = not a key\r\n"
        "not a key line\r\n"
        "Gone=1\r\n"
        "\r\n"
        "[Second]\r\n"
        "Keep=\"quoted value\"\r\n"
        "\r\n"
        "[Third]\r\n"
        "Old=1\r\n";
    writeText(file_, original);
    ::chmod(file_.c_str(), 0600);
    IniFile ini(file_);
    EXPECT_EQ(ini.readString("First", "Spaced Key"), "padded value");
    EXPECT_EQ(ini.readString("Second", "Keep"), "quoted value");
    // A line starting with # is no key even though it contains an equals sign, and keys() leaves
    // it out too.
    EXPECT_EQ(ini.readString("First", "# a comment"), "");
    EXPECT_EQ(ini.keys("First"), (std::vector<std::string>{"Spaced Key", "Gone"}));

    // The new line goes after the section's last key, before the blank line, and takes the file's
    // "\r\n" end.
    ASSERT_TRUE(ini.writeString("Second", "Added", "2"));
    ASSERT_TRUE(ini.removeKey("First", "Gone"));
    ASSERT_TRUE(ini.removeSection("Third"));
    // Removing a key that does not exist succeeds, since the wanted state already holds.
    ASSERT_TRUE(ini.removeKey("First", "NoSuchKey"));
    EXPECT_EQ(readText(file_),
              "; settings written by hand\r\n"
              "[First]\r\n"
              "  Spaced Key  =  padded value  \r\n"
              "# a comment = not a key\r\n"
              "not a key line\r\n"
              "\r\n"
              "[Second]\r\n"
              "Keep=\"quoted value\"\r\n"
              "Added=2\r\n"
              "\r\n");
    // Each write replaces the file by a renamed temporary one, so the mode has to be carried over
    // or a private file would become readable to others.
    struct stat info {};
    ASSERT_EQ(::stat(file_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(IniFiles, IntegersAreTheValuesLeadingNumber)
{
    writeText(file_, "[N]\na=12\nb= -7 \nc=42abc\nd=abc\ne=\n");
    IniFile ini(file_);
    // Text after the digits is ignored, so 42abc gives 42. A value without a leading number, such
    // as abc or an empty one, gives the caller's default just as a missing key does.
    const struct {
        const char* key;
        int expected;
    } cases[] = {{"a", 12}, {"b", -7}, {"c", 42}, {"d", 99}, {"e", 99}, {"missing", 99}};
    for (const auto& c : cases)
        EXPECT_EQ(ini.readInt("N", c.key, 99), c.expected) << c.key;
}

TEST_F(IniFiles, LineBreaksInAWriteAreRefused)
{
    writeText(file_, "[S]\nk=v\n");
    IniFile ini(file_);
    // A break in the value, key or section name would write extra lines; the third call would even
    // open a section T. Each is refused and the file keeps its old text.
    EXPECT_FALSE(ini.writeString("S", "k", "two\nlines"));
    EXPECT_FALSE(ini.writeString("S", "k\r", "v"));
    EXPECT_FALSE(ini.writeString("S]\n[T", "k", "v"));
    EXPECT_EQ(readText(file_), "[S]\nk=v\n");
}

TEST_F(IniFiles, RelativeNamesLiveInTheSettingsFolder)
{
    // Set before the IniFile is made, so the bare name resolves into the scratch folder and not
    // into the user's own settings.
    ScopedEnv home("VELMORA_HOME", scratch_.path().string());
    IniFile ini("VelmoraClick.ini");
    EXPECT_EQ(ini.path(), scratch_ / "VelmoraClick.ini");
    ASSERT_TRUE(ini.writeString("WAVFileInfo", "search", "1"));
    EXPECT_EQ(readText(scratch_ / "VelmoraClick.ini"), "[WAVFileInfo]\nsearch=1\n");
}

// Lines of a small text file: the line end ("\n" or "\r\n") goes, a long
// line keeps its start and its rest is passed over, and the next line is
// read whole.
TEST(BoundedLines, KeepTheirStartAndPassOverTheRest)
{
    // With a limit of 5, "short" and "exact" just fit, and five million x's shrink to five. The
    // last line has no line end and still counts as read; only the call after it fails, and that
    // call empties the string.
    std::istringstream in("short\r\n" + std::string(5'000'000, 'x') + "\r\nexact\nlast");
    std::string line;
    ASSERT_TRUE(plat::readBoundedLine(in, line, 5));
    EXPECT_EQ(line, "short");
    ASSERT_TRUE(plat::readBoundedLine(in, line, 5));
    EXPECT_EQ(line, "xxxxx");
    ASSERT_TRUE(plat::readBoundedLine(in, line, 5));
    EXPECT_EQ(line, "exact");
    ASSERT_TRUE(plat::readBoundedLine(in, line, 5));
    EXPECT_EQ(line, "last");
    EXPECT_FALSE(plat::readBoundedLine(in, line, 5));
    EXPECT_EQ(line, "");
}
