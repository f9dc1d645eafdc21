// A run driven through the pipe (device 9) with the real detection thread:
// the frames are pulled from the pipe by the detector's queries, and once
// the pipe program announces the end of its data the section ends as the
// end of the file and the acquisition is released, which sends Stop to the
// main window.
#include "test_detection_support.h"
#include "test_pipe_support.h"

#include "acquisition/AdcStatus.h"
#include "acquisition/AdcThread.h"

#include <chrono>
#include <thread>

namespace pipetest {
namespace {

using namespace std::chrono_literals;

class PipeDetectionTest : public PipeTest {};

TEST_F(PipeDetectionTest, EndOfTheDrivenDataEndsTheSectionAsFileEndAndStopsTheRun)
{
    dettest::ResetDetectionSettings();
    AdcEndThread();
    dettest::DetectionMainWindow main;
    AdcCreateThread(main.handle());
    ASSERT_TRUE(PumpUntil([&] { return main.adcWindow != 0; }));
    const plat::WindowHandle acquisition = main.adcWindow;
    Configure(9, 44100);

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

} // namespace
} // namespace pipetest
