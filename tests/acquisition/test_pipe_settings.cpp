// The pipe program's settings file PipeDat.dat: whole, short and missing
// files, the enabled channels and the rate this program uses.
#include "acquisition/PipeSettings.h"
#include "app/SonadexApp.h"
#include "model/DefaultsFile.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "platform/core/Seams.h"
#include "platform/files/SettingsFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class PipeSettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes running at the same time out of each
        // other's folder.
        dir_ = fs::temp_directory_path() / ("vpipedat-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        const char* old = std::getenv("VELMORA_HOME");
        // The value is copied because the later setenv may invalidate the pointer getenv returned;
        // nullopt keeps "not set" apart from "set but empty", so that TearDown can restore either.
        oldHome_ = old ? std::optional<std::string>(old) : std::nullopt;
        ::setenv("VELMORA_HOME", dir_.c_str(), 1);
    }
    void TearDown() override
    {
        if (oldHome_)
            ::setenv("VELMORA_HOME", oldHome_->c_str(), 1);
        else
            ::unsetenv("VELMORA_HOME");
        fs::remove_all(dir_);
    }
    // Writes the first `bytes` bytes of the record, which must not be more than
    // sizeof(PipeSettings), as they are read straight from the object. The stream is a temporary,
    // so the file is flushed and closed before the caller reads it.
    void Write(const PipeSettings& settings, std::size_t bytes)
    {
        std::ofstream(dir_ / "PipeDat.dat", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(&settings), static_cast<std::streamsize>(bytes));
    }
    fs::path dir_;
    std::optional<std::string> oldHome_;
};

TEST_F(PipeSettingsFile, OnlyAWholeRecordCountsButAShortFileReplacesWhatItHolds)
{
    PipeSettings file;
    file.sampleRate = 96000;
    file.rateMultiplier = 2;
    std::memset(file.spare1080, 0x5A, sizeof file.spare1080);
    // The last byte of the record differs from the rest of the block, so the loss of that one byte
    // shows.
    file.spare1080[127] = 0x77;

    PipeSettings settings;
    // Missing: created empty, the defaults stay.
    EXPECT_FALSE(ReadPipeSettings(settings));
    EXPECT_TRUE(fs::exists(dir_ / "PipeDat.dat"));
    EXPECT_EQ(fs::file_size(dir_ / "PipeDat.dat"), 0u);
    EXPECT_EQ(settings.sampleRate, 48000u);

    // One byte short of the 1208 of a whole record: the read reports failure, yet the rate is
    // already the file's, 96000 x 2 = 192000, and only the last spare byte is still 0 instead of
    // 0x77.
    Write(file, 1207);
    EXPECT_FALSE(ReadPipeSettings(settings));
    EXPECT_EQ(settings.BytesPerSecond(), 192000u);
    EXPECT_EQ(settings.spare1080[126], 0x5A);
    EXPECT_EQ(settings.spare1080[127], 0);

    Write(file, 1208);
    EXPECT_TRUE(ReadPipeSettings(settings));
    EXPECT_EQ(std::memcmp(&settings, &file, sizeof file), 0);
}

TEST_F(PipeSettingsFile, StartUpTakesThePipeProgramsRateAndWarnsOfWrongChannels)
{
    const char* oldRuntime = std::getenv("XDG_RUNTIME_DIR");
    // Copied before the variable is changed, for the same reason as in SetUp.
    const std::string runtime = oldRuntime ? oldRuntime : "";
    fs::create_directories(dir_ / "run");
    // A runtime folder is expected to be open to its owner only.
    fs::permissions(dir_ / "run", fs::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", (dir_ / "run").c_str(), 1);
    // With a script named, the application keeps the answers installed here.
    std::ofstream(dir_ / "answers").put('\n');
    ::setenv("VELMORA_SCRIPTED_ANSWERS", (dir_ / "answers").c_str(), 1);
    auto answers = std::make_shared<plat::ScriptedAnswers>();
    plat::installUiServices(answers);
    ASSERT_EQ(SaveAllDefaultSettings(0x21), 0x21u);

    PipeSettings file;
    file.sampleRate = 16000;
    file.rateMultiplier = 2;
    file.bits = 12;
    // Two channels are enabled by default, so this one makes three, which brings up the warning
    // checked below.
    file.channels[7].flags = PipeSettings::ChannelEnabled;
    Write(file, sizeof file);
    LockedStore(g_InputDeviceParams, InputDeviceParams{});
    {
        // The guard's block ends before the application is made: a std::mutex is not recursive, so
        // the lock must not be held while other code on this thread may take it.
        std::lock_guard<std::mutex> guard(SettingsLock());
        g_InputDeviceParams.deviceType = 6;
    }
    {
        // argv needs writable strings and a closing null pointer; being static, they outlive the
        // application object.
        static char name[] = "acquisition_tests";
        static char* argv[] = {name, nullptr};
        TSonadexApp app(1, argv, "");
    }
    ASSERT_EQ(answers->shown().size(), 1u);
    EXPECT_EQ(answers->shown()[0].text, "Wrong Number of Channels for Velmora Click");
    EXPECT_EQ(answers->shown()[0].caption, "Error - Can't Start");
    EXPECT_EQ(g_PipeSettings.CountEnabledChannels(), 3);
    // Saved all the same.
    LockedStore(g_InputWaveFormat, InputWaveFormat{});
    // Both blocks are cleared in memory first, so the values checked next can come only from the
    // saved defaults: 16000 x 2 = 32000 and 12 bits.
    LockedStore(g_InputDeviceParams, InputDeviceParams{});
    ASSERT_EQ(LoadDefaultSettings(0x21), 0x21u);
    EXPECT_EQ(LockedCopy(g_InputWaveFormat).samplesPerSec, 32000u);
    EXPECT_EQ(LockedCopy(g_InputDeviceParams).bits, 12);

    plat::installUiServices(nullptr);
    ::unsetenv("VELMORA_SCRIPTED_ANSWERS");
    if (oldRuntime)
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
    // The settings blocks are globals shared by the tests of this process, so they go back to
    // their defaults.
    LockedStore(g_InputWaveFormat, InputWaveFormat{});
    LockedStore(g_InputDeviceParams, InputDeviceParams{});
    g_PipeSettings = PipeSettings{};
}

TEST(PipeSettingsRecord, DefaultsChannelsAndRate)
{
    PipeSettings settings;
    EXPECT_EQ(settings.CountEnabledChannels(), 2);
    EXPECT_EQ(settings.BytesPerSecond(), 48000u);
    EXPECT_STREQ(settings.programName, "adcpipe.exe");
    // The record is written to the file as it lies in memory, so the byte offsets checked here are
    // those of the file.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&settings);
    EXPECT_EQ(bytes[188], 0x26);   // flags of the first channel record: 0x2, 0x4 and 0x20
    // The numbers start at byte 18 with two bytes each, so the third is at 22; 999 is 0x03E7, low
    // byte first.
    EXPECT_EQ(bytes[18 + 2 * 2], 0xE7);   // third channel number: 999
    settings.channels[5].flags = PipeSettings::ChannelEnabled;
    // One channel gained and one lost leaves two: the flag decides, not the position.
    settings.channels[0].flags = 0x2;
    EXPECT_EQ(settings.CountEnabledChannels(), 2);
    // Worked out in 64 bits, kept to 32.
    settings.sampleRate = 0x80000000u;
    // 0x80000000 x 3 is 0x180000000, whose low 32 bits are 0x80000000.
    settings.rateMultiplier = 3;
    EXPECT_EQ(settings.BytesPerSecond(), 0x80000000u);
}

} // namespace
