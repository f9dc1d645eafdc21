// Device 10 through the simulated NI-DAQmx library: blocks of a tenth of a
// second read into the circular buffer in order across its wraps; short
// reads that leave the write position off the block grid, split at the end
// of the buffer and never past it; a start that fails at any call saying
// which and leaving status 0, no timer, no buffer and no task; the range of
// the gain; a second start releasing the first one's buffer; a library
// without some of its functions.
#include "BoardAcquisitionTest.h"

#include "acquisition/NiDaqmx.h"
#include "tools/board_sim/BoardSignal.h"

namespace {

using boardtest::BoardAcquisitionTest;
using boardtest::BoardConfig;

class NiDaqmxTest : public BoardAcquisitionTest {
protected:
    // "Dev1" at 1000 Hz: blocks of 100 frames, a buffer of 3000.
    static BoardConfig Device(std::int16_t gain = 1, std::uint16_t inputType = 0, std::uint32_t board = 1)
    {
        return {.deviceType = 10, .board = board, .rate = 1000, .seconds = 3, .gainCode = gain, .inputType = inputType};
    }
    void Tick() { BoardAcquisitionTest::Tick(sims_->nicaiu, "DAQmxGetReadAvailSampPerChan", 100); }
    int Tasks() const { return sims_->nicaiu.Calls("DAQmxCreateTask") - sims_->nicaiu.Calls("DAQmxClearTask"); }
};

TEST_F(NiDaqmxTest, BlocksFillTheBufferInOrderAcrossItsWraps)
{
    LockedStore(g_InputDeviceParams, InputDeviceParams{});
    Configure(Device());
    StartRunning();
    EXPECT_EQ(main->statuses(), std::vector<std::int64_t>{AdcRunning});
    EXPECT_EQ(LockedCopy(g_InputDeviceParams).bits, 16);
    for (std::uint32_t tick = 1; tick <= 40; ++tick) {
        Tick();
        ASSERT_EQ(Frames(), tick * 100);
    }
    const AdcBufferInfo buffer = GetBuffer();
    ASSERT_EQ(buffer.bytes, 3000u * 4);
    EXPECT_TRUE(HoldsSignal(buffer, 1000, 3000, PipeSignalSample));

    Stop();
    ASSERT_TRUE(WaitForStatus(AdcIdle));
    EXPECT_EQ(main->statuses(), (std::vector<std::int64_t>{AdcRunning, AdcStopping, AdcIdle}));
    EXPECT_EQ(Tasks(), 0);
    EXPECT_TRUE(NoTimer(NiDaqmxTimerId));
    EXPECT_TRUE(NoTimerAsks(sims_->nicaiu, "DAQmxGetReadAvailSampPerChan"));
    EXPECT_TRUE(Boxes().empty());
}

// Reads of at most 63 frames: each tick's block comes short, the write
// position leaves the grid of blocks, and the read that meets the end of
// the buffer is split there.
TEST_F(NiDaqmxTest, ShortReadsAreToldAndNeverRunPastTheBuffer)
{
    sims_->Set("BOARD_SIM_MX_SHORT", "63");
    Configure(Device());
    StartRunning();
    std::uint32_t frames = 0;
    for (int tick = 0; tick < 60; ++tick) {
        Tick();
        ASSERT_GE(Frames(), frames);
        frames = Frames();
    }
    EXPECT_GT(frames, 3000u);
    EXPECT_GT(sims_->nicaiu.Calls("DAQmxReadRaw"), 60) << "a read was split at the end of the buffer";
    EXPECT_TRUE(HoldsSignal(GetBuffer(), frames - 3000, 3000, PipeSignalSample));
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(BoxTexts().front(), "NatInstTimermx: Wrong number of samples read");
}

TEST_F(NiDaqmxTest, AFailedStartSaysWhichCallAndLeavesNothingRunning)
{
    const std::string refused = "Requested value is not a supported value for this property.";
    const struct {
        const char* name;
        const char* folder;
        BoardConfig config;
        const char* variable;
        const char* value;
        std::vector<std::string> boxes;
    } cases[] = {
        {"input type 3", "full", Device(1, 3), "", "", {"Big Problem !: Unknown NI Input Type"}},
        {"range of gain 1 refused", "full", Device(1), "BOARD_SIM_MX_RANGES", "10", {"DAQmxSetAIRngLow: " + refused}},
        {"no device 4", "full", Device(1, 0, 4), "", "", {"DAQmxCreateAIVoltageChan: Device identifier is invalid."}},
        {"task refused", "full", Device(), "BOARD_SIM_FAIL", "DAQmxStartTask", {"DAQmxStartTask: " + refused}},
        {"clock missing", "lacking", Device(), "", "",
         {"NI mx DLL Error: No function DAQmxCfgSampClkTiming", "NI mx DLL Error: No function DAQmxReadRaw",
          "DAQmxCfgSampClkTiming: No function DAQmxCfgSampClkTiming"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answers->clear();
        UseSims(c.folder);
        if (*c.variable)
            sims_->Set(c.variable, c.value);
        Configure(c.config);
        StartFailing();
        EXPECT_EQ(BoxTexts(), c.boxes);
        EXPECT_EQ(Query(), AdcIdle);
        EXPECT_FALSE(GetBuffer().start);
        EXPECT_EQ(Tasks(), 0);
        EXPECT_TRUE(NoTimer(NiDaqmxTimerId));
        EXPECT_TRUE(NoTimer(NiDaqmxTimerId));
    EXPECT_TRUE(NoTimerAsks(sims_->nicaiu, "DAQmxGetReadAvailSampPerChan"));
        // The next start is not refused by a task left behind.
        sims_->Set("BOARD_SIM_FAIL", "DAQmxCreateTask");
        const int created = sims_->nicaiu.Calls("DAQmxCreateTask");
        StartFailing();
        EXPECT_EQ(sims_->nicaiu.Calls("DAQmxCreateTask"), created + 1);
    }
}

TEST_F(NiDaqmxTest, GainHalfGivesTenVoltsAndADeviceWithoutProductTypeZeroBits)
{
    // The device takes only +/- 10 V: gain code -1 (0.5) runs.
    sims_->Set("BOARD_SIM_MX_RANGES", "10");
    sims_->Set("BOARD_SIM_MX_DEVICES", "1=PCI-6251;3=");
    ForgetNiLibraries();
    Configure(Device(-1, 0, 3));
    StartRunning();
    EXPECT_EQ(LockedCopy(g_InputDeviceParams).bits, 0) << "device 3 did not answer the probe";
    Stop();
    ASSERT_TRUE(WaitForStatus(AdcIdle));
}

TEST_F(NiDaqmxTest, ASecondStartReleasesTheFirstOnesBuffer)
{
    Configure(Device());
    StartRunning();
    const AdcBufferInfo first = GetBuffer();
    ASSERT_TRUE(first.start);
    Stop();
    ASSERT_TRUE(WaitForStatus(AdcIdle));
    StartRunning();
    EXPECT_EQ(first.memory.use_count(), 1) << "only this test still holds the first buffer";
    EXPECT_TRUE(GetBuffer().start);
    Stop();
    ASSERT_TRUE(WaitForStatus(AdcIdle));
    EXPECT_EQ(sims_->nicaiu.Calls("DAQmxCreateTask"), 2);
    EXPECT_EQ(Tasks(), 0);
}

TEST_F(NiDaqmxTest, AStopTheLibraryRefusesStaysStoppingUntilTheRelease)
{
    Configure(Device());
    StartRunning();
    sims_->Set("BOARD_SIM_FAIL", "DAQmxStopTask");
    Stop();
    ASSERT_TRUE(soundtest::pumpUntil([&] { return !Boxes().empty(); }));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"DAQmxStopTask: Requested value is not a supported value for this property."});
    EXPECT_EQ(Query(), AdcStopping);
    EXPECT_TRUE(NoTimer(NiDaqmxTimerId));
    EXPECT_TRUE(NoTimerAsks(sims_->nicaiu, "DAQmxGetReadAvailSampPerChan"));
    EXPECT_EQ(Release(), 0u);
    EXPECT_EQ(Query(), AdcIdle);
    EXPECT_EQ(Tasks(), 0);
}

} // namespace
