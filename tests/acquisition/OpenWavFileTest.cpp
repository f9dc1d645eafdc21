#include "AcquisitionHarness.h"

#include "model/OpenFileState.h"
#include "model/WavHeader.h"

#include <gtest/gtest.h>

namespace {

using acqtest::WavSpec;

class OpenWavFileTest : public ::testing::Test {
protected:
    void SetUp() override { plat::installUiServices(answers); }
    void TearDown() override
    {
        CloseWavFile();
        plat::installUiServices(nullptr);
        g_InputWaveFormat = InputWaveFormat{};
        std::filesystem::remove(path);
    }
    int Open(const std::string& name)
    {
        g_WavInputName.Clear();
        std::snprintf(g_WavInputName.name, sizeof g_WavInputName.name, "%s", name.c_str());
        return OpenWavFile();
    }
    std::shared_ptr<plat::ScriptedAnswers> answers = std::make_shared<plat::ScriptedAnswers>();
    std::filesystem::path path = std::filesystem::temp_directory_path() / "velmora-open-wav.wav";
};

// Only 16-bit integer PCM is taken, plain or extensible; anything else is
// refused with the invalid-format message and leaves no file open.
TEST_F(OpenWavFileTest, TakesSixteenBitPcmOnly)
{
    struct Case {
        const char* name;
        WavSpec spec;
        bool taken;
    };
    const Case cases[] = {
        {"16-bit PCM stereo", {.channels = 2, .rate = 48000, .frames = 10}, true},
        {"16-bit PCM mono", {.channels = 1, .rate = 22050, .frames = 10}, true},
        {"extensible 16-bit PCM, 4 channels", {.channels = 4, .frames = 10, .extensible = true}, true},
        {"8-bit PCM", {.frames = 10, .bits = 8}, false},
        {"24-bit PCM", {.frames = 10, .bits = 24}, false},
        {"32-bit float", {.frames = 10, .formatTag = 3, .bits = 32}, false},
        {"extensible float", {.frames = 10, .bits = 32, .extensible = true, .subFormat = 3}, false},
        {"extensible 16 bits, not PCM", {.frames = 10, .extensible = true, .subFormat = 3}, false},
    };
    for (const Case& c : cases) {
        answers->clear();
        acqtest::WriteWav(path, c.spec);
        const int result = Open(path.string());
        if (c.taken) {
            EXPECT_EQ(result, WavFileOpened) << c.name;
            EXPECT_NE(g_WavFile, nullptr) << c.name;
            EXPECT_EQ(g_InputWaveFormat.channels, c.spec.channels) << c.name;
            EXPECT_EQ(g_InputWaveFormat.samplesPerSec, c.spec.rate) << c.name;
            EXPECT_TRUE(answers->shown().empty()) << c.name;
        } else {
            EXPECT_EQ(result, WavFileInvalid) << c.name;
            EXPECT_EQ(g_WavFile, nullptr) << c.name;
            ASSERT_EQ(answers->shown().size(), 1u) << c.name;
            EXPECT_EQ(answers->shown()[0].text, "Invalid .Wav File format") << c.name;
            EXPECT_EQ(answers->shown()[0].caption, "Wav File Error") << c.name;
        }
    }
}

TEST_F(OpenWavFileTest, AMissingFileIsReportedAndItsNameReplaced)
{
    acqtest::WriteWav(path, {.frames = 10});
    ASSERT_EQ(Open(path.string()), WavFileOpened);
    const std::string missing = (std::filesystem::temp_directory_path() / "velmora-no-such.wav").string();
    EXPECT_EQ(Open(missing), WavFileInvalid);
    EXPECT_EQ(g_WavFile, nullptr);   // the earlier file was closed first
    EXPECT_STREQ(g_WavInputName.name, "File not open");
    ASSERT_EQ(answers->shown().size(), 1u);
    EXPECT_EQ(answers->shown()[0].text, "Can't open input file " + missing);
    EXPECT_EQ(answers->shown()[0].caption, "Error");
}

} // namespace
