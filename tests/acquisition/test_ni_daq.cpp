// Device 5 through the simulated NI-DAQ library: halves of the double
// buffer moved into the circular buffer in order across its wraps, by timer
// 2 and by AdcMsgNiDaqRead; a start that fails at any step saying which and
// leaving status 0, no timer and no buffer; a library without some of its
// functions; the release; the buffer sizes.
#include "BoardAcquisitionTest.h"

#include "acquisition/AdcThread.h"
#include "acquisition/NiDaq.h"
#include "tools/board_sim/BoardSignal.h"

namespace {

using boardtest::BoardAcquisitionTest;
using boardtest::BoardConfig;

TEST(NiDaqBuffers, QuarterSecondHalvesAndAtLeastThreeOfThem)
{
    const struct {
        std::uint32_t seconds, rate, halfFrames, halves;
    } cases[] = {
        {6, 50000, 12500, 24},
        {3, 1000, 250, 12},
        {0, 1000, 250, 3},
        {3, 3, 0, 0},   // not a frame in a half: no buffer
    };
    for (const auto& c : cases) {
        const NiDaqSizes sizes = NiDaqBufferSizes(c.seconds, c.rate);
        EXPECT_EQ(sizes.halfFrames, c.halfFrames) << c.rate;
        EXPECT_EQ(sizes.circularBytes, c.halves * c.halfFrames * 4) << c.rate;
    }
}

class NiDaqTest : public BoardAcquisitionTest {
protected:
    // Device 1 of the simulated library, a PCI_6024E; 1000 Hz, halves of
    // 250 frames, a buffer of 12 halves.
    static BoardConfig Board(std::int16_t gain = 1) { return {.deviceType = 5, .board = 1, .rate = 1000, .gainCode = gain}; }
};

TEST_F(NiDaqTest, HalvesFillTheBufferInOrderAcrossItsWraps)
{
    Configure(Board(0));
    StartRunning();
    EXPECT_EQ(main->statuses(), (std::vector<std::int64_t>{AdcStarting, AdcRunning}));
    EXPECT_EQ(LockedCopy(g_InputDeviceParams).inputRange, 1) << "gain code 0 is taken as 1";
    for (std::uint32_t tick = 1; tick <= 30; ++tick) {
        Tick(sims_->nidaq, "DAQ_DB_HalfReady", 250);
        ASSERT_EQ(Frames(), tick * 250);
    }
    // A half asked for without the question whether it is ready.
    plat::postMessage(hidden, AdcMsgNiDaqRead);
    ASSERT_TRUE(soundtest::pumpUntil([&] { return Frames() == 31 * 250; }));
    const AdcBufferInfo buffer = GetBuffer();
    ASSERT_EQ(buffer.bytes, 3000u * 4);
    EXPECT_TRUE(HoldsSignal(buffer, 31 * 250 - 3000, 3000, PipeSignalSample));

    Stop();
    ASSERT_TRUE(WaitForStatus(AdcIdle));
    EXPECT_EQ(main->statuses(), (std::vector<std::int64_t>{AdcStarting, AdcRunning, AdcStopping, AdcIdle}));
    EXPECT_FALSE(GetBuffer().start);
    EXPECT_TRUE(NoTimer(NiDaqTimerId));
    EXPECT_TRUE(NoTimerAsks(sims_->nidaq, "DAQ_DB_HalfReady"));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(NiDaqTest, AFailedStartSaysWhichStepAndLeavesNothingRunning)
{
    const struct {
        const char* name;
        const char* folder;
        std::uint32_t board;
        const char* failing;
        std::vector<std::string> boxes;
        bool scanCleared;
    } cases[] = {
        {"no analog input", "full", 2, "", {"ADC Error: No bits - Can't collect data"}, false},
        {"timeout", "full", 1, "Timeout_Config", {"Startup: Error in Timeout_Config"}, true},
        {"rate", "full", 1, "DAQ_Rate", {"Startup: Error in DAQ_Rate"}, true},
        {"scan set-up", "full", 1, "SCAN_Setup", {"Startup: Error in SCAN_Setup"}, true},
        {"scan start", "full", 1, "SCAN_Start", {"Startup: Error in SCAN_Start"}, true},
        {"library without SCAN_Setup", "lacking", 1, "",
         {"LoadNiDLL Error !: No ext_DAQ_DB_HalfReady", "LoadNiDLL Error !: No ext_SCAN_Setup",
          "Startup: Error in SCAN_Setup"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answers->clear();
        UseSims(c.folder);
        sims_->Set("BOARD_SIM_NI_DEVICES", "1=269;2=241");
        if (*c.failing)
            sims_->Set("BOARD_SIM_FAIL", c.failing);
        Configure({.deviceType = 5, .board = c.board, .rate = 1000});
        StartFailing();
        EXPECT_EQ(BoxTexts(), c.boxes);
        EXPECT_EQ(Query(), AdcIdle);
        EXPECT_FALSE(GetBuffer().start);
        EXPECT_EQ(sims_->nidaq.Calls("DAQ_Clear"), c.scanCleared ? 1 : 0);
        EXPECT_TRUE(NoTimer(NiDaqTimerId));
        EXPECT_TRUE(NoTimer(NiDaqTimerId));
    EXPECT_TRUE(NoTimerAsks(sims_->nidaq, "DAQ_DB_HalfReady"));
        EXPECT_TRUE(NoTimerAsks(sims_->nidaq, "DAQ_DB_Transfer"));
    }
}

TEST_F(NiDaqTest, WithoutTheLibraryTheStartDoesNothing)
{
    sims_->Set("VELMORA_LIB_PATH", dir.string());
    ForgetNiLibraries();
    Configure(Board());
    Start();
    soundtest::pumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(Query(), AdcIdle);
    EXPECT_TRUE(main->statuses().empty());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(GetBuffer().start);
}

TEST_F(NiDaqTest, TheReleaseInitialisesTheBoardAndStopsTheTimer)
{
    Configure(Board());
    StartRunning();
    const int inits = sims_->nidaq.Calls("Init_DA_Brds");
    EXPECT_EQ(Release(), 0u);
    EXPECT_EQ(sims_->nidaq.Calls("Init_DA_Brds"), inits + 1);
    EXPECT_EQ(Query(), AdcIdle);
    EXPECT_FALSE(GetBuffer().start);
    EXPECT_TRUE(NoTimer(NiDaqTimerId));
    EXPECT_TRUE(NoTimerAsks(sims_->nidaq, "DAQ_DB_HalfReady"));
    // Nothing is transferred into a buffer that is gone.
    plat::postMessage(hidden, AdcMsgNiDaqRead);
    EXPECT_TRUE(NoTimerAsks(sims_->nidaq, "DAQ_DB_Transfer"));

    // A thread that starts with an NI board configured initialises it.
    AdcEndThread();
    const int before = sims_->nidaq.Calls("Init_DA_Brds");
    main->posted.clear();
    AdcCreateThread(main->handle());
    ASSERT_TRUE(soundtest::pumpUntil([&] { return main->count(AdcMsgWindow) == 1; }));
    hidden = static_cast<plat::WindowHandle>(main->posted.front().lParam);
    EXPECT_EQ(sims_->nidaq.Calls("Init_DA_Brds"), before + 1);
}

} // namespace
