/*
 * Writes small WAV files to one temporary path, opens them through the global input name, and
 * checks the result, the open file handle, the wave format and the message boxes. Good and damaged
 * headers come from WriteWav, and contents it can't produce are written as raw text. The opened
 * file, its name and its format are globals that outlast a call, so the fixture resets the file
 * and format after each test, and the loops clear the recorded boxes before each case.
 */
#include "AcquisitionHarness.h"

#include "model/OpenFileState.h"
#include "model/WavHeader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using acqtest::WavSpec;

class OpenWavFileTest : public ::testing::Test {
protected:
    void SetUp() override { plat::installUiServices(answers); }
    void TearDown() override
    {
        // Closes the file before its path is removed, and puts the default format back so that the
        // next test doesn't see the channels and rate of this one.
        CloseWavFile();
        plat::installUiServices(nullptr);
        g_InputWaveFormat = InputWaveFormat{};
        std::filesystem::remove(path);
    }
    // Goes through the global name because OpenWavFile takes no argument. The name is cut to the
    // size of its buffer if it is too long.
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
// refused with the invalid-format message, which names the file and says
// why, and leaves no file open. Opened quietly, the refusal shows no box
// and gives the reason.
TEST_F(OpenWavFileTest, TakesSixteenBitPcmOnly)
{
    struct Case {
        const char* name;
        WavSpec spec;
        const char* refusal;   // nullptr: taken
    };
    // Fields not named keep the WavSpec defaults: 2 channels, 8000 Hz, 16 bits, format 1. The
    // rates 499, 500 and 1000000 pin both limits as inclusive and the lower one to the exact
    // hertz. For the extensible cases the sub-format decides, since the format tag itself is then
    // 0xFFFE. The block align expected for the defaults is 2 channels x 2 bytes = 4.
    const Case cases[] = {
        {"16-bit PCM stereo", {.channels = 2, .rate = 48000, .frames = 10}, nullptr},
        {"16-bit PCM mono", {.channels = 1, .rate = 22050, .frames = 10}, nullptr},
        {"extensible 16-bit PCM, 4 channels", {.channels = 4, .frames = 10, .extensible = true}, nullptr},
        {"8-bit PCM", {.frames = 10, .bits = 8}, "8-bit samples: the program reads 16-bit PCM"},
        {"24-bit PCM", {.frames = 10, .bits = 24}, "24-bit samples: the program reads 16-bit PCM"},
        {"32-bit float", {.frames = 10, .formatTag = 3, .bits = 32},
         "32-bit floating-point samples: the program reads 16-bit PCM"},
        {"extensible float", {.frames = 10, .bits = 32, .extensible = true, .subFormat = 3},
         "32-bit floating-point samples: the program reads 16-bit PCM"},
        {"extensible 16 bits, A-law", {.frames = 10, .extensible = true, .subFormat = 6},
         "compressed samples (format 0x0006): the program reads 16-bit PCM"},
        {"A-law", {.frames = 10, .formatTag = 6}, "compressed samples (format 0x0006): the program reads 16-bit PCM"},
        {"0 channels", {.channels = 0}, "0 channels"},
        {"rate 0", {.rate = 0, .frames = 10}, "a sample rate of 0"},
        {"500 Hz", {.rate = 500, .frames = 10}, nullptr},
        {"1000 kHz", {.rate = 1000000, .frames = 10}, nullptr},
        {"499 Hz", {.rate = 499, .frames = 10}, "a sample rate of 499 Hz: the program analyses 500 Hz to 1000 kHz"},
        {"4294967295 Hz", {.rate = 4294967295u, .frames = 10},
         "a sample rate of 4294967295 Hz: the program analyses 500 Hz to 1000 kHz"},
        {"block align 0", {.frames = 10, .blockAlign = 0},
         "a block align of 0 bytes for 2 channels of 16 bits (4 expected)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes pile up in answers from case to case, and the checks below count them from zero.
        answers->clear();
        acqtest::WriteWav(path, c.spec);
        const int result = Open(path.string());
        if (!c.refusal) {
            EXPECT_EQ(result, WavFileOpened);
            EXPECT_NE(g_WavFile, nullptr);
            EXPECT_EQ(g_InputWaveFormat.channels, c.spec.channels);
            EXPECT_EQ(g_InputWaveFormat.samplesPerSec, c.spec.rate);
            EXPECT_TRUE(answers->shown().empty());
            continue;
        }
        EXPECT_EQ(result, WavFileInvalid);
        EXPECT_EQ(g_WavFile, nullptr);
        // An ASSERT, not an EXPECT, because the next lines read element 0, which doesn't exist
        // when no box was shown.
        ASSERT_EQ(answers->shown().size(), 1u);
        EXPECT_EQ(answers->shown()[0].text, "Invalid .Wav File format\n" + path.string() + ": " + c.refusal);
        EXPECT_EQ(answers->shown()[0].caption, "Wav File Error");

        answers->clear();
        // No path is passed here: the call relies on the name that Open left in g_WavInputName,
        // which must survive a format refusal. The boxes were cleared just above, so one shown now
        // could only come from the quiet opening.
        const WavFileOpening quiet = OpenWavFileQuietly();
        EXPECT_EQ(quiet.result, WavFileInvalid);
        EXPECT_EQ(quiet.reason, c.refusal);
        EXPECT_EQ(g_WavFile, nullptr);
        EXPECT_TRUE(answers->shown().empty());
    }
}

// Files that are no WAV file at all, or whose chunks do not lead to the
// data, say so with the file's name, in one box.
TEST_F(OpenWavFileTest, DamagedFilesAreRefusedWithTheReasonInOneBox)
{
    const auto writeText = [this](const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    };
    // Each case writes its file only when the loop calls write, as they all share one path. The
    // last case gives its length of 20 explicitly, since the text contains zero bytes: 12 bytes of
    // RIFF header, then an empty data chunk of 8. Its RIFF size is 0x0c, or 20 - 8.
    const struct {
        const char* name;
        std::function<void()> write;
        const char* refusal;
    } cases[] = {
        {"text", [&] { writeText("not a sound file\n"); }, "not a RIFF WAVE file"},
        {"AIFF", [&] { writeText("FORM....AIFF"); }, "not a RIFF WAVE file"},
        {"cut off after the format",
         [&] {
             acqtest::WriteWav(path, {.frames = 10});
             // 36 bytes are the 12-byte RIFF header plus the format chunk of 8 + 16 bytes, so the
             // file ends just where the data chunk would begin.
             std::filesystem::resize_file(path, 36);
         },
         "Can't find \"DATA\" section in WavFile"},
        {"data before the format", [&] { writeText(std::string("RIFF\x0c\0\0\0WAVEdata\0\0\0\0", 20)); },
         "no format chunk before the data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answers->clear();
        c.write();
        EXPECT_EQ(Open(path.string()), WavFileInvalid);
        EXPECT_EQ(g_WavFile, nullptr);
        ASSERT_EQ(answers->shown().size(), 1u);
        EXPECT_EQ(answers->shown()[0].text, "Invalid .Wav File format\n" + path.string() + ": " + c.refusal);
    }
}

// A file cut off after its header was written promises more sound than it
// holds: the text that tells so at its end names the file and both lengths.
TEST_F(OpenWavFileTest, AFileShorterThanItsHeaderIsToldNamingIt)
{
    acqtest::WriteWav(path, {.rate = 8000, .frames = 8000});
    ASSERT_EQ(Open(path.string()), WavFileOpened);
    EXPECT_EQ(ShortWavFileText(), "");
    // One second is 8000 frames x 4 bytes = 32000 bytes. The file still holds 8000 frames, 1.0 s,
    // but the header adds 39 x 32000 bytes and so promises 40.0 s. Opening succeeds all the same;
    // the shortfall shows only in the text.
    acqtest::WriteWav(path, {.rate = 8000, .frames = 8000, .extraDataSize = 39 * 32000});
    ASSERT_EQ(Open(path.string()), WavFileOpened);
    EXPECT_EQ(ShortWavFileText(), "The WAV file " + path.string() +
                                      " ends after 1.0 s of sound, though its header promises 40.0 s: the run "
                                      "ended at the file's end and the clicks found are kept");
    // The text belongs to the open file, so closing it must empty the text as well.
    CloseWavFile();
    EXPECT_EQ(ShortWavFileText(), "");
}

TEST_F(OpenWavFileTest, AMissingFileIsReportedAndItsNameReplaced)
{
    acqtest::WriteWav(path, {.frames = 10});
    ASSERT_EQ(Open(path.string()), WavFileOpened);
    // Kept in its own string because the failed opening overwrites the global name, while the box
    // must still show the path that was asked for.
    const std::string missing = (std::filesystem::temp_directory_path() / "velmora-no-such.wav").string();
    EXPECT_EQ(Open(missing), WavFileInvalid);
    EXPECT_EQ(g_WavFile, nullptr);   // the earlier file was closed first
    EXPECT_STREQ(g_WavInputName.name, "File not open");
    ASSERT_EQ(answers->shown().size(), 1u);
    EXPECT_EQ(answers->shown()[0].text, "Can't open input file " + missing);
    EXPECT_EQ(answers->shown()[0].caption, "Error");
}

} // namespace
