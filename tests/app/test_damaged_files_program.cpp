// Damaged files through the program as the user drives it: a click file
// whose end is gigabytes of zeros (what a crash on some file systems leaves)
// opens at once with its clicks shown and the user told what was not read,
// and File > Exit then ends the program; a defaults file with values the
// settings pages refuse is told once, its values are not used, and no file
// is given them.
//
// The program that opens the zero tail is this test binary running the
// disabled child test below in a process of its own, so that a program
// that never finishes the open is ended and fails the test.
#include "DisplayAppFixture.h"

#include "app/RestoreDefaults.h"
#include "app/SonadexMDIClient.h"
#include "display/BearingTimeDisplay.h"
#include "model/BinaryFile.h"
#include "model/ClickHeader.h"
#include "model/OpenFileState.h"
#include "model/SectionPoint.h"
#include "model/SettingsBlockTable.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsRecord.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PressKeys.h"
#include "platform/ui/private/WidgetRegistry.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileBytes.h"

#include <QWidget>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <cstdlib>
#include <sys/prctl.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* ChildFileVariable = "VELMORA_DAMAGED_CHILD_FILE";
constexpr std::uint32_t kClicks = 5;

// One section of short clicks, as the recorder writes them, with the
// settings in force.
void WriteClickFile(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    BinaryFile file(path, BinaryFile::Mode::CreateAlways);
    const ClickFileHeader header;
    file.write(&header, sizeof header);
    g_SectionTime.durationSamples = 44100 * 10;
    const std::vector<unsigned char> section = BuildSettingsRecord(0x2A807B);
    file.write(section.data(), section.size());
    for (std::uint32_t i = 0; i < kClicks; ++i) {
        ClickHeader click;
        click.ClickNumber = static_cast<std::uint16_t>(i + 1);
        click.StartSample = 44100 + i * 4410;
        click.Samples = 4;
        click.Peak0 = 1000;
        const std::int16_t wave[8] = {100, -100, 1000, -1000, 500, -500, 10, -10};
        file.write(&click, sizeof click);
        file.write(wave, sizeof wave);
    }
}

class DamagedFileTest : public DisplayAppFixture {
protected:
    // Opens the file with File > Open (its key, in the main window), as the
    // user does, answering the file dialog with path.
    bool OpenWithFileOpen(TSonadexApp& app, const fs::path& path)
    {
        answers_->answerFile(path.string());
        return plat::pressKeys(app.MainFrame()->handle(), "Ctrl+O") &&
               RunUntil(app, [] { return g_ClickFile && g_BearingDisplay; });
    }
};

using DamagedFileChild = DamagedFileTest;

// Runs in the child: opens the file, says what it shows, then File > Exit.
TEST_F(DamagedFileChild, DISABLED_OpenThenExit)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const char* file = std::getenv(ChildFileVariable);
    ASSERT_TRUE(file);
    auto app = StartApp();
    app->MainFrame()->show(plat::ShowCommand::Normal);
    answers_->clear();
    ASSERT_TRUE(OpenWithFileOpen(*app, file));
    std::printf("sections %u\nclicks %d\n", SectionCount(), g_BearingDisplay->ClickCount());
    for (const std::string& box : Shown())
        std::printf("box %s\n", box.c_str());
    QWidget* window = plat::widgetOf(app->MainFrame()->handle());
    ASSERT_TRUE(plat::pressKeys(app->MainFrame()->handle(), "Ctrl+Q"));
    ASSERT_TRUE(RunUntil(*app, [&] { return !window->isVisible(); }));
    std::printf("exited %d\n", g_ClickFile ? 0 : 1);
    std::fflush(stdout);
}

using DamagedFiles = DamagedFileTest;

TEST_F(DamagedFiles, ZeroTailOpensAtOnceAndExitEndsTheProgram)
{
    const fs::path path = home_ / "clicks" / "tail.clk";
    WriteClickFile(path);
    const std::uintmax_t good = fs::file_size(path);
    const std::vector<unsigned char> goodBytes = FileBytes(path);
    // Two gigabytes of zeros after the records, as a hole: no disk taken.
    constexpr std::uintmax_t kZeros = std::uintmax_t{2} << 30;
    fs::resize_file(path, good + kZeros);

    testsupport::ChildProcess child(
        "/proc/self/exe",
        std::vector<std::string>{"--gtest_filter=DamagedFileChild.DISABLED_OpenThenExit", "--gtest_also_run_disabled_tests"},
        testsupport::StartPlace{home_.string(), {std::string(ChildFileVariable) + "=" + path.string()}});
    const std::optional<int> exitCode = child.waitForExit(plat::Deadline(90s));
    if (!exitCode)
        child.stop(SIGKILL);
    const std::string output = child.readAll(plat::Deadline(10s));
    ASSERT_EQ(exitCode, 0) << "the program did not open the file and end in time:\n" << output;

    EXPECT_NE(output.find("sections 1\nclicks 5\n"), std::string::npos) << output;
    const std::string told = "box Warning|The click file " + path.string() +
                             " is damaged and was not read in full. The file is left as it is.\nReading stopped at byte " +
                             std::to_string(good) + ": the rest of the file (" + std::to_string(kZeros) +
                             " bytes) was not read.\n";
    EXPECT_NE(output.find(told), std::string::npos) << output;
    EXPECT_EQ(output.find("box ", output.find(told) + told.size()), std::string::npos) << "told once:\n" << output;
    EXPECT_NE(output.find("exited 1"), std::string::npos) << output;

    // Nothing was written into the file.
    EXPECT_EQ(fs::file_size(path), good + kZeros);
    std::vector<unsigned char> start(goodBytes.size());
    std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(start.data()), static_cast<std::streamsize>(start.size()));
    EXPECT_EQ(start, goodBytes);
}

// The values the settings pages would refuse, stored in a defaults file
// that is otherwise well formed.
void StoreAbsurdValues()
{
    g_DisplayParams.windowLength = -5;
    g_OfflineAnalysisParams.fftLength = -1;
    g_TrackingParams.zoomStep = 0.0f;
    g_AutoIdParams.binsPerOctave = 0;
}

// Where each of those values lies in the defaults file, and its built-in bytes.
struct StoredField {
    const char* name;
    std::uint32_t bit;
    std::size_t offset, size;
    std::vector<unsigned char> builtIn;
};

template <class T>
std::vector<unsigned char> BytesOf(T value)
{
    std::vector<unsigned char> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

std::vector<StoredField> AbsurdFields()
{
    return {
        {"window length", BitDisplayParams, offsetof(DisplayParams, windowLength), 4, BytesOf(std::int32_t{20})},
        {"FFT length", BitOfflineAnalysisParams, offsetof(AnalysisParams, fftLength), 2, BytesOf(std::int16_t{1024})},
        {"zoom step", BitTrackingParams, offsetof(TrackingParams, zoomStep), 4, BytesOf(1.414f)},
        {"bins per octave", BitAutoIdParams, offsetof(AutoIdParams, binsPerOctave), 4, BytesOf(std::uint32_t{6})},
    };
}

std::size_t FieldOffset(const StoredField& field)
{
    return sizeof(ClickHeader) + SettingsMaskSize(kDefaultsFileMask & (field.bit - 1), kCurrentFormatVersion) + field.offset;
}

TEST_F(DamagedFiles, DefaultsThePagesRefuseAreToldOnceAndNeverWritten)
{
    InitSettingsRecords();
    StoreAbsurdValues();
    const fs::path defaults = home_ / "SDXDefs.dat";
    {
        BinaryFile file(defaults, BinaryFile::Mode::CreateAlways);
        ASSERT_EQ(WriteSettingsRecord(kDefaultsFileMask, &file), kDefaultsFileMask);
    }
    const std::vector<unsigned char> stored = FileBytes(defaults);
    InitSettingsRecords();

    auto app = StartApp();
    EXPECT_EQ(FileBytes(defaults), stored) << "the file is kept as it is";
    const std::string told = "Settings out of range|Settings in " + defaults.string() +
                             " that the settings pages do not accept were not used; the built-in values are used "
                             "instead:\nFFT Length = -1\nWindow Length = -5\nZoom step size for plot window = 0\n"
                             "Time intervals per octave = 0";
    EXPECT_EQ(Shown(), std::vector<std::string>{told});
    EXPECT_EQ(+g_DisplayParams.windowLength, 20);
    EXPECT_EQ(+g_OfflineAnalysisParams.fftLength, 1024);
    EXPECT_EQ(+g_OfflineAnalysisParams.fftLog2, 10);
    EXPECT_EQ(+g_TrackingParams.zoomStep, 1.414f);
    EXPECT_EQ(+g_AutoIdParams.binsPerOctave, 6u);

    // A click file of that folder opened, shown and closed, as the user
    // does: the local defaults file written on closing has the built-in
    // values, and the defaults file is as it was.
    app->MainFrame()->show(plat::ShowCommand::Normal);
    const fs::path clicks = home_ / "clicks" / "good.clk";
    WriteClickFile(clicks);
    ASSERT_TRUE(OpenWithFileOpen(*app, clicks));
    EXPECT_EQ(g_BearingDisplay->ClickCount(), static_cast<int>(kClicks));
    ASSERT_TRUE(plat::pressKeys(app->MainFrame()->handle(), "Ctrl+W"));
    ASSERT_TRUE(RunUntil(*app, [] { return !g_ClickFile; }));

    const std::vector<unsigned char> local = FileBytes(home_ / "clicks" / "LocalVCDefs.dat");
    // The record's header, TriggerParams (78 bytes), then the offline
    // AnalysisParams with the FFT length at +12.
    ASSERT_GE(local.size(), 36u + 78u + 16u);
    std::int16_t fftLength = 0, fftOrder = 0;
    std::memcpy(&fftLength, local.data() + 36 + 78 + 12, sizeof fftLength);
    std::memcpy(&fftOrder, local.data() + 36 + 78 + 14, sizeof fftOrder);
    EXPECT_EQ(fftLength, 1024);
    EXPECT_EQ(fftOrder, 10);
    // Blocks saved since hold the values in force; the others are as stored.
    const std::vector<unsigned char> now = FileBytes(defaults);
    ASSERT_EQ(now.size(), stored.size());
    for (const StoredField& field : AbsurdFields()) {
        SCOPED_TRACE(field.name);
        const std::size_t at = FieldOffset(field);
        const std::vector<unsigned char> held(now.begin() + at, now.begin() + at + field.size);
        EXPECT_TRUE(held == std::vector<unsigned char>(stored.begin() + at, stored.begin() + at + field.size) ||
                    held == field.builtIn);
    }
    EXPECT_EQ(Shown(), std::vector<std::string>{told}) << "told once";
}

// The settings a new user has, and those of each Restore Default Settings
// command, are read back at the next start as they were saved: no value of
// them is refused.
TEST_F(DamagedFiles, EachRestoredPresetIsReadBackWhole)
{
    for (const bool porpoise : {false, true}) {
        SCOPED_TRACE(porpoise ? "porpoise" : "sperm whale");
        auto app = StartApp();
        answers_->answerBox(plat::IDYES);
        (porpoise ? CmRestorePorpoise : CmRestoreSpermWhale)(app->MDIClient()->handle());
        app.reset();
        InitSettingsRecords();
        answers_->clear();
        app = StartApp();
        EXPECT_EQ(Shown(), std::vector<std::string>{});
        EXPECT_EQ(+g_TriggerParams.onThreshold, porpoise ? 8 : 2000);
        EXPECT_EQ(+g_TriggerParams.offThreshold, 1000);
        EXPECT_EQ(+g_InputWaveFormat.samplesPerSec, porpoise ? 500000u : 44100u);
        app.reset();
    }
}

} // namespace
