// Piped input: the reads from the pipe (chunks, all that waits at every
// rate, end of data, frame limits, short reads, a pipe closed early), the pipe program's messages, refused starts, and
// whole runs with the stand-in pipe program, commanded (device 6) and
// driving (device 9).
#include "test_pipe_support.h"

#include "acquisition/AdcStatus.h"
#include "acquisition/AdcThread.h"
#include "app/MainMessages.h"
#include "model/SettingsBlocks.h"
#include "model/SettingsLock.h"
#include "platform/ipc/RemoteWindow.h"

#include <chrono>
#include <thread>

namespace pipetest {
namespace {

using namespace std::chrono_literals;

constexpr plat::WParam NoLimit = 100000000;

// A driven run (device 9) at the rate, read only by queries; the test
// serves the pipe.
class PipeReadTest : public PipeTest {
protected:
    void StartRun(std::uint32_t rate, std::uint32_t bufferSeconds = 6)
    {
        Configure(9, 44100, bufferSeconds);
        if (!created_) {
            created_ = server_.create(PipeName);
            ASSERT_TRUE(created_);
        }
        ASSERT_EQ(Send(PipeMsgSampleSettings, rate, 2), 1);
        Send(PipeMsgStartRun, 0);
        ASSERT_EQ(Send(PipeMsgGetADCStatus), AdcRunning);
        ASSERT_TRUE(server_.waitForReader(plat::Deadline(60s)));
    }
    void Write(const std::vector<std::uint8_t>& bytes)
    {
        ASSERT_TRUE(server_.write(bytes.data(), bytes.size(), plat::Deadline(60s)));
    }
    plat::NamedPipeServer server_;
    bool created_ = false;
};

TEST_F(PipeReadTest, EverythingWaitingIsReadUpToTheLimitAtEveryRate)
{
    // At 48 kHz a chunk is 19200 bytes (4800 frames); at 500 kHz 200000
    // bytes, and two of them are more than the pipe may hold at all.
    struct Case {
        std::uint32_t rate;
        std::uint32_t bytes;
        plat::WParam limit;
        bool endFlag;
        std::uint32_t frames;
        plat::LResult left;
    };
    const Case cases[] = {
        {48000, 50000, NoLimit, false, 12500, 0},
        {48000, 60000, NoLimit, false, 15000, 0},
        {48000, 40000, 1000, false, 1000, 36000},    // the limit holds
        {48000, 25000, NoLimit, true, 6250, 0},      // one chunk, then 5800 bytes
        {48000, 50000, 1000, true, 1000, 46000},     // the limit holds at the end too
        {500000, 120000, NoLimit, false, 30000, 0},
        {280000, 120000, NoLimit, false, 30000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.bytes << " bytes, limit " << c.limit << ", end "
                                        << c.endFlag);
        StartRun(c.rate);
        Write(SignalBytes(0, c.bytes / 4));
        ASSERT_TRUE(WaitWaiting(c.bytes));
        if (c.endFlag) {
            EXPECT_EQ(Send(PipeMsgAvailBytes, 1), c.bytes);
        }
        EXPECT_EQ(QueryFrames(c.limit), c.frames);
        EXPECT_EQ(Send(PipeMsgAvailBytes), c.left);
        EXPECT_TRUE(HoldsSignal(0, c.frames));
        Send(PipeMsgStopSection);
        EXPECT_EQ(Send(PipeMsgGetADCStatus), AdcIdle);
        server_.dropReader();
    }
    // Each run ended with Stop to the main window, and nothing was told.
    EXPECT_EQ(main_->Count(plat::WM_COMMAND), std::size(cases));
    EXPECT_TRUE(Boxes().empty());
}

// The pipe program closes the pipe before announcing the end of its data
// (it ended, or was ended): what came is read, the early end is told once,
// naming the program, and the driven run ends as at the end of its data.
TEST_F(PipeReadTest, APipeClosedBeforeTheEndOfTheDataIsToldNamingTheProgram)
{
    StartRun(8000);
    Write(SignalBytes(0, 1234));
    ASSERT_TRUE(WaitWaiting(1234 * 4));
    server_.dropReader();
    EXPECT_EQ(QueryFrames(NoLimit), 1234u);
    EXPECT_TRUE(HoldsSignal(0, 1234));
    EXPECT_EQ(QueryFrames(NoLimit), 1234u);
    EXPECT_EQ(Send(PipeMsgGetADCStatus), AdcEndOfData);
    std::error_code error;
    const std::string program = fs::read_symlink("/proc/self/exe", error).string();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Pipe Input Error");
    EXPECT_EQ(Boxes()[0].text, "The pipe program " + program +
                                   " closed the pipe before the end of its data: the run ends with the data that "
                                   "came, and the clicks found are kept");
    // The program's own end of the run tells nothing more.
    Send(PipeMsgStopSection);
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(PipeReadTest, ShortReadsKeepFrameAlignmentAndStayInsideTheBuffer)
{
    // 100 Hz, 3 s: a buffer of 300 frames, wrapped many times by 3-byte
    // pieces; each query reads whatever is there.
    StartRun(100, 3);
    ASSERT_EQ(Buffer().bytes, 1200u);
    Send(PipeMsgAvailBytes, 1);
    const std::uint32_t frames = 1000;
    const std::vector<std::uint8_t> bytes = SignalBytes(0, frames);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
        Write({bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + count)});
        ASSERT_TRUE(WaitWaiting(static_cast<plat::LResult>(count)));
        ASSERT_EQ(QueryFrames(NoLimit), (at + count) / 4) << at;
    }
    EXPECT_TRUE(HoldsSignal(frames - 300, 300));
}

TEST_F(PipeReadTest, TheTimerReadsWithoutQueries)
{
    Configure(9, 8000);
    ASSERT_TRUE(server_.create(PipeName));
    ASSERT_EQ(Send(PipeMsgSampleSettings, 8000, 2), 1);
    Send(PipeMsgStartRun, 1);
    ASSERT_TRUE(server_.waitForReader(plat::Deadline(60s)));
    // 10 chunks of 800 frames, all read.
    Write(SignalBytes(0, 8000));
    EXPECT_TRUE(PumpUntil([&] { return QueryFrames() == 8000; }));
    EXPECT_TRUE(HoldsSignal(0, 8000));
}

TEST_F(PipeTest, SampleSettingsTakeOnlyTwoChannelsAndUsableRates)
{
    struct Case {
        plat::WParam rate;
        plat::LParam channels;
        plat::LResult result;
        std::uint32_t rateAfter;
    };
    const Case cases[] = {
        {48000, 2, 1, 48000}, {48000, 1, 0, 44100}, {10, 2, 1, 10}, {9, 2, 0, 44100}, {0, 2, 0, 44100},
    };
    for (const Case& c : cases) {
        Configure(9, 44100);
        EXPECT_EQ(Send(PipeMsgSampleSettings, c.rate, c.channels), c.result) << c.rate << " " << c.channels;
        EXPECT_EQ(LockedCopy(g_InputWaveFormat).samplesPerSec, c.rateAfter) << c.rate << " " << c.channels;
    }
}

TEST_F(PipeTest, TheDrivingProgramLearnsTheDeviceAndTheStatusAndStartsSections)
{
    Configure(9, 44100);
    EXPECT_EQ(Send(PipeMsgGetIpDevice, 77, 22050), 9);
    EXPECT_EQ(LockedCopy(g_InputWaveFormat).samplesPerSec, 22050u);
    // A rate below 10 Hz is not taken.
    EXPECT_EQ(Send(PipeMsgGetIpDevice, 77, 5), 9);
    EXPECT_EQ(LockedCopy(g_InputWaveFormat).samplesPerSec, 22050u);
    EXPECT_EQ(Send(PipeMsgGetADCStatus), AdcIdle);
    EXPECT_EQ(Send(PipeMsgStartSection, 0x11223344, 0x40E50000), 1);
    ASSERT_EQ(main_->Count(MainMsgPipeSection), 1u);
    for (const Seen& s : main_->seen)
        if (s.id == MainMsgPipeSection) {
            EXPECT_EQ(s.wParam, 0x11223344u);
            EXPECT_EQ(s.lParam, 0x40E50000);
        }
    // Nothing to inspect without a run; no end of data without a run.
    EXPECT_EQ(Send(PipeMsgAvailBytes, 1), -1);
    EXPECT_EQ(Send(PipeMsgGetADCStatus), AdcIdle);
}

TEST_F(PipeTest, StartsThatCannotRunEndWithStatusZero)
{
    // No program serves the pipe.
    Configure(9, 48000);
    Send(PipeMsgStartRun, 1);
    EXPECT_EQ(Send(PipeMsgGetADCStatus), AdcIdle);
    EXPECT_FALSE(Buffer().start);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Can't open pipe \\\\.\\pipe\\VelmoraPipe");
    EXPECT_EQ(Boxes()[0].caption, "Error");

    // A rate that gives no whole frame in a tenth of a second.
    plat::NamedPipeServer server;
    ASSERT_TRUE(server.create(PipeName));
    Configure(9, 5);
    Send(PipeMsgStartRun, 1);
    EXPECT_EQ(Send(PipeMsgGetADCStatus), AdcIdle);
    EXPECT_FALSE(Buffer().start);
    ASSERT_TRUE(PumpUntil([&] { return !main_->Statuses().empty() && main_->Statuses().back() == AdcIdle; }));
    EXPECT_EQ(main_->Statuses(), (std::vector<std::int64_t>{AdcIdle, AdcIdle}));
}

// Device 6 with the stand-in program started by the acquisition itself.
class CommandedPipeTest : public PipeTest {
protected:
    void TearDown() override
    {
        if (auto window = plat::findWindowAnyProcess("", "ADC Pipe"))
            plat::postRemote(*window, plat::WM_CLOSE);
        PipeTest::TearDown();
    }
    void UseProgram(const std::string& commandLine, std::uint32_t rate, int enabledChannels = 2)
    {
        PipeSettings settings;
        settings.sampleRate = rate;
        settings.rateMultiplier = 1;
        for (int i = 0; i < 16; ++i)
            settings.channels[i].flags = i < enabledChannels ? PipeSettings::ChannelEnabled : 0;
        std::snprintf(settings.programName, sizeof settings.programName, "%s", commandLine.c_str());
        WritePipeDat(settings);
    }
    void Start() { plat::postThreadMessage(g_AdcThreadId, AdcMsgStart); }
    bool WaitForStatus(std::int64_t status)
    {
        return PumpUntil([&] { return !main_->Statuses().empty() && main_->Statuses().back() == status; });
    }
};

TEST_F(CommandedPipeTest, RunDeliversTheProgramsFramesInOrder)
{
    // 8 kHz: chunks of 800 frames. 16000 frames in odd pieces, all read.
    UseProgram(AdcPipeProgram() + " --frames 16000 --piece 1001", 4000 * 2);
    Configure(6, 44100);
    Start();
    ASSERT_TRUE(WaitForStatus(AdcRunning));
    EXPECT_EQ(LockedCopy(g_InputWaveFormat).samplesPerSec, 8000u);
    EXPECT_TRUE(PumpUntil([&] { return QueryFrames() == 16000; }));
    EXPECT_TRUE(HoldsSignal(0, 16000));
    plat::postThreadMessage(g_AdcThreadId, AdcMsgStop);
    ASSERT_TRUE(WaitForStatus(AdcIdle));
    EXPECT_FALSE(Buffer().start);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(CommandedPipeTest, StartIsRefusedWithTheProgramsMessages)
{
    struct Case {
        std::string commandLine;
        int channels;
        const char* caption;
        const char* text;
    };
    const Case cases[] = {
        {"/nonexistent/adcpipe.exe", 2, "Error", "Can't find ADC Pipe Programme"},
        {AdcPipeProgram(), 1, "Error - Can't Start", "Wrong Number of Channels for Velmora Click"},
    };
    for (const Case& c : cases) {
        answers_->clear();
        UseProgram(c.commandLine, 48000, c.channels);
        Configure(6, 44100);
        Start();
        ASSERT_TRUE(PumpUntil([&] { return !Boxes().empty(); }));
        EXPECT_EQ(Boxes()[0].caption, c.caption);
        EXPECT_EQ(Boxes()[0].text, c.text);
        EXPECT_EQ(Send(AdcMsgQuery), AdcIdle);
    }
}

TEST_F(PipeTest, DrivenRunFromTheProgramStartsASectionDeliversEveryFrameAndStops)
{
    Configure(9, 44100);
    const std::string command = AdcPipeProgram() + " --drive 8000 --timer 1 --frames 10001 --piece 333";
    FILE* program = ::popen(command.c_str(), "r");
    ASSERT_NE(program, nullptr);
    std::vector<std::string> lines;
    std::thread reader([&] {
        for (std::string line = ReadLine(program); !line.empty(); line = ReadLine(program))
            lines.push_back(line);
    });
    // The test thread answers the main window's part meanwhile.
    EXPECT_TRUE(PumpUntil([&] { return main_->Count(plat::WM_COMMAND) == 1; }));
    reader.join();
    EXPECT_EQ(::pclose(program), 0);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0].rfind("ready", 0), 0u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
              (std::vector<std::string>{"device 9", "settings 1", "status 1", "section 1", "delivered 10001",
                                        "stopped 0"}));
    EXPECT_EQ(main_->Count(MainMsgPipeSection), 1u);
    EXPECT_EQ(LockedCopy(g_InputWaveFormat).samplesPerSec, 8000u);
    EXPECT_EQ(QueryFrames(), 10001u);
    EXPECT_TRUE(PumpUntil([&] { return main_->Statuses().size() == 3; }));
    EXPECT_EQ(main_->Statuses(), (std::vector<std::int64_t>{AdcRunning, AdcEndOfData, AdcIdle}));
}

} // namespace
} // namespace pipetest
