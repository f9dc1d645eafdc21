// Device 3 through the simulated ComputerBoards library: the background
// scan copied chunk by chunk into the circular buffer as signed samples,
// across several wraps of both buffers; the rate the board grants; starts
// that fail at each step leaving status 0, no timer and no buffer; a board
// that will not stop; the library's revision check and error texts; and the
// buffer and chunk arithmetic, across 2^32 samples too.
#include "BoardAcquisitionTest.h"

#include "acquisition/CbBoard.h"
#include "acquisition/CbLibrary.h"
#include "acquisition/CbScanProgress.h"
#include "acquisition/AdcThread.h"
#include "tools/board_sim/BoardSignal.h"

namespace {

using boardtest::BoardAcquisitionTest;
using boardtest::BoardConfig;

TEST(CbBuffers, WholeUnitsOf8192BytesAndAtLeastOne)
{
    const struct {
        std::uint32_t seconds, rate, bytes;
    } cases[] = {
        {6, 22050, 64 * 8192},   // 132300 frames: 64 units, the rest dropped
        {3, 500, 8192},          // 1500 frames: less than a unit, still one
        {30, 1000000, 14648 * 8192},
        {3, 0, 0},               // no rate, no buffer
    };
    for (const auto& c : cases)
        EXPECT_EQ(CbBufferBytes(c.seconds, c.rate), c.bytes) << c.seconds << " s at " << c.rate;
}

TEST(CbScanProgress, ChunksWaitBeyondACompleteChunkAcrossEveryWrap)
{
    // The board's index wraps from 12000 back to 1000: 1288 samples more.
    CbScanProgress wrap;
    wrap.Completed(12000);
    wrap.Completed(1000);
    int chunks = 0;
    while (wrap.ChunkWaiting()) {
        wrap.TakeChunk();
        ++chunks;
    }
    EXPECT_EQ(chunks, (12000 + 1288 - 1) / 2048);

    // 2048 samples completed copy nothing, 2049 one chunk, 4097 two; the
    // same just below and across 2^32 samples, where the frame counter goes
    // on growing (it wraps only at 2^32 frames).
    const std::uint64_t starts[] = {0, (std::uint64_t{1} << 32) - 4096, (std::uint64_t{1} << 32) - 2048,
                                    (std::uint64_t{1} << 32) - 1};
    for (const std::uint64_t start : starts) {
        SCOPED_TRACE(start);
        const auto startFrames = static_cast<std::uint32_t>(start / 2);
        const struct {
            std::uint32_t completed, frames;
        } steps[] = {{2048, 0}, {2049, 1024}, {4097, 2048}};
        CbScanProgress progress(start);
        std::uint32_t last = progress.FrameCount();
        for (const auto& step : steps) {
            progress.Completed(static_cast<std::uint32_t>((start + step.completed) % CbScanProgress::BoardSamples));
            while (progress.ChunkWaiting())
                progress.TakeChunk();
            EXPECT_EQ(progress.FrameCount(), startFrames + step.frames) << step.completed;
            EXPECT_GE(progress.FrameCount() - startFrames, last - startFrames);
            last = progress.FrameCount();
        }
    }
}

class CbBoardTest : public BoardAcquisitionTest {};

// 2000 Hz for 10 s into a buffer of 4096 frames (about 2 s): the buffer
// wraps five times and the board's memory (6144 frames) three times.
TEST_F(CbBoardTest, TheScanFillsTheBufferWithSignedSamplesInOrder)
{
    Configure({.deviceType = 3, .board = 0, .rate = 2000, .seconds = 3});
    StartRunning();
    EXPECT_EQ(main->statuses(), (std::vector<std::int64_t>{AdcStarting, AdcRunning}));
    EXPECT_EQ(LockedCopy(g_InputDeviceParams).bits, 12);
    std::uint32_t last = 0;
    for (int tick = 0; tick < 20; ++tick) {
        Tick(sims_->cbw, "cbGetStatus", 500);
        const std::uint32_t frames = Frames();
        EXPECT_GE(frames, last) << tick;
        last = frames;
    }
    // 40000 samples done; the index lags one behind: 19 chunks copied.
    EXPECT_EQ(last, 19u * 1024);
    const AdcBufferInfo buffer = GetBuffer();
    ASSERT_EQ(buffer.bytes, 2u * 8192);
    // Each code became code - 2048.
    EXPECT_TRUE(HoldsSignal(buffer, last - 4096, 4096, CbSignalSample));

    Stop();
    ASSERT_TRUE(WaitForStatus(AdcIdle));
    EXPECT_FALSE(GetBuffer().start);
    EXPECT_TRUE(NoTimer(CbTimerId));
    EXPECT_TRUE(NoTimerAsks(sims_->cbw, "cbGetStatus"));
    EXPECT_EQ(Frames(), last);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(CbBoardTest, TheRateTheBoardGrantsRestartsTheScanAndIsKept)
{
    sims_->Set("BOARD_SIM_CB_RATE", "44052");
    Configure({.deviceType = 3, .rate = 44100, .seconds = 6});
    StartRunning();
    EXPECT_EQ(sims_->cbw.Calls("cbAInScan"), 2);
    EXPECT_EQ(sims_->cbw.Calls("cbStopBackground"), 1);
    EXPECT_EQ(LockedCopy(g_InputWaveFormat).samplesPerSec, 44052u);
    EXPECT_EQ(GetBuffer().bytes, CbBufferBytes(6, 44052));
    Tick(sims_->cbw, "cbGetStatus", 100);
    EXPECT_TRUE(HoldsSignal(GetBuffer(), 0, Frames(), CbSignalSample));
    EXPECT_GT(Frames(), 0u);
}

TEST_F(CbBoardTest, AFailedStartSaysWhyAndLeavesNothingRunning)
{
    const std::string missingScan = std::to_string(CbMissingFunctionError + static_cast<int>(CbFunction::cbAInScan));
    const struct {
        const char* name;
        const char* folder;
        const char* variable;
        const char* value;
        std::string box;     // the box shown, or
        std::string error;   // the error number posted for the main window to show
    } cases[] = {
        {"no library", "", "", "", "Error: Can't find cbw32.dll", ""},
        {"scan refused", "full", "BOARD_SIM_FAIL", "cbAInScan", "", "30"},
        {"no rate granted", "full", "BOARD_SIM_CB_RATE", "0", "Error: Can't allocate buffer memory", ""},
        {"no cbAInScan", "lacking", "", "", "", missingScan},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answers->clear();
        UseSims(*c.folder ? c.folder : "full");
        if (!*c.folder)
            UnloadCbw();
        if (*c.variable)
            sims_->Set(c.variable, c.value);
        Configure({.deviceType = 3, .rate = 8000});
        StartFailing();
        if (!c.box.empty()) {
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.box});
        } else {
            EXPECT_TRUE(Boxes().empty());
            ASSERT_EQ(ErrorsPosted(), 1u);
            for (const auto& message : main->posted)
                if (message.id == AdcMsgError) {
                    EXPECT_EQ(std::to_string(message.wParam), c.error);
                    EXPECT_EQ(message.lParam, 1);
                }
        }
        EXPECT_EQ(Query(), AdcIdle);
        EXPECT_FALSE(GetBuffer().start);
        EXPECT_TRUE(NoTimer(CbTimerId));
        EXPECT_TRUE(NoTimer(CbTimerId));
    EXPECT_TRUE(NoTimerAsks(sims_->cbw, "cbGetStatus"));
        EXPECT_EQ(sims_->cbw.Calls("cbWinBufAlloc"), sims_->cbw.Calls("cbWinBufFree"));
    }
}

TEST_F(CbBoardTest, ABoardThatWontStopIsNamedAndItsBuffersFreedAnyway)
{
    sims_->Set("BOARD_SIM_CB_STUCK", "1");
    Configure({.deviceType = 3, .rate = 8000});
    StartRunning();
    Stop();
    ASSERT_TRUE(WaitForStatus(AdcIdle));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Error !: Computerboard won't stop - status = 1"});
    EXPECT_FALSE(GetBuffer().start);
    EXPECT_EQ(sims_->cbw.Calls("cbGetStatus"), 51);
}

TEST_F(CbBoardTest, TheReleaseStopsARunningScanAndAFreshThreadStopsOneLeftRunning)
{
    Configure({.deviceType = 3, .rate = 8000});
    StartRunning();
    EXPECT_EQ(Release(), 0u);
    EXPECT_EQ(Query(), AdcIdle);
    EXPECT_FALSE(GetBuffer().start);
    EXPECT_EQ(sims_->cbw.Calls("cbStopBackground"), 1);
    EXPECT_TRUE(NoTimer(CbTimerId));
    EXPECT_TRUE(NoTimerAsks(sims_->cbw, "cbGetStatus"));

    // A thread that starts with device 3 configured ends a scan on the board.
    AdcEndThread();
    main->posted.clear();
    AdcCreateThread(main->handle());
    ASSERT_TRUE(soundtest::pumpUntil([&] { return main->count(AdcMsgWindow) == 1; }));
    hidden = static_cast<plat::WindowHandle>(main->posted.front().lParam);
    EXPECT_EQ(sims_->cbw.Calls("cbStopBackground"), 2);
}

class CbLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { previous_ = plat::installUiServices(answers_); }
    void TearDown() override
    {
        UnloadCbw();
        plat::installUiServices(previous_);
    }
    std::shared_ptr<plat::ScriptedAnswers> answers_ = std::make_shared<plat::ScriptedAnswers>();
    std::shared_ptr<plat::UiServices> previous_;
};

TEST_F(CbLibraryTest, ARevisionBelowFiveOrNoneIsRefused)
{
    const struct {
        const char* folder;
        const char* revision;
        bool loaded;
        std::string box;
    } cases[] = {
        {"full", "4.5", false,
         "Computer Boards library version  4.5 installed. \nYou must upgrade to version  5.0"},
        {"full", "5.0", true, ""},
        {"full", "6.1", true, ""},
        {"norevision", "6.1", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + c.revision);
        answers_->clear();
        boardtest::ScopedBoardSims sims(c.folder);
        sims.Set("BOARD_SIM_CB_REVISION", c.revision);
        EXPECT_EQ(LoadCbw(), c.loaded);
        EXPECT_EQ(CbwLoaded(), c.loaded);
        const auto shown = answers_->shown();
        if (c.box.empty()) {
            EXPECT_TRUE(shown.empty());
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, c.box);
            EXPECT_EQ(shown[0].caption, "Initialisation Error");
        }
    }
}

TEST_F(CbLibraryTest, ErrorTextsAndBoardNamesComeFromTheLibrary)
{
    {
        boardtest::ScopedBoardSims sims("full");
        sims.Set("BOARD_SIM_CB_BOARDS", "0=PCI-DAS1602/12;1=Not Installed");
        EXPECT_EQ(CbErrorText(30), "The board cannot scan at this rate.");
        EXPECT_EQ(CbErrorText(CbMissingFunctionError + static_cast<int>(CbFunction::cbAInScan)),
                  "cbw32.dll has no function cbAInScan");
        std::string name = "unchanged";
        EXPECT_EQ(cbGetBoardName(0, name), 0);
        EXPECT_EQ(name, "PCI-DAS1602/12");
        EXPECT_EQ(cbGetBoardName(1, name), 0);
        EXPECT_EQ(name, "Not Installed");
        name = "unchanged";
        EXPECT_NE(cbGetBoardName(2, name), 0);
        EXPECT_EQ(name, "unchanged");
    }
    // A library without cbGetErrMsg: the number stands for its text.
    boardtest::ScopedBoardSims lacking("lacking");
    EXPECT_EQ(CbErrorText(30), "ComputerBoards Error : 30");
    // Without the library nothing answers.
    UnloadCbw();
    std::string name = "unchanged";
    EXPECT_NE(cbGetBoardName(0, name), 0);
    EXPECT_EQ(name, "unchanged");
}

} // namespace
