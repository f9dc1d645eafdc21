// A run driven through the pipe (device 9) with the real detection thread:
// the frames are pulled from the pipe by the detector's queries, and once
// the pipe program announces the end of its data the section ends as the
// end of the file and the acquisition is released, which sends Stop to the
// main window.
#include "test_detection_support.h"
#include "test_pipe_support.h"

#include "acquisition/AdcStatus.h"
#include "acquisition/AdcThread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace pipetest {
namespace {

using namespace std::chrono_literals;

// A minute of frames; under the sanitizers, whose detector runs many times
// slower, six seconds show the same.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr std::uint32_t RunSeconds = 6;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer) || __has_feature(address_sanitizer)
constexpr std::uint32_t RunSeconds = 6;
#else
constexpr std::uint32_t RunSeconds = 60;
#endif
#else
constexpr std::uint32_t RunSeconds = 60;
#endif

class PipeDetectionTest : public PipeTest {
protected:
    // The acquisition thread for the detector's main window, set for a driven run.
    void StartAcquisition(dettest::DetectionMainWindow& main)
    {
        dettest::ResetDetectionSettings();
        AdcEndThread();
        AdcCreateThread(main.handle());
        ASSERT_TRUE(PumpUntil([&] { return main.adcWindow != 0; }));
        Configure(9, 44100);
    }
};

TEST_F(PipeDetectionTest, EndOfTheDrivenDataEndsTheSectionAsFileEndAndStopsTheRun)
{
    dettest::DetectionMainWindow main;
    ASSERT_NO_FATAL_FAILURE(StartAcquisition(main));
    const plat::WindowHandle acquisition = main.adcWindow;

    plat::NamedPipeServer server;
    ASSERT_TRUE(server.create(PipeName));
    ASSERT_EQ(plat::sendMessage(acquisition, PipeMsgSampleSettings, 8000, 2), 1);
    plat::sendMessage(acquisition, PipeMsgStartRun, 0);
    ASSERT_EQ(plat::sendMessage(acquisition, PipeMsgGetADCStatus), AdcRunning);
    ASSERT_TRUE(server.waitForReader(plat::Deadline(60s)));

    // The pipe program: 2.55 s of frames in pieces, then the end of its data.
    constexpr std::uint32_t frames = 20400;
    std::thread program([&] {
        const std::vector<std::uint8_t> bytes = SignalBytes(0, frames);
        for (std::size_t at = 0; at < bytes.size(); at += 4000) {
            EXPECT_TRUE(server.write(bytes.data() + at, std::min<std::size_t>(4000, bytes.size() - at),
                                     plat::Deadline(60s)));
            std::this_thread::sleep_for(5ms);
        }
        plat::sendMessage(acquisition, PipeMsgAvailBytes, 1);
    });
    dettest::RunDetection(acquisition, main);
    program.join();

    // Every frame reaches the detector, the reserve left in the pipe too;
    // whole blocks of a tenth of a second are analysed, 25 of them, of
    // which the first half second prepares the trigger.
    AdcQueryBlock block;
    plat::sendMessage(acquisition, AdcMsgQuery, 0, reinterpret_cast<plat::LParam>(&block));
    EXPECT_EQ(block.frameCount, frames);
    EXPECT_EQ(main.Sequence([](const std::string& t) { return t.rfind("St2", 0) == 0; }), "St2{5,16000}");
    EXPECT_TRUE(PumpUntil([&] { return plat::sendMessage(acquisition, AdcMsgQuery) == AdcIdle; }));
    EXPECT_EQ(plat::sendMessage(acquisition, PipeMsgGetADCStatus), AdcIdle);
    AdcEndThread();
    dettest::ResetDetectionSettings();
}

// The stand-in pipe program drives a minute of frames at 500 kHz, read only
// when the detector asks: every frame reaches the detector once, in one
// section that ends at the end of the data, however little of it the pipe
// holds at a time.
TEST_F(PipeDetectionTest, AMinuteAt500kHzIsAnalysedWholeInOneSection)
{
    dettest::DetectionMainWindow main;
    // The signal is rich in clicks (over a million a minute): they are counted, not kept.
    main.keepClicks = false;
    ASSERT_NO_FATAL_FAILURE(StartAcquisition(main));
    const plat::WindowHandle acquisition = main.adcWindow;

    constexpr std::uint32_t rate = 500000, frames = RunSeconds * rate;
    const std::string command =
        AdcPipeProgram() + " --drive 500000 --timer 0 --piece 65536 --frames " + std::to_string(frames);
    FILE* program = ::popen(command.c_str(), "r");
    ASSERT_NE(program, nullptr);
    std::vector<std::string> lines;
    std::atomic<pid_t> pid{0};
    std::atomic<bool> ended{false};
    // The program says little while it delivers: its lines are read to its
    // end; the first, "ready <pid> <window>", names it.
    std::thread reader([&] {
        char line[256];
        while (std::fgets(line, sizeof line, program)) {
            lines.push_back(std::string(line, std::strcspn(line, "\n")));
            if (lines.size() == 1 && lines[0].rfind("ready ", 0) == 0)
                pid = static_cast<pid_t>(std::atol(line + 6));
        }
        ended = true;
    });
    const bool running = PumpUntil([&] { return plat::sendMessage(acquisition, PipeMsgGetADCStatus) == AdcRunning; });
    if (running)
        dettest::RunDetection(acquisition, main);
    // The program's last messages may come after the detection has ended:
    // the acquisition thread then sends Stop to this thread's main window,
    // answered while the program finishes.
    const bool finished = plat::waitFor([&] { return ended.load(); }, 5min);
    if (!finished && pid > 0)
        ::kill(pid, SIGKILL);
    reader.join();
    EXPECT_TRUE(finished) << "the pipe program did not end";
    EXPECT_EQ(::pclose(program), 0);
    ASSERT_TRUE(running);

    AdcQueryBlock block;
    plat::sendMessage(acquisition, AdcMsgQuery, 0, reinterpret_cast<plat::LParam>(&block));
    EXPECT_EQ(block.frameCount, frames);
    // Blocks of a tenth of a second, the first half second preparing
    // the trigger, in one section. It ends at the end of the data, or at the
    // program's stop when the detector is slower than the data: either way
    // after every block has been analysed.
    const std::string sections =
        main.Sequence([](const std::string& t) { return t == "St1" || t.rfind("St2{", 0) == 0; });
    const std::string length = std::to_string(frames - rate / 2).insert(0, 1, ',') + "}";
    EXPECT_TRUE(sections == "St1 St2{5" + length || sections == "St1 St2{12" + length) << sections;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "delivered " + std::to_string(frames)), lines.end())
        << testing::PrintToString(lines) << main.Sequence();
    EXPECT_TRUE(Boxes().empty());
    AdcEndThread();
    dettest::ResetDetectionSettings();
}

} // namespace
} // namespace pipetest
